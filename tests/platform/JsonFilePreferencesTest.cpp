#include "platform/JsonFilePreferences.h"

#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "tests/platform/PrintPreference.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace zubo {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Spit(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The temporary files writes of path left in its folder.
std::vector<std::string> Temporaries(const std::string& path) {
    std::vector<std::string> out;
    const std::string stem = fs::path(AtomicFile::TemporaryPath(path)).filename().string();
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        if (const std::string name = entry.path().filename().string(); name == stem || name.rfind(stem + "-", 0) == 0)
            out.push_back(entry.path().string());
    return out;
}

// Faults of the system for one scope, for every read or write of the process.
struct ReadFault {
    explicit ReadFault(int code) {
        AtomicFile::SetReadFault([code](const std::string&) { return code; });
    }
    ~ReadFault() { AtomicFile::SetReadFault({}); }
};
struct WriteFault {
    WriteFault(AtomicFile::Step at, int code) {
        AtomicFile::SetWriteFault([at, code](AtomicFile::Step step) { return step == at ? code : 0; });
    }
    ~WriteFault() { AtomicFile::SetWriteFault({}); }
};

int CountLines(const DebugLog& log, const std::string& fragment) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.find(fragment) != std::string::npos;
    return n;
}

class JsonFilePreferencesTest : public ::testing::Test {
protected:
    JsonFilePreferencesTest() { log.SetEcho(false); }
    TempFolder folder;
    DebugLog log;
    std::string path = folder / "preferences.json";
};

