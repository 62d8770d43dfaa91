#pragma once

#include "tests/app/ScriptRun.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace zubo::testing {

// A player who does what a lesson's hand shows. Each round plays the script from its start (runs are
// deterministic), reads where the lesson stands, adds the move it asks for and a short wait, and plays
// again, until the scene is no longer a lesson, `stopWhen` holds, or the rounds run out.
struct LessonWalk {
    nlohmann::ordered_json script;     // the last script played: the given steps, then every move made
    nlohmann::ordered_json outcome;    // its outcome
    std::vector<std::string> lessons;  // the lessons passed through, in order
    std::vector<std::string> moves;    // what the follower did, as "drop 1 [2,2]", "hat 1", "turn 2", "confirm"
    std::vector<std::string> faults;   // what went wrong on the way; empty for a sound walk
    bool stopped = false;              // `stopWhen` held
    bool finished = false;             // the scene is no longer a lesson
};

using LessonStop = std::function<bool(const nlohmann::ordered_json& tutorial)>;

namespace lesson_follower {

using Json = nlohmann::ordered_json;

inline Json Wait(float seconds) { return Json{{"wait", seconds}}; }

// Where the lesson stands, checked: a move awaited names its tray and, for a drop, its slot.
inline std::string CheckStanding(const Json& tutorial) {
    if (tutorial["step"] != "WaitingForMove") return {};
    const Json& what = tutorial["waitingFor"];
    if (what != "drop" && what != "hat" && what != "turn") return "a move is awaited but the hand names none";
    if (!tutorial["waitingForTray"].is_number_integer()) return "a move is awaited but no tray";
    if (what == "drop" && (!tutorial["dropSlot"].is_array() || !tutorial["handSlot"].is_array()))
        return "a drop is awaited but the hand shows no slot";
    return {};
}

// The move the lesson asks for, or null when it only wants time.
inline Json MoveFor(const Json& tutorial, int lastTray, std::string& said) {
    if (tutorial["confirmWaiting"] == true) {
        // A press anywhere: on the shape last moved, which stays where it went.
        said = "confirm";
        return Json{{"tap", {{"tray", lastTray}}}};
    }
    if (tutorial["step"] != "WaitingForMove") return nullptr;
    const int tray = tutorial["waitingForTray"].get<int>();
    const Json& what = tutorial["waitingFor"];
    if (what == "drop") {
        said = "drop " + std::to_string(tray) + " " + tutorial["dropSlot"].dump();
        return Json{{"drop", {{"tray", tray}, {"slot", tutorial["dropSlot"]}}}};
    }
    if (what == "hat") {
        said = "hat " + std::to_string(tray);
        return Json{{"drop", {{"tray", tray}, {"hat", true}}}};
    }
    said = "turn " + std::to_string(tray);
    return Json{{"tap", {{"tray", tray}}}};
}

// What must hold in every round spent in a lesson.
inline void CheckLessonRound(const Json& out, const Json& hatStore, std::vector<std::string>& faults) {
    if (out["score"] != 0) faults.push_back("points in " + out["sceneName"].dump() + ": " + out["score"].dump());
    if (const std::string fault = CheckStanding(out["tutorial"]); !fault.empty())
        faults.push_back(fault + " in " + out["tutorial"].dump());
    const Json store = out["prefs"].value("zubo_magichat_quantity", Json());
    if (store != hatStore) faults.push_back("the hat store went from " + hatStore.dump() + " to " + store.dump());
}

}  // namespace lesson_follower

inline LessonWalk FollowLesson(nlohmann::ordered_json script, const LessonStop& stopWhen = {}, int maxRounds = 60) {
    using lesson_follower::Json;
    LessonWalk walk;
    if (!script.contains("steps")) script["steps"] = Json::array();
    // The player's hats as the script gives them, else as the first round finds them.
    Json hatStore = script.contains("prefs") ? script["prefs"].value("zubo_magichat_quantity", Json()) : Json();
    int lastTray = 1;
    for (int round = 0; round < maxRounds; ++round) {
        walk.script = script;
        walk.outcome = RunScript(script.dump());
        const Json& out = walk.outcome;
        if (!out["refused"].empty()) {
            walk.faults.push_back("refused: " + out["refused"].dump());
            return walk;
        }
        const Json& tutorial = out["tutorial"];
        if (!tutorial.is_object()) {
            // The scene the lesson led to may have come in the last frame: it gets time to start.
            script["steps"].push_back(lesson_follower::Wait(1.0f));
            walk.script = script;
            walk.outcome = RunScript(script.dump());
            walk.finished = true;
            return walk;
        }
        const std::string lesson = tutorial["lesson"].get<std::string>();
        if (walk.lessons.empty() || walk.lessons.back() != lesson) walk.lessons.push_back(lesson);
        if (hatStore.is_null()) hatStore = out["prefs"].value("zubo_magichat_quantity", Json());
        lesson_follower::CheckLessonRound(out, hatStore, walk.faults);
        if (stopWhen && stopWhen(tutorial)) {
            walk.stopped = true;
            return walk;
        }
        std::string said;
        const Json move = lesson_follower::CheckStanding(tutorial).empty()
                              ? lesson_follower::MoveFor(tutorial, lastTray, said)
                              : Json();
        if (!move.is_null()) {
            script["steps"].push_back(move);
            walk.moves.push_back(said);
            if (tutorial["step"] == "WaitingForMove") lastTray = tutorial["waitingForTray"].get<int>();
        }
        script["steps"].push_back(lesson_follower::Wait(1.0f));
    }
    walk.faults.push_back("still in a lesson after " + std::to_string(maxRounds) +
                          " rounds: " + walk.outcome["tutorial"].dump());
    return walk;
}

}  // namespace zubo::testing
