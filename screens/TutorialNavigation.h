#pragma once

#include <string>

namespace zubo {

class Engine;

// Where the lessons lead, so every button and every lesson's end that means the same goes the same way.
class TutorialNavigation {
public:
    static constexpr const char* kFirstLesson = "Tutorial1";
    static constexpr const char* kHatLesson = "Tutorial2";
    static constexpr const char* kHatHelp = "Tutorial3";
    static constexpr const char* kRotationLesson = "TutorialRotate1";

    // Out of the first lessons: home for a player who has been through them, else the first game,
    // marking them seen.
    static void LeaveFirstLessons(Engine& engine);
    // Out of the rotation lesson: the hat lesson once it has been seen, else the first rotate game,
    // marking it seen.
    static void LeaveRotationLesson(Engine& engine);
    // The hat help goes back to the game it was opened from, which resumes from its save.
    static void ReturnToGame(Engine& engine);
    static std::string GameLeftFor(Engine& engine);
    static void Load(Engine& engine, const char* scene);
};

}  // namespace zubo
