/*
 * Turns the JSON text of a play script into a checked Script value, or into an error message that
 * names what is wrong. Loading reads the file under a byte limit and hands its text to the parser,
 * which checks the size bounds, parses without exceptions and then goes through the top-level
 * members, passing the larger ones to the reader functions above it. Each reader tests the JSON
 * type before it takes a value out, because the JSON library throws when a value is fetched as a
 * type it does not have. The first failure ends the whole parse, so a caller gets either a
 * complete script or none.
 */
#include "app/Script.h"

#include "platform/AtomicFile.h"
#include "platform/JsonBounds.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <set>

namespace zubo {

namespace {

using Json = nlohmann::json;

// Far past any script a person or a tool writes; a file beyond these is refused before it is parsed.
constexpr JsonBounds kBounds{.maxBytes = 16u << 20, .maxDepth = 32, .maxElements = 1000000};

// A number a float holds: one beyond its range would be infinite.
bool FitsFloat(const Json& j) {
    // The largest float is written as 3.4028235e+38, a little above it, yet still rounds back down to it.
    const double largest = std::numeric_limits<float>::max() * (1.0 + std::numeric_limits<float>::epsilon() / 4);
    // The comparison is made in double, before any narrowing: 3.4028235e+38 passes and 1e39 does
    // not. The number test must come first, as fetching a double from a text would throw.
    return j.is_number() && std::isfinite(j.get<double>()) && std::fabs(j.get<double>()) < largest;
}

// The output is written only after both numbers pass, so a failed read leaves it as it was. [3, 4]
// gives x = 3 and y = 4, while [3] or [3, "4"] is refused.
bool ReadVec2(const Json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !FitsFloat(j[0]) || !FitsFloat(j[1])) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// The number must be written as a whole one: 2 is accepted, but 2.0 is a floating-point value to
// the JSON library and is refused. The range is tested after the store, so the output is to be
// used only when this returns true.
bool ReadTray(const Json& j, int& tray) {
    const auto it = j.find("tray");
    if (it == j.end() || !it->is_number_integer()) return false;
    tray = it->get<int>();
    return tray >= 1 && tray <= 3;
}

// Serves both the top-level "ads" member and the "ads" step. Members left out keep the value the
// caller's object already holds. A known name with the wrong kind of value ends in the same error
// as an unknown name, and members read before it stay set, so callers drop the object on failure.
bool ReadAds(const Json& j, Script::Ads& ads, std::string& error) {
    if (!j.is_object()) {
        error = "\"ads\" must be an object";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "rewardReady" && value.is_boolean()) {
            ads.rewardReady = value.get<bool>();
        } else if (key == "interstitialLoaded" && value.is_boolean()) {
            ads.interstitialLoaded = value.get<bool>();
        } else if (key == "videoResult" && value.is_string() &&
                   (value == "finished" || value == "skipped" || value == "failed")) {
            ads.videoResult = value.get<std::string>();
        } else {
            error = "\"ads\" has a bad member \"" + key + "\"";
            return false;
        }
    }
    return true;
}

// The target is chosen by order: "slot" wins over "at", and "at" over "hat", with the later ones
// left unread. A malformed "slot" is an error and does not fall back to "at". "hat": false counts
// as no target at all.
std::optional<Script::Step> ReadDrop(const Json& d, std::string& error) {
    Script::Drop drop;
    if (!d.is_object() || !ReadTray(d, drop.tray)) {
        error = "drop needs \"tray\" 1, 2 or 3";
        return std::nullopt;
    }
    if (const auto slot = d.find("slot"); slot != d.end()) {
        if (!ReadVec2(*slot, drop.point)) {
            error = "drop \"slot\" must be [column, row]";
            return std::nullopt;
        }
        drop.target = Script::Drop::Target::Slot;
    } else if (const auto at = d.find("at"); at != d.end()) {
        if (!ReadVec2(*at, drop.point)) {
            error = "drop \"at\" must be [x, y]";
            return std::nullopt;
        }
        drop.target = Script::Drop::Target::At;
    } else if (const auto hat = d.find("hat"); hat != d.end() && hat->is_boolean() && hat->get<bool>()) {
        drop.target = Script::Drop::Target::Hat;
    } else {
        error = "drop needs \"slot\", \"at\" or \"hat\": true";
        return std::nullopt;
    }
    return drop;
}

// One member per step keeps the order of play in the array, since the JSON library sorts the
// members of an object by key and would lose the order they were written in.
std::optional<Script::Step> ReadStep(const Json& step, std::string& error) {
    if (!step.is_object() || step.size() != 1) {
        error = "a step is an object with one member";
        return std::nullopt;
    }
    // The iterator is kept, so its key and value stay valid while `step` lives.
    const auto first = step.begin();
    const std::string& name = first.key();
    const Json& body = first.value();
    if (name == "wait") {
        // Both ends of the range are allowed, so 0 and 3600 pass and -0.5 fails.
        if (!body.is_number() || !std::isfinite(body.get<double>()) || body.get<double>() < 0 ||
            body.get<double>() > 3600) {
            error = "\"wait\" takes seconds from 0 to 3600";
            return std::nullopt;
        }
        return Script::Wait{body.get<float>()};
    }
    if (name == "drop") return ReadDrop(body, error);
    if (name == "tap") {
        Script::Tap tap;
        if (!body.is_object() || !ReadTray(body, tap.tray)) {
            error = "tap needs \"tray\" 1, 2 or 3";
            return std::nullopt;
        }
        return tap;
    }
    if (name == "press") {
        if (!body.is_string()) {
            error = "\"press\" takes an operation name";
            return std::nullopt;
        }
        return Script::Press{body.get<std::string>()};
    }
    if (name == "tapOverlay") {
        if (!body.is_boolean() || !body.get<bool>()) {
            error = "\"tapOverlay\" takes true";
            return std::nullopt;
        }
        return Script::TapOverlay{};
    }
    if (name == "key") {
        // Comparing the JSON value itself with a text needs no type test first: a number or an
        // object is simply unequal and takes the error path.
        if (body != "back") {
            error = "\"key\" takes \"back\"";
            return std::nullopt;
        }
        return Script::Key{"back"};
    }
    if (name == "app") {
        if (body != "pause" && body != "resume" && body != "quit") {
            error = "\"app\" takes \"pause\", \"resume\" or \"quit\"";
            return std::nullopt;
        }
        return Script::App{body.get<std::string>()};
    }
    if (name == "relaunch") {
        if (!body.is_boolean() || !body.get<bool>()) {
            error = "\"relaunch\" takes true";
            return std::nullopt;
        }
        return Script::Relaunch{};
    }
    if (name == "ads") {
        Script::Ads ads;
        if (!ReadAds(body, ads, error)) return std::nullopt;
        return ads;
    }
    error = "unknown step \"" + name + "\"";
    return std::nullopt;
}

// "floats" lists the keys to be stored as floats even when their number is written whole. With
// "prefs" {"a": 1} the entry holds the int 1; with "a" also in "floats" it holds 1.0f. Listing a
// key whose value is a text, or one that is not in "prefs", changes nothing.
bool ReadPrefs(const Json& prefs, const Json* floats, std::vector<PreferenceEntry>& out, std::string& error) {
    std::set<std::string> asFloat;
    if (floats) {
        if (!floats->is_array()) {
            error = "\"floats\" must be an array of keys";
            return false;
        }
        for (const Json& k : *floats) {
            if (!k.is_string()) {
                error = "\"floats\" must be an array of keys";
                return false;
            }
            asFloat.insert(k.get<std::string>());
        }
    }
    if (!prefs.is_object()) {
        error = "\"prefs\" must be an object";
        return false;
    }
    for (const auto& [key, value] : prefs.items()) {
        if (value.is_string()) {
            // The order of these tests decides the stored type. A whole number outside the 32-bit
            // range, such as 3000000000, fails the int test and is kept as a float, which may
            // round it. True, null, lists and objects reach the error.
            out.push_back({key, value.get<std::string>()});
        } else if (value.is_number_integer() && !asFloat.contains(key) && value.get<double>() >= INT32_MIN &&
                   value.get<double>() <= INT32_MAX) {
            out.push_back({key, value.get<int>()});
        } else if (FitsFloat(value)) {
            out.push_back({key, value.get<float>()});
        } else {
            error = "\"prefs\" member \"" + key + "\" must be a float-sized number or a text";
            return false;
        }
    }
    return true;
}

// "HH:MM" or "HH:MM:SS" on a 24-hour clock.
std::optional<double> ReadClockText(const std::string& text) {
    // "07:30" fills parts with 7 and 30, leaves the seconds at 0 and gives 7 * 3600 + 30 * 60 =
    // 27000.
    int parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (count < 3) {
        // The length test comes first so that both characters exist before they are read. Two
        // digits are required, so "7:30" fails on its colon. The cast matters because isdigit is
        // undefined for negative char values.
        if (i + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[i])) ||
            !std::isdigit(static_cast<unsigned char>(text[i + 1])))
            return std::nullopt;
        parts[count++] = (text[i] - '0') * 10 + (text[i + 1] - '0');
        i += 2;
        if (i == text.size()) break;
        if (text[i] != ':') return std::nullopt;
        ++i;
    }
    // The count test refuses a lone "07", and the hour limit refuses "24:00".
    if (i != text.size() || count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
    return parts[0] * 3600.0 + parts[1] * 60.0 + parts[2];
}