TEST_F(JsonFilePreferencesTest, MissingFileIsAnEmptyStoreAndNothingIsWrittenUntilAChange) {
    JsonFilePreferences prefs(path, log);
    EXPECT_TRUE(prefs.Entries().empty());
    EXPECT_TRUE(log.lines().empty());
    prefs.Flush();
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(JsonFilePreferencesTest, EveryTypeSurvivesARestart) {
    const std::vector<PreferenceEntry> stored = {
        {"best", 120},
        {"big", std::numeric_limits<int>::max()},
        {"small", std::numeric_limits<int>::min()},
        {"wait", 3.0f},
        {"tenth", 0.1f},
        {"tiny", -2.5e-8f},
        {"huge", 1e20f},
        {"max", std::numeric_limits<float>::max()},
        {"minus zero", -0.0f},
        {"skin", std::string("Wooden")},
        {"empty", std::string()},
        {"quoted \"key\"", std::string("line\nbreak, \"quotes\", \\ and \xC3\xBC")},
    };
    {
        JsonFilePreferences prefs(path, log);
        for (const auto& e : stored) {
            if (const int* i = std::get_if<int>(&e.value)) prefs.SetInt(e.key, *i);
            if (const float* f = std::get_if<float>(&e.value)) prefs.SetFloat(e.key, *f);
            if (const auto* s = std::get_if<std::string>(&e.value)) prefs.SetString(e.key, *s);
        }
        prefs.Save();
    }
    JsonFilePreferences again(path, log);
    std::vector<PreferenceEntry> want = stored;
    std::sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    EXPECT_EQ(again.Entries(), want);
    EXPECT_TRUE(std::signbit(again.GetFloat("minus zero", 1)));
    EXPECT_EQ(again.GetInt("wait", -1), -1) << "an integral float is still a float";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(JsonFilePreferencesTest, FileIsOneObjectWithFloatsWrittenAsFloats) {
    JsonFilePreferences prefs(path, log);
    prefs.SetInt("best", 120);
    prefs.SetFloat("wait", 3.0f);
    prefs.SetFloat("tenth", 0.1f);
    prefs.SetString("skin", "Wooden");
    prefs.Save();

    const std::string text = Slurp(path);
    const auto document = nlohmann::json::parse(text);
    ASSERT_TRUE(document.is_object());
    EXPECT_EQ(document.size(), 4u);
    EXPECT_TRUE(document["best"].is_number_integer());
    EXPECT_TRUE(document["wait"].is_number_float());
    EXPECT_NE(text.find("3.0"), std::string::npos) << text;
    EXPECT_NE(text.find("0.1,"), std::string::npos) << "shortest form, not the double's digits: " << text;
    EXPECT_EQ(document["skin"], "Wooden");
}

TEST_F(JsonFilePreferencesTest, HandWrittenFileLoadsAndForeignTypesAreSkipped) {
    Spit(path, R"({"ZUBOBestScore": 120, "KEY_START_WAIT_GIFT": 3.0, "skin_name": "Wooden", "exp": 1e2,
        "flag": true, "nothing": null, "list": [1], "nested": {"a": 1},
        "too big": 3000000000, "too small": -3000000000, "too far": 1e40})");
    JsonFilePreferences prefs(path, log);
    EXPECT_EQ(prefs.Entries(), (std::vector<PreferenceEntry>{{"KEY_START_WAIT_GIFT", 3.0f},
                                                             {"ZUBOBestScore", 120},
                                                             {"exp", 100.0f},
                                                             {"skin_name", std::string("Wooden")}}));
    for (const char* key : {"flag", "nothing", "list", "nested", "too big", "too small", "too far"})
        EXPECT_EQ(CountLines(log, std::string("skipped '") + key + "'"), 1) << key;
    EXPECT_EQ(log.lines().size(), 7u);
    EXPECT_FALSE(fs::exists(path + ".damaged")) << "a valid object is not set aside";
}

// A crash at any step before the rename, or a write that stops halfway, leaves the old store as it was.
TEST_F(JsonFilePreferencesTest, InterruptedWriteNeverReplacesTheStore) {
    using Step = AtomicFile::Step;
    for (Step stop : {Step::CreateFolder, Step::OpenTemporary, Step::WriteData, Step::SyncData, Step::Replace}) {
        SCOPED_TRACE(static_cast<int>(stop));
        fs::remove(path);
        for (const std::string& t : Temporaries(path)) fs::remove(t);
        {
            JsonFilePreferences prefs(path, log);
            prefs.SetInt("score", 1);
            prefs.SetString("name", "old");
            prefs.Save();
        }
        const std::string before = Slurp(path);
        {
            JsonFilePreferences prefs(path, log);
            prefs.SetInterruptHook([stop](Step step) { return step == stop; });
            prefs.SetInt("score", 2);
            prefs.SetString("name", std::string(4096, 'n'));  // big enough that half a write is visible
            prefs.Save();
            EXPECT_TRUE(prefs.HasPendingChanges());
            EXPECT_EQ(Slurp(path), before);
        }
        if (stop == Step::WriteData) {
            const auto left = Temporaries(path);
            ASSERT_EQ(left.size(), 1u);
            EXPECT_FALSE(Slurp(left[0]).empty()) << "the crash left half a temporary file behind";
        }
        JsonFilePreferences restarted(path, log);
        EXPECT_EQ(restarted.GetInt("score"), 1);
        EXPECT_EQ(restarted.GetString("name"), "old");
        EXPECT_FALSE(fs::exists(path + ".damaged"));

        restarted.SetInt("score", 3);
        restarted.Save();
        EXPECT_EQ(JsonFilePreferences(path, log).GetInt("score"), 3);
        EXPECT_TRUE(Temporaries(path).empty()) << "the next start removes a stale temporary";
    }
    EXPECT_EQ(CountLines(log, "could not save"), 5);
    EXPECT_EQ(log.lines().size(), 5u);
}

TEST_F(JsonFilePreferencesTest, StaleTemporaryFileDoesNotAffectLoading) {
    Spit(AtomicFile::TemporaryPath(path), "{\"score\": 99");
    EXPECT_TRUE(JsonFilePreferences(path, log).Entries().empty());
    Spit(path, "{\"score\": 5}");
    EXPECT_EQ(JsonFilePreferences(path, log).GetInt("score"), 5);
    EXPECT_TRUE(log.lines().empty());
}

// Whatever is wrong with the file, it is kept under a new name and the game starts from the defaults.
TEST_F(JsonFilePreferencesTest, DamagedStoreIsSetAsideAndDefaultsAreUsed) {
    struct Case {
        const char* what;
        std::string content;
        const char* logSays;
    };
    const std::vector<Case> cases = {
        {"garbage", "\x01\x02 not json {", "is not valid JSON"},
        {"cut short", "{\"score\": 12, \"na", "is not valid JSON"},
        {"empty", "", "is not valid JSON"},
        {"an array", "[1, 2, 3]", "holds a JSON array"},
        {"a string", "\"score\"", "holds a JSON string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        fs::remove(path + ".damaged");
        Spit(path, c.content);
        JsonFilePreferences prefs(path, log);
        EXPECT_TRUE(prefs.Entries().empty());
        EXPECT_EQ(prefs.GetInt("score", 7), 7);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.logSays)) << log.lines()[0];
        EXPECT_TRUE(log.Contains("moved it to " + path + ".damaged")) << log.lines()[0];
        EXPECT_EQ(Slurp(path + ".damaged"), c.content);
        EXPECT_FALSE(fs::exists(path));

        prefs.SetInt("score", 8);
        prefs.Save();
        EXPECT_EQ(JsonFilePreferences(path, log).GetInt("score"), 8);
    }
}

