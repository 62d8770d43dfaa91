/*
 * Checks the typed key-value store on its in-memory version: what each getter returns, how entries
 * are listed, and when a change counts as waiting to be written. Values are held as a variant of
 * int, float or string, and the tests compare whole variants, so a right number of the wrong type
 * fails. Each test makes its own store, but the table of changes runs its rows on one shared
 * store, in order.
 */
#include "platform/MemoryPreferences.h"

#include "tests/platform/PrintPreference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zubo {
namespace {

// Reads key with the getter matching the default's type.
PreferenceValue ReadAs(const Preferences& prefs, const char* key, const PreferenceValue& def) {
    // get_if gives null unless the default holds that type, so exactly one getter is called. Its
    // result goes back into a variant, which keeps the type for the comparison.
    if (const int* i = std::get_if<int>(&def)) return prefs.GetInt(key, *i);
    if (const float* f = std::get_if<float>(&def)) return prefs.GetFloat(key, *f);
    return prefs.GetString(key, std::get<std::string>(def));
}

// Nothing is converted between types: 3.0 read as an int gives the default, though it is a whole
// number. A stored 0 or empty string is a real value and must not be taken for a missing key.
TEST(Preferences, ValueIsReadOnlyAsItsOwnType) {
    MemoryPreferences prefs;
    prefs.SetInt("int", 7);
    prefs.SetInt("zero", 0);
    prefs.SetFloat("float", 2.5f);
    prefs.SetFloat("whole", 3.0f);
    prefs.SetString("string", "abc");
    prefs.SetString("empty", "");

    struct Case {
        const char* key;
        PreferenceValue def;
        PreferenceValue want;
    };
    const std::string d = "default";
    const std::vector<Case> cases = {
        {"int", -1, 7},
        {"int", -1.5f, -1.5f},
        {"int", d, d},
        {"zero", -1, 0},
        {"float", -1, -1},
        {"float", -1.5f, 2.5f},
        {"float", d, d},
        {"whole", -1, -1},
        {"whole", -1.5f, 3.0f},
        {"string", -1, -1},
        {"string", -1.5f, -1.5f},
        {"string", d, std::string("abc")},
        {"empty", d, std::string()},
        {"missing", -1, -1},
        {"missing", -1.5f, -1.5f},
        {"missing", d, d},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAs(prefs, c.key, c.def), c.want) << c.key << " read as type " << c.def.index();

    // Left out, the default is the type's own zero or empty value.
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
    EXPECT_EQ(prefs.GetString("missing"), "");
}

// A key holds one value whatever its type, so writing a string drops the int, and the int getter
// then returns its default. The last check would list more than one entry if old values stayed
// behind.
TEST(Preferences, SettingAnotherTypeReplacesTheValue) {
    MemoryPreferences prefs;
    prefs.SetInt("k", 1);
    prefs.SetString("k", "one");
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetString("k"), "one");
    prefs.SetFloat("k", 1.0f);
    EXPECT_EQ(prefs.Entries(), (std::vector<PreferenceEntry>{{"k", 1.0f}}));
}

TEST(Preferences, EntriesListEveryKeyWithItsTypeInKeyOrder) {
    MemoryPreferences prefs;
    prefs.SetString("b", "x");
    prefs.SetInt("c", 3);
    prefs.SetFloat("a", 0.5f);
    // The keys went in as b, c, a and come out sorted, so a listing does not depend on the order
    // of writing.
    EXPECT_EQ(prefs.Entries(), (std::vector<PreferenceEntry>{{"a", 0.5f}, {"b", std::string("x")}, {"c", 3}}));
    prefs.DeleteKey("b");
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_TRUE(prefs.HasKey("a"));
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Entries().empty());
}

// Only a real change may cause a write; the engine flushes every frame.
TEST(Preferences, OnlyRealChangesArePending) {
    MemoryPreferences prefs;
    EXPECT_FALSE(prefs.HasPendingChanges());
    prefs.SetInt("k", 1);
    EXPECT_TRUE(prefs.HasPendingChanges());
    prefs.Flush();
    EXPECT_FALSE(prefs.HasPendingChanges());

    struct Case {
        const char* what;
        void (*change)(Preferences&);
        bool pending;
    };
    // Each row builds on the state left by the one before, so their order matters. The second
    // leaves 2, so the third changes nothing but the type, and deleting "k" empties the store for
    // the row that deletes all of nothing.
    const std::vector<Case> cases = {
        {"same int again", [](Preferences& p) { p.SetInt("k", 1); }, false},
        {"another int", [](Preferences& p) { p.SetInt("k", 2); }, true},
        {"same number as a float", [](Preferences& p) { p.SetFloat("k", 2.0f); }, true},
        {"delete a missing key", [](Preferences& p) { p.DeleteKey("nothing"); }, false},
        {"delete a key", [](Preferences& p) { p.DeleteKey("k"); }, true},
        {"delete all of nothing", [](Preferences& p) { p.DeleteAll(); }, false},
        {"new string key", [](Preferences& p) { p.SetString("s", "x"); }, true},
        {"same string again", [](Preferences& p) { p.SetString("s", "x"); }, false},
        {"delete all", [](Preferences& p) { p.DeleteAll(); }, true},
    };
    for (const Case& c : cases) {
        c.change(prefs);
        EXPECT_EQ(prefs.HasPendingChanges(), c.pending) << c.what;
        // Saving clears the pending mark; otherwise a row that changes nothing would still see the
        // mark of an earlier one.
        prefs.Save();
    }
}

}  // namespace
}  // namespace zubo