// Text and number forms both end as seconds since midnight, from 0 up to but not including 86400.
// A number may have a fraction, and "23:59:59" gives 86399.
bool ReadTimeOfDay(const Json& value, Script& script, std::string& error) {
    std::optional<double> seconds;
    if (value.is_string()) {
        seconds = ReadClockText(value.get<std::string>());
    } else if (value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0 &&
               value.get<double>() < 86400) {
        seconds = value.get<double>();
    }
    if (!seconds) {
        error = "\"timeOfDay\" must be \"HH:MM\", \"HH:MM:SS\" or seconds since midnight below 86400";
        return false;
    }
    script.timeOfDay = seconds;
    return true;
}

// A remote value as a fetch brings it: numbers as decimal text, lists as JSON text.
bool ReadRemoteSettings(const Json& value, Script& script, std::string& error) {
    if (!value.is_object()) {
        error = "\"remoteSettings\" must be an object of remote names and values";
        return false;
    }
    for (const auto& [name, v] : value.items()) {
        std::optional<std::string> text;
        // At most one of these three tests matches, so the text stays unset for any other kind,
        // such as 1.5 or true. The number 5 becomes "5", and an empty list passes too, as "[]".
        if (v.is_string()) text = v.get<std::string>();
        if (v.is_number_integer()) text = v.dump();
        if (v.is_array() && std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_string(); }))
            text = v.dump();
        if (!name.starts_with("Zubo_") || !text) {
            error = "\"remoteSettings\" member \"" + name +
                    "\" must be a remote name (\"Zubo_...\") with a text, a whole number or a list of texts";
            return false;
        }
        script.remoteSettings.emplace_back(name, *text);
    }
    return true;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. Parsing uses the same list to check "scene" and to spell out the choices in its error.