TEST_F(JsonFilePreferencesTest, FolderInPlaceOfTheFileIsSetAside) {
    fs::create_directories(fs::path(path) / "inside");
    JsonFilePreferences prefs(path, log);
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_TRUE(fs::is_directory(fs::path(path + ".damaged") / "inside"));
    prefs.SetInt("score", 1);
    prefs.Save();
    EXPECT_EQ(JsonFilePreferences(path, log).GetInt("score"), 1);
}

// A file this user may not open may be perfectly good: it stays where it is, and is never written over.
TEST_F(JsonFilePreferencesTest, UnreadableFileIsLeftAloneAndNeverWritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
    Spit(path, "{\"score\": 4}");
    fs::permissions(path, fs::perms::none);
    JsonFilePreferences prefs(path, log);
    EXPECT_EQ(prefs.GetInt("score", -1), -1);
    EXPECT_TRUE(log.Contains("cannot be opened"));
    EXPECT_FALSE(fs::exists(path + ".damaged"));
    prefs.SetInt("score", 5);
    prefs.Flush();
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(Slurp(path), "{\"score\": 4}");
}

// Saves fail in a folder this user may not write: said once, the store kept whole, the game playing on.
TEST_F(JsonFilePreferencesTest, ReadOnlyFolderKeepsTheStoreAndSaysSoOnce) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes a folder whatever its permissions";
    Spit(path, "{\"score\": 4}");
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        JsonFilePreferences prefs(path, log);
        EXPECT_EQ(prefs.GetInt("score"), 4);
        prefs.SetInt("score", 5);
        for (int frame = 0; frame < 3; ++frame) prefs.Flush();
        EXPECT_EQ(prefs.GetInt("score"), 5);
    }
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(Slurp(path), "{\"score\": 4}");
    EXPECT_TRUE(Temporaries(path).empty());
    const auto warnings = log.LinesIn(DebugLog::kWarningChannel);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Permission denied"), std::string::npos) << warnings[0];
}

TEST_F(JsonFilePreferencesTest, FileThatCannotBeOpenedIsLeftAloneAndNeverWritten) {
    for (int code : {EACCES, EPERM, EIO}) {
        SCOPED_TRACE(code);
        log.Clear();
        Spit(path, "{\"score\": 4}");
        {
            ReadFault fault(code);
            JsonFilePreferences prefs(path, log);
            EXPECT_EQ(prefs.GetInt("score", -1), -1);
            prefs.SetInt("score", 5);
            prefs.Save();
            prefs.Flush();
            EXPECT_TRUE(prefs.HasPendingChanges());
        }
        EXPECT_EQ(Slurp(path), "{\"score\": 4}");
        EXPECT_FALSE(fs::exists(path + ".damaged"));
        const auto warnings = log.LinesIn(DebugLog::kWarningChannel);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("cannot be opened"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("saving nothing this run"), std::string::npos) << warnings[0];
        EXPECT_EQ(JsonFilePreferences(path, log).GetInt("score"), 4) << "readable again, the store is all there";
    }
}

