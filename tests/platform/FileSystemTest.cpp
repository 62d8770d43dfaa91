/*
 * Runs real reads, writes and deletes below a temporary folder, then checks how the default
 * folders follow from environment variables. The file tests hand FileSystem explicit folders, so
 * their results do not depend on the user's settings. The folder tests work the other way round:
 * they override the variables first and ask DataFolders and FileSystem afterwards, since the
 * answer depends on what is set at that moment.
 */
#include "platform/FileSystem.h"

#include "platform/DataFolders.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zubo {
namespace {

namespace fs = std::filesystem;
using testing::EnvOverride;
using testing::TempFolder;

TEST(FileSystem, WriteReadDeleteRoundTrip) {
    TempFolder folder;
    const FileSystem files(folder / "data", folder / "cache");
    // Nothing has made "saves" yet, so the first WriteText has to create the folder on its way to
    // the file.
    const std::string save = FileSystem::Join(files.persistentDataPath(), "saves/slot1.txt");

    EXPECT_FALSE(files.Exists(save));
    EXPECT_FALSE(files.ReadText(save).has_value());
    ASSERT_TRUE(files.WriteText(save, "a longer first version\n")) << files.lastError();
    EXPECT_TRUE(files.DirectoryExists(folder / "data/saves"));
    EXPECT_TRUE(files.Exists(save));
    EXPECT_FALSE(files.Exists(folder / "data/saves")) << "a folder is not a file";
    EXPECT_FALSE(files.DirectoryExists(save));
    // Five bytes replace 23; a write that did not truncate would leave the old tail behind them.
    ASSERT_TRUE(files.WriteText(save, "short"));
    EXPECT_EQ(files.ReadText(save), "short") << "replacing leaves nothing of the longer content";

    // Zeros at both ends, a newline and values above 0x7f would show up a zero-terminated copy or
    // a text conversion.
    const std::vector<std::uint8_t> bytes = {0, 1, 0x7f, 0x80, 0xff, '\n', 0};
    const std::string blob = folder / "cache/blob.bin";
    ASSERT_TRUE(files.WriteBytes(blob, bytes));
    EXPECT_EQ(files.ReadBytes(blob), bytes);
    // An empty file still reads back as a present, empty vector, which differs from the nullopt of
    // a missing file.
    ASSERT_TRUE(files.WriteBytes(blob, {}));
    EXPECT_EQ(files.ReadBytes(blob), std::vector<std::uint8_t>{});

    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();

    EXPECT_TRUE(files.Delete(save));
    EXPECT_FALSE(files.Exists(save));
    EXPECT_FALSE(files.ReadBytes(save).has_value());
    EXPECT_TRUE(files.Delete(save)) << "nothing left to delete is not a failure";
    // The folder is already empty here, so the refusal comes from its being a folder and not from
    // its contents.
    EXPECT_FALSE(files.Delete(folder / "data/saves"));
    EXPECT_TRUE(files.DirectoryExists(folder / "data/saves")) << "Delete never removes a folder";
}

TEST(FileSystem, CreateDirectoryMakesEveryMissingParent) {
    TempFolder folder;
    const FileSystem files(folder.path(), folder.path());
    const std::string deep = folder / "a/b/c";
    EXPECT_TRUE(files.CreateDirectory(deep));
    EXPECT_TRUE(files.DirectoryExists(deep));
    EXPECT_TRUE(files.CreateDirectory(deep)) << "an existing folder is fine";
}

// A file where a folder should be makes each call fail with a reason, never throw.
TEST(FileSystem, FailuresReturnFalseWithAReason) {
    TempFolder folder;
    const FileSystem files(folder.path(), folder.path());
    // The temporary stream closes at the end of the statement, so the byte is on disk before the
    // calls below.
    std::ofstream(folder / "plain") << "x";
    const std::string under = folder / "plain/inner.txt";

    EXPECT_FALSE(files.WriteText(under, "text"));
    EXPECT_NE(files.lastError().find("plain"), std::string::npos) << files.lastError();
    EXPECT_FALSE(files.CreateDirectory(folder / "plain/sub"));
    EXPECT_FALSE(files.ReadText(folder.path()).has_value()) << "a folder does not read as a file";
    EXPECT_FALSE(files.Exists(under));
    EXPECT_FALSE(files.DirectoryExists(under));
    EXPECT_EQ(files.ReadText(folder / "plain"), "x") << "the blocking file is untouched";
}

TEST(FileSystem, JoinPutsOneSeparatorBetween) {
    EXPECT_EQ(FileSystem::Join("a", "b.txt"), "a/b.txt");
    EXPECT_EQ(FileSystem::Join("a/", "b.txt"), "a/b.txt");
    EXPECT_EQ(FileSystem::Join("/x/y", "z/w"), "/x/y/z/w");
    // An empty left side adds no separator; "/b.txt" would turn a relative path into an absolute
    // one.
    EXPECT_EQ(FileSystem::Join("", "b.txt"), "b.txt");
}

TEST(DataFolders, FollowTheXdgRules) {
    struct Case {
        const char* what;
        // nullopt stands for a variable that is not set, "" for one set to nothing; both lead to
        // the same fallback below HOME.
        std::optional<std::string> dataHome, cacheHome, home;
        std::string data, cache;
    };
    const std::vector<Case> cases = {
        {"both set", "/xdg/data", "/xdg/cache", "/home/u", "/xdg/data/zubo", "/xdg/cache/zubo"},
        {"unset", std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/zubo", "/home/u/.cache/zubo"},
        {"empty", "", "", "/home/u", "/home/u/.local/share/zubo", "/home/u/.cache/zubo"},
        {"relative", "rel/data", "./cache", "/home/u", "/home/u/.local/share/zubo", "/home/u/.cache/zubo"},
        {"one of each", "/xdg/data", std::nullopt, "/home/u", "/xdg/data/zubo", "/home/u/.cache/zubo"},
        {"no home", std::nullopt, std::nullopt, std::nullopt, "", ""},
        {"no home but xdg", "/xdg/data", "/xdg/cache", std::nullopt, "/xdg/data/zubo", "/xdg/cache/zubo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnvOverride dataHome("XDG_DATA_HOME", c.dataHome);
        EnvOverride cacheHome("XDG_CACHE_HOME", c.cacheHome);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(DataFolders::PersistentDataFolder(), c.data);
        EXPECT_EQ(DataFolders::CacheFolder(), c.cache);
        // Without a data folder the path stays empty, because "/preferences.json" would point at
        // the root of the disk.
        EXPECT_EQ(DataFolders::PreferencesPath(), c.data.empty() ? "" : c.data + "/preferences.json");

        // Empty arguments select the default folders, so this has to be built while the three
        // overrides are alive.
        const FileSystem defaults("", "");
        EXPECT_EQ(defaults.persistentDataPath(), c.data);
        EXPECT_EQ(defaults.temporaryCachePath(), c.cache);
    }
}

TEST(DataFolders, GivenFoldersWinOverTheEnvironment) {
    EnvOverride dataHome("XDG_DATA_HOME", "/xdg/data");
    // Given folders are taken as they are, with no "/zubo" appended.
    const FileSystem files("/my/data", "/my/cache");
    EXPECT_EQ(files.persistentDataPath(), "/my/data");
    EXPECT_EQ(files.temporaryCachePath(), "/my/cache");
}

}  // namespace
}  // namespace zubo