const std::vector<std::string>& Script::StartScenes() {
    static const std::vector<std::string> scenes{"Load",           "Home",      "MainGame",  "MainGameRotateNewLogic",
                                                 "MainGameRotate", "Tutorial1", "Tutorial2", "Tutorial3",
                                                 "TutorialRotate1"};
    return scenes;
}

std::optional<Script> Script::Parse(const std::string& text, std::string& error) {
    std::string why;
    if (!kBounds.Admit(text, &why)) {
        error = "the script is too big (" + why + ")";
        return std::nullopt;
    }
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next test catches.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the script is not a JSON object";
        return std::nullopt;
    }
    Script script;
    for (const auto& [key, value] : j.items()) {
        if (key == "scene") {
            const std::string scene = value.is_string() ? value.get<std::string>() : "";
            const std::vector<std::string>& known = StartScenes();
            if (std::find(known.begin(), known.end(), scene) == known.end()) {
                error = "\"scene\" must be one of";
                for (const std::string& name : known) error += " \"" + name + "\"";
                return std::nullopt;
            }
            script.scene = scene;
        } else if (key == "seed" && value.is_number_unsigned()) {
            // Only a whole number of zero or more gets here; -1 or 1.5 falls through to the last
            // branch.
            script.seed = value.get<std::uint64_t>();
        } else if (key == "screen") {
            if (!ReadVec2(value, script.screen) || script.screen.x < 1 || script.screen.y < 1 ||
                script.screen.x > 16384 || script.screen.y > 16384) {
                error = "\"screen\" must be [width, height] in pixels";
                return std::nullopt;
            }
        } else if (key == "prefs") {
            // "floats" is looked up from here because it only has meaning beside "prefs". Without
            // "prefs" it is accepted and its content is not examined.
            const auto floats = j.find("floats");
            if (!ReadPrefs(value, floats == j.end() ? nullptr : &*floats, script.prefs, error)) return std::nullopt;
        } else if (key == "floats") {
            // read together with "prefs"
        } else if (key == "files" && value.is_object()) {
            for (const auto& [name, content] : value.items()) {
                // Only plain names: a script may not write outside the data folder.
                if (!content.is_string() || name.empty() || name.find('/') != std::string::npos || name == "." ||
                    name == ".." || name.find('\\') != std::string::npos) {
                    error = "\"files\" member \"" + name + "\" must be a plain file name with a text";
                    return std::nullopt;
                }
                script.files[name] = content.get<std::string>();
            }
        } else if (key == "ads") {
            if (!ReadAds(value, script.ads, error)) return std::nullopt;
        } else if (key == "timeOfDay") {
            if (!ReadTimeOfDay(value, script, error)) return std::nullopt;
        } else if (key == "online") {
            if (!value.is_boolean()) {
                error = "\"online\" must be true or false";
                return std::nullopt;
            }
            script.online = value.get<bool>();
        } else if (key == "remoteSettings") {
            if (!ReadRemoteSettings(value, script, error)) return std::nullopt;
        } else if (key == "steps" && value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                auto step = ReadStep(value[i], error);
                if (!step) {
                    // Steps are counted from 1 in messages, so a fault in value[1] reads "step 2:
                    // tap needs ...".
                    error.insert(0, "step " + std::to_string(i + 1) + ": ");
                    return std::nullopt;
                }
                script.steps.push_back(std::move(*step));
            }
        } else {
            // Also reached by known names whose type is tested in the branch condition: "seed",
            // "files" and "steps".
            error = "bad or unknown member \"" + key + "\"";
            return std::nullopt;
        }
    }
    return script;
}

// The byte limit is applied while reading, and the failure kind tells an oversized file from one
// that cannot be read; only the first message carries the reason. Parse errors gain a prefix, as
// in "bad script: step 2: ...".
std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    std::string why;
    AtomicFile::ReadFailure failure = AtomicFile::ReadFailure::None;
    const std::optional<std::string> text = AtomicFile::Read(path, kBounds.maxBytes, &why, &failure);
    if (!text) {
        error = failure == AtomicFile::ReadFailure::TooLarge ? "the script " + path + " is too big (" + why + ")"
                                                             : "cannot read the script " + path;
        return std::nullopt;
    }
    std::optional<Script> script = Parse(*text, error);
    if (!script) error = "bad script: " + error;
    return script;
}

}  // namespace zubo