// Parsing takes many times the memory of the text, most of all for nesting: a store far past what the game
// writes is damage. One right at each bound still loads.
TEST_F(JsonFilePreferencesTest, StorePastABoundIsSetAsideAndOneAtItLoads) {
    const JsonBounds& b = JsonFilePreferences::kBounds;
    const auto nested = [](std::size_t depth) {
        return "{\"score\": 3, \"deep\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    const auto wide = [](std::size_t elements) {
        std::string items;
        for (std::size_t i = 0; i + 3 < elements; ++i) items += "0,";
        return "{\"score\": 3, \"wide\": [" + items + "0]}";
    };
    const auto sized = [](std::size_t bytes) {
        const std::string head = "{\"score\": 3, \"pad\": \"";
        return head + std::string(bytes - head.size() - 2, 'x') + "\"}";
    };
    struct Case {
        const char* what;
        std::string content;
        const char* refusal;  // empty: it loads
    };
    const std::vector<Case> cases = {
        {"deep at the bound", nested(b.maxDepth), ""},
        {"deep past the bound", nested(b.maxDepth + 1), "nested more than"},
        {"wide at the bound", wide(b.maxElements), ""},
        {"wide past the bound", wide(b.maxElements + 1), "more than"},
        {"big at the bound", sized(b.maxBytes), ""},
        {"big past the bound", sized(b.maxBytes + 1), "is too big"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
        Spit(path, c.content);
        JsonFilePreferences prefs(path, log);
        if (*c.refusal == '\0') {
            EXPECT_EQ(prefs.GetInt("score"), 3);
            EXPECT_FALSE(fs::exists(path + ".damaged"));
            continue;
        }
        EXPECT_EQ(prefs.GetInt("score", -1), -1);
        ASSERT_EQ(log.LinesIn(DebugLog::kWarningChannel).size(), 1u);
        EXPECT_TRUE(log.Contains(c.refusal)) << log.lines()[0];
        EXPECT_EQ(Slurp(path + ".damaged"), c.content);
    }
}

// Each write stages its data under a fresh name, so nothing left behind by a crash, not even a folder,
// stands in its way; stale temporary files go when the store loads.
TEST_F(JsonFilePreferencesTest, LeftoverTemporariesNeverBlockAWriteAndStaleOnesAreRemoved) {
    Spit(path, "{\"score\": 1}");
    const std::string stem = AtomicFile::TemporaryPath(path);
    fs::create_directories(fs::path(stem) / "busy");
    fs::create_directories(fs::path(stem + "-1-0") / "busy");
    Spit(stem + "-2-0", "{\"score\": 99");
    Spit(stem + "-2-1", "");
    Spit(path + ".tmpfile", "not one of ours");
    JsonFilePreferences prefs(path, log);
    EXPECT_FALSE(fs::exists(stem + "-2-0"));
    EXPECT_FALSE(fs::exists(stem + "-2-1"));
    EXPECT_TRUE(fs::is_directory(fs::path(stem) / "busy")) << "a folder is not ours to remove";
    EXPECT_EQ(Slurp(path + ".tmpfile"), "not one of ours");
    for (int score = 2; score <= 4; ++score) {
        prefs.SetInt("score", score);
        prefs.Save();
        EXPECT_FALSE(prefs.HasPendingChanges());
        EXPECT_EQ(JsonFilePreferences(path, log).GetInt("score"), score);
    }
    EXPECT_EQ(Temporaries(path).size(), 2u) << "only the two folders remain";
    EXPECT_TRUE(log.lines().empty());
}

// A store that is a symbolic link stays one: the write goes to the file it points to, beside that file.
TEST_F(JsonFilePreferencesTest, SymlinkedStoreIsWrittenThroughToItsTarget) {
    const std::string real = folder / "real/preferences.json";
    fs::create_directories(folder / "real");
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists);
        fs::remove(path);
        fs::remove(real);
        if (targetExists) Spit(real, "{\"score\": 1}");
        fs::create_symlink("real/preferences.json", path);
        JsonFilePreferences prefs(path, log);
        EXPECT_EQ(prefs.GetInt("score"), targetExists ? 1 : 0);
        prefs.SetInt("score", 2);
        prefs.Save();
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(JsonFilePreferences(real, log).GetInt("score"), 2);
        EXPECT_TRUE(Temporaries(real).empty());
    }
    EXPECT_TRUE(log.lines().empty());
}

