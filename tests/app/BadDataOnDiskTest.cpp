// Whatever state the player's files are in, the game starts and plays, says what it found, and keeps every
// byte the player had.
#include "platform/AtomicFile.h"
#include "platform/DebugLog.h"
#include "platform/JsonFilePreferences.h"
#include "session/ScoreManager.h"
#include "tests/app/SessionFixture.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace zubo::test {
namespace {

namespace fs = std::filesystem;

// One test drives a table of bad stores through the same run. For each case the folder is emptied,
// a prepare function lays out its files, and Files records them before launch. Faults then makes
// AtomicFile report system errors while a session starts, plays, pauses, resumes and quits.
// Afterwards the folder is read again and compared with the record, so the record has to be taken
// after prepare and before Launch.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the bytes are on file before a
// caller resizes or reads it.
void Spit(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every regular file under the folder, by name, with its content.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) out[fs::relative(entry.path(), folder).string()] = Slurp(entry.path());
    return out;
}

// Faults of the system for one scope, as a disk or a permission would give them.
struct Faults {
    // An errno of 0 installs no hook. The read hook ignores the path it is given; the write hook
    // fails only at the chosen step and returns 0 at the others.
    Faults(int readErrno, AtomicFile::Step writeStep, int writeErrno) {
        if (readErrno != 0) AtomicFile::SetReadFault([readErrno](const std::string&) { return readErrno; });
        if (writeErrno != 0)
            AtomicFile::SetWriteFault(
                [writeStep, writeErrno](AtomicFile::Step s) { return s == writeStep ? writeErrno : 0; });
    }
    // The hooks are static, so they would outlive this case. The destructor also runs when an
    // ASSERT leaves the test early.
    ~Faults() {
        AtomicFile::SetReadFault({});
        AtomicFile::SetWriteFault({});
    }
    // A copy's destructor would lift the faults while the original is still in scope.
    Faults(const Faults&) = delete;
    Faults& operator=(const Faults&) = delete;
};

class BadDataOnDisk : public PlaySession {
public:
    std::string store() const { return folder.path() + "/" + DataFolders::kPreferencesFile; }
    // A store as a game of an earlier run left it: a best score and a few hats.
    std::string GoodStore() {
        {
            // A separate log keeps anything said here out of the session's warnings, which the
            // test counts.
            DebugLog quiet;
            quiet.SetEcho(false);
            JsonFilePreferences p(store(), quiet);
            p.SetInt(PlayerPrefsKey::KEY_BEST_SCORE, 120);
            p.SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, 4);
            p.Flush();
        }
        return Slurp(store());
    }

protected:
    void Empty() {
        for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
    }
};

TEST_F(BadDataOnDisk, EachGivesAClearLineAndARunningGameAndKeepsWhatThePlayerHad) {
    using Step = AtomicFile::Step;
    // Damage done on disk needs only the first three members; writeStep matters only when
    // writeErrno is not 0.
    struct Case {
        const char* what;
        std::function<void(BadDataOnDisk&)> prepare;
        const char* warning;
        int readErrno = 0;
        Step writeStep = Step::OpenTemporary;
        int writeErrno = 0;
        int best = 0;  // the best score the game plays with
    };
    // Where the store can't be read the best score is 0; where only writing fails, the stored 120
    // still loads.
    const std::vector<Case> cases = {
        {"a truncated store", [](BadDataOnDisk& t) { Spit(t.store(), t.GoodStore().substr(0, 20)); },
         "is not valid JSON"},
        {"a binary store", [](BadDataOnDisk& t) { Spit(t.store(), std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)); },
         "is not valid JSON"},
        {"a huge store",
         [](BadDataOnDisk& t) {
             Spit(t.store(), "{\"a\": 1}");
             // The file grows to 104,857,600 bytes, the added part being zeros.
             fs::resize_file(t.store(), 100u << 20);
         },
         "is too big"},
        {"a deeply nested store",
         [](BadDataOnDisk& t) {
             // The brackets balance, 1,048,576 each way, so depth is the only thing wrong with
             // this JSON.
             Spit(t.store(), "{\"a\": " + std::string(1u << 20, '[') + std::string(1u << 20, ']') + "}");
         },
         "nested more than"},
        {"a folder in place of the store",
         [](BadDataOnDisk& t) {
             fs::create_directories(t.store());
             // Files lists no folders, so without this note there would be nothing to check
             // afterwards.
             Spit(t.store() + "/note", "kept");
         },
         "cannot be read"},
        {"a store this user may not open", [](BadDataOnDisk& t) { t.GoodStore(); }, "cannot be opened", EACCES},
        {"a read-only data folder", [](BadDataOnDisk& t) { t.GoodStore(); }, "could not save", 0, Step::OpenTemporary,
         EROFS, 120},
        {"a data folder that may not be written", [](BadDataOnDisk& t) { t.GoodStore(); }, "could not save", 0,
         Step::OpenTemporary, EACCES, 120},
        {"a full disk", [](BadDataOnDisk& t) { t.GoodStore(); }, "could not save", 0, Step::WriteData, ENOSPC, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.reset();
        Empty();
        c.prepare(*this);
        const auto before = Files(folder.path());
        {
            Faults faults(c.readErrno, c.writeStep, c.writeErrno);
            Launch();
            ASSERT_TRUE(gc().isPlaying);
            EXPECT_EQ(ScoreManager::LoadBestScore(prefs()), c.best);
            PlaceSomewhere(1);
            session->Pause();  // a save point
            session->Resume();
            PlaceSomewhere(2);
            // Read before Quit, so the one warning must cover both loading and the save at the
            // pause.
            const auto warnings = engine().log().LinesIn(DebugLog::kWarningChannel);
            ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "no warning" : warnings.back());
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
            session->Quit();
        }
        // Each file the player had is still there, byte for byte, under its name or set aside beside it.
        const auto after = Files(folder.path());
        for (const auto& [name, content] : before) {
            // A folder set aside passes too, because the marker is sought in the whole relative
            // path.
            const bool kept = std::any_of(after.begin(), after.end(), [&](const auto& file) {
                const bool setAside = file.first.find(".damaged") != std::string::npos;
                return (file.first == name || setAside) && file.second == content;
            });
            EXPECT_TRUE(kept) << name << " was overwritten";
        }
        // This matters most for the full disk, where the fault comes after the temporary file's
        // opening step has passed.
        for (const auto& [name, content] : after)
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << "a temporary file was left: " << name;
    }
}

}  // namespace
}  // namespace zubo::test
