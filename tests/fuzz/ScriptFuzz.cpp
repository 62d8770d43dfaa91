// Scripts of headless sessions: a script that parses meets the limits the runner relies on, and written back
// as a script it parses to the same script.
#include "app/Script.h"
#include "tests/fuzz/FuzzCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace zubo {
namespace {

using Json = nlohmann::json;

// Joins several lambdas into one callable by inheriting the call operator of each; std::visit then
// picks the one that fits the type held.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets Overloaded{...} deduce its bases from the lambdas, whose types cannot be written out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Serves both the script's own ads and an ads step. An unset field is left out, not written as
// null or a default, so unset and false stay different in the text.
Json AdsJson(const Script::Ads& ads) {
    Json j = Json::object();
    if (ads.rewardReady) j["rewardReady"] = *ads.rewardReady;
    if (ads.interstitialLoaded) j["interstitialLoaded"] = *ads.interstitialLoaded;
    if (ads.videoResult) j["videoResult"] = *ads.videoResult;
    return j;
}

// A step becomes an object with a single key that names its kind, and the value carries that
// kind's fields.
Json StepJson(const Script::Step& step) {
    return std::visit(Overloaded{
                          [](const Script::Wait& w) {
                              return Json{{"wait", w.seconds}};
                          },
                          [](const Script::Drop& d) {
                              Json body{{"tray", d.tray}};
                              // The target picks one key beside the tray, and the point is written
                              // for a slot or an at target only. Tray 2 on slot 3, 4 gives a body
                              // with tray 2 and slot as an array of those two numbers.
                              if (d.target == Script::Drop::Target::Hat) body["hat"] = true;
                              if (d.target == Script::Drop::Target::Slot) body["slot"] = {d.point.x, d.point.y};
                              if (d.target == Script::Drop::Target::At) body["at"] = {d.point.x, d.point.y};
                              return Json{{"drop", body}};
                          },
                          [](const Script::Tap& t) {
                              // The doubled braces make the inner value an object; a single pair
                              // would give an array of the name and the number.
                              return Json{{"tap", {{"tray", t.tray}}}};
                          },
                          [](const Script::Press& p) {
                              return Json{{"press", p.operation}};
                          },
                          [](const Script::TapOverlay&) {
                              // This kind has no field to write, so true merely fills the place of
                              // a value.
                              return Json{{"tapOverlay", true}};
                          },
                          [](const Script::Key& k) {
                              return Json{{"key", k.key}};
                          },
                          [](const Script::App& a) {
                              return Json{{"app", a.event}};
                          },
                          [](const Script::Relaunch&) {
                              return Json{{"relaunch", true}};
                          },
                          [](const Script::Ads& a) {
                              return Json{{"ads", AdsJson(a)}};
                          },
                      },
                      step);
}

// The script in the form Parse reads; floats are listed so that a whole-numbered float stays a float.
Json ScriptJson(const Script& s) {
    Json prefs = Json::object();
    Json floats = Json::array();
    // The type held decides the form: all three go into prefs under their key, and a float's key
    // is also noted in floats.
    for (const PreferenceEntry& e : s.prefs) {
        std::visit(Overloaded{
                       [&](int i) { prefs[e.key] = i; },
                       [&](float f) {
                           prefs[e.key] = f;
                           floats.push_back(e.key);
                       },
                       [&](const std::string& t) { prefs[e.key] = t; },
                   },
                   e.value);
    }
    Json steps = Json::array();
    for (const Script::Step& step : s.steps) steps.push_back(StepJson(step));
    Json out{{"scene", s.scene},      {"seed", s.seed},   {"screen", {s.screen.x, s.screen.y}},
             {"prefs", prefs},        {"floats", floats}, {"files", s.files},
             {"ads", AdsJson(s.ads)}, {"steps", steps}};
    // The optional settings are written only when set, so that a script without them is written
    // without them too.
    if (s.timeOfDay) out["timeOfDay"] = *s.timeOfDay;
    if (s.online) out["online"] = *s.online;
    if (!s.remoteSettings.empty()) {
        // Written back as the texts they were read as; a name given twice keeps its last value.
        Json remote = Json::object();
        for (const auto& [name, value] : s.remoteSettings) remote[name] = value;
        out["remoteSettings"] = remote;
    }
    return out;
}

// Runs on a script that Parse has already accepted, so a failure here means that Parse let through
// a value outside the limits.
void CheckLimits(const Script& s) {
    const std::vector<std::string>& scenes = Script::StartScenes();
    FuzzCheck(std::find(scenes.begin(), scenes.end(), s.scene) != scenes.end(), "the scene is one a run can start in");
    // An unset time passes. The range is half open, as a day has 86400 seconds: 86399.5 passes and
    // 86400 does not.
    FuzzCheck(!s.timeOfDay || (std::isfinite(*s.timeOfDay) && *s.timeOfDay >= 0 && *s.timeOfDay < 86400),
              "the time of day is within a day");
    for (const auto& [name, value] : s.remoteSettings) FuzzCheck(name.starts_with("Zubo_"), "a remote name");
    FuzzCheck(s.screen.x >= 1 && s.screen.y >= 1 && s.screen.x <= 16384 && s.screen.y <= 16384,
              "the screen is a size in pixels");
    // With no separator of either kind, and neither empty nor a dot name, the name stands for an
    // entry directly in a folder: "save.xml" passes, "a/b" and ".." do not.
    for (const auto& [name, content] : s.files)
        FuzzCheck(!name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos,
                  "a file is a plain name");
    // std::get_if gives null for a kind the step does not hold, so a step meets the check of its
    // own kind and skips the others.
    for (const Script::Step& step : s.steps) {
        if (const auto* w = std::get_if<Script::Wait>(&step))
            FuzzCheck(std::isfinite(w->seconds) && w->seconds >= 0 && w->seconds <= 3600, "a wait is 0..3600 s");
        if (const auto* d = std::get_if<Script::Drop>(&step)) FuzzCheck(d->tray >= 1 && d->tray <= 3, "a tray is 1..3");
        if (const auto* t = std::get_if<Script::Tap>(&step)) FuzzCheck(t->tray >= 1 && t->tray <= 3, "a tray is 1..3");
        if (const auto* a = std::get_if<Script::App>(&step))
            FuzzCheck(a->event == "pause" || a->event == "resume" || a->event == "quit", "an app event is known");
    }
}

}  // namespace
}  // namespace zubo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zubo;
    std::string error;
    const auto script = Script::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    // Most random input may end here; refusing is a valid outcome as long as the error text is
    // filled in.
    if (!script) {
        FuzzCheck(!error.empty(), "a refused script says why");
        return 0;
    }
    CheckLimits(*script);
    // The dump is compact, and the replace handler puts a substitute character for bytes that are
    // not valid UTF-8. The default handler would throw, which would end the run as a crash of the
    // check itself.
    const std::string written = ScriptJson(*script).dump(-1, ' ', false, Json::error_handler_t::replace);
    std::string again_error;
    const auto again = Script::Parse(written, again_error);
    FuzzCheck(again.has_value(), "a written script parses");
    // The scripts are compared through their written text, so a difference shows only in what
    // ScriptJson writes. The JSON library keeps object keys sorted, so the order in which keys
    // were set does not matter.
    FuzzCheck(ScriptJson(*again).dump(-1, ' ', false, Json::error_handler_t::replace) == written,
              "a written script parses to the same script");
    return 0;
}