// A full disk, a read-only folder, a failing sync or rename: the old store stays whole and nothing is left.
TEST_F(JsonFilePreferencesTest, WriteFailingAsTheSystemFailsItKeepsTheOldStore) {
    using Step = AtomicFile::Step;
    const struct {
        Step at;
        int code;
    } cases[] = {
        {Step::CreateFolder, EACCES}, {Step::OpenTemporary, EROFS}, {Step::OpenTemporary, EACCES},
        {Step::WriteData, ENOSPC},    {Step::WriteData, EDQUOT},    {Step::SyncData, EIO},
        {Step::Replace, EXDEV},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.at)) + " " + std::to_string(c.code));
        log.Clear();
        Spit(path, "{\"score\": 1}");
        JsonFilePreferences prefs(path, log);
        {
            WriteFault fault(c.at, c.code);
            prefs.SetInt("score", 2);
            for (int frame = 0; frame < 3; ++frame) prefs.Flush();
            EXPECT_TRUE(prefs.HasPendingChanges());
        }
        EXPECT_EQ(Slurp(path), "{\"score\": 1}");
        EXPECT_TRUE(Temporaries(path).empty());
        const auto warnings = log.LinesIn(DebugLog::kWarningChannel);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(std::error_code(c.code, std::generic_category()).message()), std::string::npos)
            << warnings[0];
        prefs.Flush();
        EXPECT_EQ(JsonFilePreferences(path, log).GetInt("score"), 2);
    }
}

TEST_F(JsonFilePreferencesTest, LaterDamageNeverOverwritesAnEarlierCopy) {
    for (const char* damage : {"first damage", "second damage", "third damage"}) {
        Spit(path, damage);
        JsonFilePreferences load(path, log);
    }
    EXPECT_EQ(Slurp(path + ".damaged"), "first damage");
    EXPECT_EQ(Slurp(path + ".damaged-2"), "second damage");
    EXPECT_EQ(Slurp(path + ".damaged-3"), "third damage");
    EXPECT_TRUE(log.Contains("moved it to " + path + ".damaged-3"));
}

// With no free name left the damaged file cannot be kept elsewhere, so it must not be replaced either.
TEST_F(JsonFilePreferencesTest, DamagedStoreThatCannotBeMovedIsNeverOverwritten) {
    Spit(path + ".damaged", "");
    for (int n = 2; n <= 1000; ++n) Spit(path + ".damaged-" + std::to_string(n), "");
    Spit(path, "damaged");
    JsonFilePreferences prefs(path, log);
    EXPECT_TRUE(log.Contains("could not be moved aside"));
    prefs.SetInt("score", 1);
    prefs.Save();
    prefs.Flush();
    EXPECT_EQ(Slurp(path), "damaged");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(JsonFilePreferencesTest, FirstWriteCreatesTheFolder) {
    const std::string nested = folder / "data/zubo/preferences.json";
    JsonFilePreferences prefs(nested, log);
    EXPECT_FALSE(fs::exists(folder / "data")) << "loading creates nothing";
    prefs.SetString("skin", "Wooden");
    prefs.Save();
    EXPECT_EQ(JsonFilePreferences(nested, log).GetString("skin"), "Wooden");
}

// A store that cannot be written keeps the changes, says so once, and catches up once writing works again.
TEST_F(JsonFilePreferencesTest, FailingWriteKeepsTheOldStoreAndTheChangesAndLogsOnce) {
    {
        JsonFilePreferences prefs(path, log);
        prefs.SetInt("score", 1);
        prefs.Save();
    }
    const std::string before = Slurp(path);
    JsonFilePreferences prefs(path, log);
    {
        // A folder that may not be written makes every write fail.
        WriteFault readOnly(AtomicFile::Step::OpenTemporary, EACCES);
        prefs.SetInt("score", 2);
        for (int frame = 0; frame < 5; ++frame) prefs.Flush();
        EXPECT_EQ(CountLines(log, "could not save"), 1);
        EXPECT_TRUE(prefs.HasPendingChanges());
        EXPECT_EQ(Slurp(path), before);
    }
    prefs.Flush();
    EXPECT_FALSE(prefs.HasPendingChanges());
    EXPECT_EQ(CountLines(log, "saved " + path + " again"), 1);
    EXPECT_EQ(JsonFilePreferences(path, log).GetInt("score"), 2);
    prefs.SetInt("score", 3);
    prefs.Flush();
    EXPECT_EQ(log.lines().size(), 2u);
}

// The engine flushes at the end of every frame and at quit; a write happens only after a change.
TEST_F(JsonFilePreferencesTest, EngineWritesAtMostOncePerFrameAndOnlyAfterAChange) {
    int writes = 0;
    auto store = std::make_unique<JsonFilePreferences>(path, log);
    store->SetInterruptHook([&writes](AtomicFile::Step step) {
        writes += step == AtomicFile::Step::Replace;
        return false;
    });
    EngineOptions options;
    options.echoLog = false;
    options.preferences = std::move(store);
    Engine engine(std::move(options));
    Preferences& prefs = engine.preferences();

    engine.StepFrames(3);
    EXPECT_EQ(writes, 0);
    prefs.SetInt("score", 1);
    prefs.SetInt("score", 2);
    prefs.SetString("skin", "Wooden");
    engine.Step();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(JsonFilePreferences(path, log).GetInt("score"), 2);
    prefs.SetInt("score", 2);  // unchanged
    engine.StepFrames(3);
    EXPECT_EQ(writes, 1);
    engine.Shutdown();
    EXPECT_EQ(writes, 1);
    prefs.SetFloat("wait", 3.0f);
    engine.Shutdown();
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(JsonFilePreferences(path, log).GetFloat("wait"), 3.0f);
}

}  // namespace
}  // namespace zubo

namespace zubo {
namespace {

using Writes = JsonFilePreferences::Writes;

// Off the frame, Flush hands the text over and returns while the disk is busy; texts that arrive during a
// write replace each other, so the next write is the newest one.
TEST_F(JsonFilePreferencesTest, OffFrameFlushReturnsWhileTheDiskIsBusyAndTheNewestTextIsWrittenNext) {
    std::promise<void> release, started;
    std::shared_future<void> released = release.get_future().share();
    std::future<void> firstWriteStarted = started.get_future();
    std::atomic<int> writes{0};
    std::atomic<bool> onCallerThread{false};
    std::atomic<bool> heldUntilReleased{true};
    const std::thread::id caller = std::this_thread::get_id();
    JsonFilePreferences prefs(path, log, Writes::OffFrame);
    prefs.SetInterruptHook([&](AtomicFile::Step step) {
        if (std::this_thread::get_id() == caller) onCallerThread = true;
        if (step == AtomicFile::Step::SyncData && writes == 0) {
            started.set_value();
            // A Flush that waited for this write would never have released it.
            if (released.wait_for(std::chrono::seconds(10)) != std::future_status::ready) heldUntilReleased = false;
        }
        writes += step == AtomicFile::Step::Replace;
        return false;
    });
    prefs.SetInt("score", 1);
    prefs.Flush();
    ASSERT_EQ(firstWriteStarted.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    prefs.SetInt("score", 2);
    prefs.Flush();
    prefs.SetInt("score", 3);
    prefs.Flush();
    EXPECT_TRUE(prefs.HasPendingChanges());
    release.set_value();
    prefs.WaitUntilWritten();
    EXPECT_TRUE(heldUntilReleased);
    EXPECT_FALSE(onCallerThread);
    EXPECT_EQ(writes, 2) << "the first text, then only the newest";
    EXPECT_FALSE(prefs.HasPendingChanges());
    EXPECT_EQ(JsonFilePreferences(path, log).GetInt("score"), 3);
}

TEST_F(JsonFilePreferencesTest, OffFrameFailingWriteIsRetriedLoggedOnceAndCatchesUp) {
    JsonFilePreferences prefs(path, log, Writes::OffFrame);
    {
        // A folder that may not be written makes every write fail.
        WriteFault readOnly(AtomicFile::Step::OpenTemporary, EACCES);
        prefs.SetInt("score", 2);
        for (int frame = 0; frame < 5; ++frame) {
            prefs.Flush();
            prefs.WaitUntilWritten();
        }
        EXPECT_EQ(CountLines(log, "could not save"), 1);
        EXPECT_TRUE(prefs.HasPendingChanges());
        EXPECT_FALSE(fs::exists(path));
    }
    prefs.Flush();
    prefs.WaitUntilWritten();
    EXPECT_FALSE(prefs.HasPendingChanges());
    EXPECT_EQ(CountLines(log, "saved " + path + " again"), 1);
    EXPECT_EQ(JsonFilePreferences(path, log).GetInt("score"), 2);
}

// At quit the engine waits until the quit save is on the disk, however slow the disk is.
TEST_F(JsonFilePreferencesTest, OffFrameShutdownReturnsOnlyOnceTheLastWriteIsDurable) {
    auto store = std::make_unique<JsonFilePreferences>(path, log, Writes::OffFrame);
    std::atomic<bool> synced{false};
    store->SetInterruptHook([&synced](AtomicFile::Step step) {
        if (step == AtomicFile::Step::SyncFolder) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            synced = true;
        }
        return false;
    });
    EngineOptions options;
    options.echoLog = false;
    options.preferences = std::move(store);
    Engine engine(std::move(options));
    engine.preferences().SetInt("score", 7);
    engine.Shutdown();
    EXPECT_TRUE(synced);
    EXPECT_FALSE(engine.preferences().HasPendingChanges());
    EXPECT_EQ(JsonFilePreferences(path, log).GetInt("score"), 7);
}

// A write the test holds at a step until it lets go, and whether it ever got there.
class HeldWrite {
public:
    explicit HeldWrite(AtomicFile::Step at) : at_(at), released_(release_.get_future().share()) {}
    ~HeldWrite() { Release(); }
    // For SetInterruptHook: holds the first write that reaches the step.
    AtomicFile::InterruptHook Hook() {
        return [this](AtomicFile::Step step) {
            if (step == at_ && !reached_.exchange(true)) {
                arrived_.set_value();
                // Held on and on, the caller must have been waiting for this very write.
                if (released_.wait_for(std::chrono::seconds(10)) != std::future_status::ready) heldTooLong_ = true;
            }
            return false;
        };
    }
    // True when the write was still held after ten seconds: someone waited for it.
    bool HeldTooLong() const { return heldTooLong_; }
    bool Reached() { return arrivedFuture_.wait_for(std::chrono::seconds(10)) == std::future_status::ready; }
    void Release() {
        if (!releasedOnce_.exchange(true)) release_.set_value();
    }
    // Lets go from another thread after a while, as a slow disk would.
    std::thread ReleaseAfter(std::chrono::milliseconds delay) {
        return std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            Release();
        });
    }

private:
    AtomicFile::Step at_;
    std::promise<void> release_;
    std::shared_future<void> released_;
    std::promise<void> arrived_;
    std::future<void> arrivedFuture_ = arrived_.get_future();
    std::atomic<bool> reached_{false};
    std::atomic<bool> releasedOnce_{false};
    std::atomic<bool> heldTooLong_{false};
};

// While the disk is busy the engine's frames go on; going to the background waits until the store is on it,
// as an app in the background may be ended without another word.
TEST_F(JsonFilePreferencesTest, OffFrameTheFramesGoOnWhileTheDiskIsBusyAndThePauseWaitsForIt) {
    HeldWrite held(AtomicFile::Step::SyncData);
    auto store = std::make_unique<JsonFilePreferences>(path, log, Writes::OffFrame);
    store->SetInterruptHook(held.Hook());
    EngineOptions options;
    options.echoLog = false;
    options.preferences = std::move(store);
    Engine engine(std::move(options));
    Preferences& prefs = engine.preferences();

    prefs.SetInt("score", 1);
    engine.Step();
    ASSERT_TRUE(held.Reached());
    prefs.SetInt("score", 2);
    engine.StepFrames(10);
    EXPECT_FALSE(held.HeldTooLong()) << "a frame waited for the write";
    EXPECT_TRUE(prefs.HasPendingChanges());
    EXPECT_FALSE(fs::exists(path)) << "the held write is not done";

    std::thread disk = held.ReleaseAfter(std::chrono::milliseconds(100));
    engine.ApplicationPause(true);
    EXPECT_FALSE(prefs.HasPendingChanges());
    EXPECT_EQ(JsonFilePreferences(path, log).GetInt("score"), 2);
    disk.join();
    engine.ApplicationPause(false);
}

// The store going away, the program's end, waits for the write in progress and then writes the newest
// text; its thread is joined, never left running.
TEST_F(JsonFilePreferencesTest, OffFrameStoreGoingAwayWritesTheNewestTextFirst) {
    HeldWrite held(AtomicFile::Step::WriteData);
    auto prefs = std::make_unique<JsonFilePreferences>(path, log, Writes::OffFrame);
    prefs->SetInterruptHook(held.Hook());
    prefs->SetInt("score", 1);
    prefs->Flush();
    ASSERT_TRUE(held.Reached());
    prefs->SetInt("score", 2);
    prefs->SetString("skin", "Wooden");
    prefs->Flush();
    std::thread disk = held.ReleaseAfter(std::chrono::milliseconds(50));
    prefs.reset();
    disk.join();
    JsonFilePreferences restarted(path, log);
    EXPECT_EQ(restarted.GetInt("score"), 2);
    EXPECT_EQ(restarted.GetString("skin"), "Wooden");
    EXPECT_TRUE(Temporaries(path).empty());
    EXPECT_EQ(CountLines(log, "could not save"), 0);
}

// Whatever moment a reader (or a crash) picks while the writer works, it finds one whole store, and the
// stores it finds go only forwards: an older text is never written after a newer one.
TEST_F(JsonFilePreferencesTest, OffFrameReadersOnlyEverSeeWholeStoresInTheOrderOfTheSaves) {
    constexpr int kSaves = 120;
    {
        JsonFilePreferences prefs(path, log);
        prefs.SetInt("save", 0);
        prefs.SetString("board", "x");
        prefs.Save();
    }
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, backwards{0}, reads{0};
    std::thread reader([&] {
        int last = 0;
        while (!done) {
            const nlohmann::json store = nlohmann::json::parse(Slurp(path), nullptr, false);
            ++reads;
            if (!store.is_object() || !store.contains("save") || !store.contains("board")) {
                ++torn;
                continue;
            }
            const int save = store["save"].get<int>();
            if (save < last) ++backwards;
            last = save;
        }
    });
    JsonFilePreferences prefs(path, log, Writes::OffFrame);
    for (int save = 1; save <= kSaves; ++save) {
        prefs.SetInt("save", save);
        // Of a size that changes, and big enough to take the disk a few calls, so a reader can come upon
        // a write halfway.
        prefs.SetString("board", std::string(static_cast<std::size_t>(1000 + (save * 7919) % 60000), 'x'));
        prefs.Flush();
        // Every other save lets the write finish, so there are many writes, not only the newest.
        if (save % 2 == 0) prefs.WaitUntilWritten();
    }
    prefs.WaitUntilWritten();
    done = true;
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(backwards, 0);
    EXPECT_FALSE(prefs.HasPendingChanges());
    EXPECT_EQ(JsonFilePreferences(path, log).GetInt("save"), kSaves);
}

// A full disk, a failing sync or rename, a folder that cannot be made: off the frame too, the old store
// stays whole, nothing is left behind, the failure is said once with its cause, and the newest text is
// written once the disk takes it again.
TEST_F(JsonFilePreferencesTest, OffFrameWriteFailingAsTheSystemFailsItKeepsTheOldStoreAndCatchesUp) {
    using Step = AtomicFile::Step;
    const struct {
        const char* what;
        std::optional<Step> at;  // none: the folder's name is taken by a file, a real failure
        int code;
    } cases[] = {
        {"full disk", Step::WriteData, ENOSPC},
        {"failing sync", Step::SyncData, EIO},
        {"failing rename", Step::Replace, EXDEV},
        {"folder taken by a file", std::nullopt, ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        const std::string store = c.at ? path : folder / "data/preferences.json";
        fs::remove_all(folder / "data");
        Spit(c.at ? store : folder / "data", "{\"score\": 1}");
        JsonFilePreferences prefs(store, log, Writes::OffFrame);
        {
            std::optional<WriteFault> fault;
            if (c.at) fault.emplace(*c.at, c.code);
            for (int frame = 1; frame <= 5; ++frame) {
                prefs.SetInt("score", 1 + frame);
                prefs.Flush();
                prefs.WaitUntilWritten();
            }
            EXPECT_TRUE(prefs.HasPendingChanges());
            EXPECT_EQ(Slurp(c.at ? store : folder / "data"), "{\"score\": 1}");
            if (c.at) {
                EXPECT_TRUE(Temporaries(store).empty());
            }
        }
        const auto warnings = log.LinesIn(DebugLog::kWarningChannel);
        ASSERT_EQ(warnings.size(), 1u);
        if (c.at) {
            EXPECT_NE(warnings[0].find(std::error_code(c.code, std::generic_category()).message()), std::string::npos)
                << warnings[0];
        }
        if (!c.at) fs::remove(folder / "data");
        prefs.Flush();
        prefs.WaitUntilWritten();
        EXPECT_FALSE(prefs.HasPendingChanges());
        EXPECT_EQ(JsonFilePreferences(store, log).GetInt("score"), 6);
        EXPECT_EQ(CountLines(log, "saved " + store + " again"), 1);
    }
}

}  // namespace
}  // namespace zubo
