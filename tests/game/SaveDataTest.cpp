/*
 * Checks the XML form of saved games in both directions. Hand-written documents, built from small
 * text helpers, are loaded to show which forms are accepted and which are refused; items set in
 * memory are written out, compared with an exact layout and loaded back. Items are found by key
 * and hold an int, a shape or a board of columns. A failed load gives an empty result and one line
 * in the log passed to it, except that a path with no suitable file to read is not logged at all.
 */
#include "session/SaveData.h"

#include "platform/DebugLog.h"
#include "tests/game/LegacySaveFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

namespace zubo {
namespace {

using testing_fixture::kLegacySaveText;
using testing_fixture::ReplaceOnce;
using testing_fixture::ScratchDir;

// Echo is switched off, yet the lines are still recorded, since the tests read them back from the
// log.
DebugLog QuietLog() {
    DebugLog log;
    log.SetEcho(false);
    return log;
}

ShapeInfo Shape(std::vector<CellInfo> cells, bool filled, int index, int angle) {
    ShapeInfo s;
    s.SetShapeInfo(std::move(cells), filled, index, angle);
    return s;
}

// A document holding the given containers, the root written as the older writer wrote it unless told otherwise.
std::string Doc(std::string_view containers,
                std::string_view root = R"(<SaveData xmlns:xsd="http://www.w3.org/2001/XMLSchema" )"
                                        R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)") {
    // The declaration is 38 characters plus one newline, which is why a case below removes it with
    // substr(39). That newline is the only one the helper adds. No type list is written, so every
    // document built here also shows that reading does not depend on one.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + std::string(root) + "<fileName>F</fileName>" +
           "<serializedData>" + std::string(containers) + "</serializedData></SaveData>";
}

// Key and value are inserted unescaped, and the value must be a complete value element with its
// type attribute. This lets a test leave out or spoil either part.
std::string Item(std::string_view key, std::string_view value) {
    return "<DataContainer><key>" + std::string(key) + "</key>" + std::string(value) + "</DataContainer>";
}

// The varying fields are passed as text rather than numbers so that a test can supply malformed
// ones. The rest is fixed: one cell with y 1 and value 4, and rotation 0.
std::string ShapeValue(std::string_view cellX, std::string_view filled, std::string_view index) {
    return R"(<value xsi:type="ShapeInfo"><_cells><CellInfo><position><x>)" + std::string(cellX) +
           "</x><y>1</y></position><value>4</value></CellInfo></_cells><filledOnBoard>" + std::string(filled) +
           "</filledOnBoard><index>" + std::string(index) + "</index><rotationAngle>0</rotationAngle></value>";
}

TEST(SaveData, HandWrittenOldFileYieldsEveryItem) {
    DebugLog log = QuietLog();
    const auto data = SaveData::LoadFromText(kLegacySaveText, log);
    ASSERT_TRUE(data);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(data->fileName(), "ZUBOGAMEDATA");
    EXPECT_EQ(data->size(), 5u);
    EXPECT_EQ(data->TryGetValue<int>("zubo_current_score"), 1234);
    EXPECT_EQ(data->TryGetValue<ShapeInfo>("zubo_shape_one"),
              Shape({CellInfo({-0.5f, 0.5f}, 3), CellInfo({0.5f, 0.5f}, 0)}, false, 1, 90));
    EXPECT_EQ(data->TryGetValue<ShapeInfo>("zubo_shape_two"), Shape({CellInfo({0, 0}, 6)}, true, 0, 0));
    EXPECT_EQ(data->TryGetValue<ShapeInfo>("zubo_shape_three"),
              Shape({CellInfo({0, 0}, 1), CellInfo({0, 1}, 2), CellInfo({1, 1}, 5)}, false, 2, 270));
    // The outer list is the columns, so the first index is x and the second is y: the cell at {1,
    // 0} is the first entry of the second column. The fixture board has three columns of two rows.
    const CellMoldColumns board = {
        {CellMoldInfo(false, {0, 0}, 0), CellMoldInfo(true, {0, 1}, 4)},
        {CellMoldInfo(true, {1, 0}, 2), CellMoldInfo(false, {1, 1}, 0)},
        {CellMoldInfo(false, {2, 0}, 0), CellMoldInfo(true, {2, 1}, 6)},
    };
    EXPECT_EQ(data->TryGetValue<CellMoldColumns>("zubo_cellsmold"), board);
}

// Asking for another kind gives an empty result, the same as for a missing key; nothing is
// converted. HasKey tells the two apart, and the overload without a type returns whatever kind is
// stored.
TEST(SaveData, TryGetValueWantsTheExactKind) {
    DebugLog log = QuietLog();
    const auto data = SaveData::LoadFromText(kLegacySaveText, log);
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->TryGetValue<int>("zubo_shape_one"));
    EXPECT_FALSE(data->TryGetValue<ShapeInfo>("zubo_current_score"));
    EXPECT_FALSE(data->TryGetValue<CellMoldColumns>("zubo_shape_one"));
    EXPECT_FALSE(data->TryGetValue<int>("zubo_missing"));
    EXPECT_FALSE(data->HasKey("zubo_missing"));
    EXPECT_TRUE(data->HasKey("zubo_cellsmold"));
    EXPECT_FALSE(data->TryGetValue("zubo_missing"));
    const auto any = data->TryGetValue("zubo_current_score");
    ASSERT_TRUE(any);
    EXPECT_EQ(std::get<int>(*any), 1234);
}

TEST(SaveData, LoadTakesOnlyAnExistingFileEndingInUml) {
    ScratchDir dir;
    DebugLog log = QuietLog();
    EXPECT_TRUE(SaveData::Load(dir.Write("ZUBOGAMEDATA.uml", kLegacySaveText), log));
    // The ending is matched with its case and must come last in the name: .UML and .uml.bak are
    // both refused although their content is a good save.
    for (const char* name : {"ZUBOGAMEDATA.xml", "ZUBOGAMEDATA.UML", "ZUBOGAMEDATA.uml.bak", "ZUBOGAMEDATA"})
        EXPECT_FALSE(SaveData::Load(dir.Write(name, kLegacySaveText), log)) << name;
    EXPECT_FALSE(SaveData::Load(dir.Path("absent.uml"), log));
    // A folder with the right ending passes the name test, so this reaches the check that the path
    // is a file.
    std::filesystem::create_directory(dir.Path("folder.uml"));
    EXPECT_FALSE(SaveData::Load(dir.Path("folder.uml"), log));
    EXPECT_TRUE(log.lines().empty());  // no file to read is not a fault
}

// Three shapes must yield a single type entry, and the int must yield none. Adding a board then
// brings the count to two.
TEST(SaveData, TypeListNamesEachRecordKindOnceAndNoInts) {
    SaveData data("ZUBOGAMEDATA");
    data.Set("zubo_current_score", 10);
    data.Set("zubo_shape_one", Shape({CellInfo({0, 0}, 1)}, false, 0, 0));
    data.Set("zubo_shape_two", Shape({CellInfo({0, 0}, 2)}, false, 1, 0));
    data.Set("zubo_shape_three", Shape({CellInfo({0, 0}, 3)}, false, 2, 0));
    const auto countStrings = [](const std::string& text) {
        int n = 0;
        // Searching again from at + 1 moves past the match just counted; searching from at would
        // find the same one for ever.
        for (auto at = text.find("<string>"); at != std::string::npos; at = text.find("<string>", at + 1)) ++n;
        return n;
    };
    std::string text = data.ToText();
    EXPECT_EQ(countStrings(text), 1);
    EXPECT_NE(text.find("<string>ShapeInfo, "), std::string::npos);

    data.Set("zubo_cellsmold", CellMoldColumns{{CellMoldInfo(false, {0, 0}, 0)}});
    text = data.ToText();
    EXPECT_EQ(countStrings(text), 2);
    // The text stops after the comma that follows the cell type, so the check covers the nested
    // list names but not the assembly details behind them.
    EXPECT_NE(text.find("<string>System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[CellMoldInfo, "),
              std::string::npos);
}

// Compares the whole output, so indentation, element order and the absence of a final newline all
// count. The expected text is a raw string: re-indenting its lines in the source would change what
// is expected. Items appear in the order they were set, and the int item adds nothing to the type
// list.
TEST(SaveData, WritesTheLayoutOfTheOlderWriter) {
    SaveData data("ZUBOGAMEDATA");
    data.Set("zubo_current_score", 120);
    data.Set("zubo_shape_one", Shape({CellInfo({-0.5f, 0.5f}, 3), CellInfo({0.5f, 0.5f}, 0)}, false, 1, 90));
    EXPECT_EQ(data.ToText(), R"(<?xml version="1.0" encoding="utf-8"?>
<SaveData xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <fileName>ZUBOGAMEDATA</fileName>
  <serializedTypes>
    <string>ShapeInfo, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null</string>
  </serializedTypes>
  <serializedData>
    <DataContainer>
      <key>zubo_current_score</key>
      <value xsi:type="xsd:int">120</value>
    </DataContainer>
    <DataContainer>
      <key>zubo_shape_one</key>
      <value xsi:type="ShapeInfo">
        <_cells>
          <CellInfo>
            <position>
              <x>-0.5</x>
              <y>0.5</y>
            </position>
            <value>3</value>
          </CellInfo>
          <CellInfo>
            <position>
              <x>0.5</x>
              <y>0.5</y>
            </position>
            <value>0</value>
          </CellInfo>
        </_cells>
        <filledOnBoard>false</filledOnBoard>
        <index>1</index>
        <rotationAngle>90</rotationAngle>
      </value>
    </DataContainer>
  </serializedData>
</SaveData>)");
}

TEST(SaveData, WhatIsSavedLoadsBackTheSame) {
    SaveData data("RoundTrip");
    data.Set("low", INT_MIN);
    // These floats test the number text: 0.1f and 1e-5f have no exact decimal of a few digits, and
    // 3.4e38f is close to the largest float. The writer must give enough digits for each to read
    // back as the same value.
    data.Set("shape", Shape({CellInfo({0.1f, -2.5f}, 6), CellInfo({1e-5f, 3.4e38f}, 0)}, true, 2, -90));
    // A shape without cells must still be written with its cell list element, because the reader
    // refuses a shape that has none.
    data.Set("empty shape", ShapeInfo{});
    // The second column is empty and must come back as an empty column, not vanish, or the board
    // would have one column fewer.
    data.Set("board", CellMoldColumns{{CellMoldInfo(true, {0, 0}, 5), CellMoldInfo(false, {0, 1}, 0)}, {}});
    // The key holds characters that are markup in XML; written as they are, they would break the
    // document.
    data.Set("escaped <&> key", 7);
    data.Set("low", INT_MAX);  // replacing keeps the item's place
    ScratchDir dir;
    const std::string path = dir.Path("RoundTrip.uml");
    ASSERT_TRUE(data.Save(path));
    DebugLog log = QuietLog();
    const auto back = SaveData::Load(path, log);
    ASSERT_TRUE(back) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(back->fileName(), "RoundTrip");
    // Six calls to Set leave five items, since "low" was set twice. Its second value, INT_MAX, is
    // the one that must return.
    EXPECT_EQ(back->size(), 5u);
    EXPECT_EQ(back->TryGetValue<int>("low"), INT_MAX);
    EXPECT_EQ(back->TryGetValue<int>("escaped <&> key"), 7);
    EXPECT_EQ(back->TryGetValue<ShapeInfo>("shape"), data.TryGetValue<ShapeInfo>("shape"));
    EXPECT_EQ(back->TryGetValue<ShapeInfo>("empty shape"), ShapeInfo{});
    EXPECT_EQ(back->TryGetValue<CellMoldColumns>("board"), data.TryGetValue<CellMoldColumns>("board"));
    EXPECT_EQ(back->ToText(), data.ToText());
    // Shows the kept place: "low" received its last value after the other items were set, yet is
    // still written before "shape".
    EXPECT_LT(data.ToText().find("<key>low</key>"), data.ToText().find("<key>shape</key>"));
}

// XML parsers turn a bare carriage return, or one before a line feed, into a line feed, so the
// writer has to put it in a form that survives parsing. Text made only of spaces must not be
// dropped or trimmed either. Each text serves as file name and as key, beside an item whose key is
// empty.
TEST(SaveData, TextsOfSpacesAndCarriageReturnsLoadBackAsWritten) {
    for (const std::string text : {" ", " \t\n ", "\r", "a\rb", "line\r\n", " \r "}) {
        SaveData data(text);
        data.Set(text, 1);
        data.Set("", 2);
        DebugLog log = QuietLog();
        const auto back = SaveData::LoadFromText(data.ToText(), log);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->fileName(), text);
        EXPECT_EQ(back->size(), 2u);
        EXPECT_EQ(back->TryGetValue<int>(text), 1);
    }
}

// Forms another writer may produce that still mean the same values.
TEST(SaveData, ReadsWhatAPeerWriterMayProduce) {
    // The text to load and the three fields that vary between cases. The cell's y is not listed,
    // as ShapeValue fixes it at 1.
    struct Case {
        const char* what;
        std::string text;
        float x;
        bool filled;
        int index;
    };
    const std::string plain = Item("s", ShapeValue("2", "true", "1"));
    // Number and bool texts may carry spaces around them and a plus sign, and an int may have a
    // zero fraction: "1.0" reads as 1. Elements with unknown names are passed over. In the last
    // case the prefix i is bound to the instance namespace, so i:type must work as xsi:type does.
    const Case cases[] = {
        {"floats written with a point", Doc(Item("s", ShapeValue("2.0", "true", "1"))), 2, true, 1},
        {"ints written with a point", Doc(Item("s", ShapeValue("2", "true", "1.0"))), 2, true, 1},
        {"signs and spaces", Doc(Item("s", ShapeValue(" +2.5\n", " false ", "+1"))), 2.5f, false, 1},
        {"booleans as digits", Doc(Item("s", ShapeValue("2", "1", "1"))), 2, true, 1},
        {"no type list, no declaration", Doc(plain).substr(39), 2, true, 1},
        {"a byte order mark", "\xEF\xBB\xBF" + Doc(plain), 2, true, 1},
        {"Windows line ends", ReplaceOnce(Doc(plain), "\n", "\r\n"), 2, true, 1},
        {"unknown elements", ReplaceOnce(Doc(plain), "<index>", "<extra>9</extra><index>"), 2, true, 1},
        {"the instance namespace under another prefix",
         ReplaceOnce(Doc(Item("s", ReplaceOnce(ShapeValue("2", "true", "1"), "xsi:type", "i:type"))),
                     "xmlns:xsi=", "xmlns:i="),
         2, true, 1},
    };
    for (const Case& c : cases) {
        DebugLog log = QuietLog();
        const auto data = SaveData::LoadFromText(c.text, log);
        ASSERT_TRUE(data) << c.what << ": " << (log.lines().empty() ? "" : log.lines()[0]);
        const auto shape = data->TryGetValue<ShapeInfo>("s");
        ASSERT_TRUE(shape) << c.what;
        // Using at(0) makes a shape without cells throw and fail the test instead of reading past
        // the end of the list.
        EXPECT_EQ(shape->_cells.at(0).position, Vec2(c.x, 1)) << c.what;
        EXPECT_EQ(shape->filledOnBoard, c.filled) << c.what;
        EXPECT_EQ(shape->index, c.index) << c.what;
    }

    DebugLog log = QuietLog();
    // Here the schema namespace gets the prefix xs on the value element itself, and xs:int must
    // still mean an int. The prefix counts through its binding, not its spelling; q1:int in the
    // next test is refused, as nothing binds q1.
    const auto schemaPrefix =
        SaveData::LoadFromText(Doc(Item("n", R"(<value xmlns:xs="http://www.w3.org/2001/XMLSchema" xsi:type="xs:int">)"
                                             "5</value>")),
                               log);
    ASSERT_TRUE(schemaPrefix);
    EXPECT_EQ(schemaPrefix->TryGetValue<int>("n"), 5);
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Covers the refusals from the outside in: the document as XML, its root, an item's key, value and
// type, then the fields inside a value. Numbers out of range are refused rather than clamped, as
// with 99999999999 for an int and 1e999 for a float.
TEST(SaveData, RefusesWhatItCannotReadWithOneLogLine) {
    // Two cases cut this text by length. Removing 20 characters takes the 11 of the closing root
    // tag and part of the tag before it. Removing exactly 11 takes only the closing root tag,
    // which works after the renaming because both opening tags are equally long.
    const std::string good = Doc(Item("s", ShapeValue("2", "true", "1")));
    // Each fragment is the part of the log line that names the fault. Some also name the item, the
    // column and row or the cell, so the message must say where the fault lies.
    const struct {
        std::string text;
        const char* fragment;
    } cases[] = {
        {"", "not well-formed XML"},
        {good.substr(0, good.size() - 20), "not well-formed XML"},
        {good + "<SaveData/>", "more than one root element"},
        {ReplaceOnce(good, "<SaveData ", "<GameData ").substr(0, good.size() - 11) + "</GameData>",
         "root element is not <SaveData>"},
        {Doc(Item("n", "<value>5</value>")), "item \"n\": the value has no xsi:type"},
        {Doc(Item("n", R"(<value xsi:type="xsd:string">5</value>)")), "unknown value type \"xsd:string\""},
        {Doc(Item("n", R"(<value xsi:type="q1:int">5</value>)")), "unknown value type \"q1:int\""},
        {Doc(Item("n", R"(<value xsi:type="Component">5</value>)")), "unknown value type \"Component\""},
        {Doc(Item("n", R"(<value xsi:type="xsd:int">12a</value>)")), "not an int: \"12a\""},
        {Doc(Item("n", R"(<value xsi:type="xsd:int">99999999999</value>)")), "not an int"},
        {Doc(Item("n", R"(<value xsi:type="xsd:int">2.5</value>)")), "not an int"},
        {Doc(Item("s", ShapeValue("abc", "true", "1"))), "cell 0: <x> is not a number: \"abc\""},
        {Doc(Item("s", ShapeValue("1e999", "true", "1"))), "<x> is not a number"},
        {Doc(Item("s", ShapeValue("NaN", "true", "1"))), "<x> is not a number"},
        {Doc(Item("s", ShapeValue("2", "yes", "1"))), "<filledOnBoard> is not a bool"},
        {Doc(Item("s", ReplaceOnce(ShapeValue("2", "true", "1"), "<index>1</index>", ""))), "no <index>"},
        {Doc(Item("s", R"(<value xsi:type="ShapeInfo"><index>0</index></value>)")), "no <_cells>"},
        {Doc(Item("b", R"(<value xsi:type="ArrayOfArrayOfCellMoldInfo"><ArrayOfCellMoldInfo><CellMoldInfo>)"
                       R"(<position><x>0</x><y>0</y></position><value>1</value></CellMoldInfo>)"
                       R"(</ArrayOfCellMoldInfo></value>)")),
         "item \"b\": column 0, row 0: no <IsFilledByCell>"},
        {Doc("<DataContainer><value xsi:type=\"xsd:int\">1</value></DataContainer>"), "an item has no <key>"},
        {Doc("<DataContainer><key>k</key></DataContainer>"), "item \"k\" has no <value>"},
        // Far past any saved game: refused before the parser spends its memory on them.
        {Doc(Item("n", R"(<value xsi:type="xsd:int">5)" + Repeat("<a/>", 20000) + "</value>")),
         "more than 20000 elements"},
        {Doc(Item("n", R"(<value xsi:type="xsd:int">5)" + Repeat("<a>", 40) + Repeat("</a>", 40) + "</value>")),
         "nested more than 32 deep"},
    };
    for (const auto& c : cases) {
        DebugLog log = QuietLog();
        EXPECT_FALSE(SaveData::LoadFromText(c.text, log)) << c.fragment;
        // Exactly one line means that a fault found deep inside a value is not reported again by
        // the steps around it.
        ASSERT_EQ(log.lines().size(), 1u) << c.fragment;
        // A result of 0 from rfind with start 0 means that the line begins with this text; a match
        // further in does not count.
        EXPECT_EQ(log.lines()[0].rfind("SaveData: cannot load the save text: ", 0), 0u) << log.lines()[0];
        EXPECT_TRUE(log.Contains(c.fragment)) << log.lines()[0];
    }
}

// When loading from a file, the quoted path stands in the message where loading from text says
// "the save text". The file name is acceptable and the file exists, so unlike the quiet refusals
// of Load this one must be logged.
TEST(SaveData, AFaultyFileIsLoggedWithItsPath) {
    ScratchDir dir;
    DebugLog log = QuietLog();
    const std::string path = dir.Write("broken.uml", "<SaveData><serializedData>");
    EXPECT_FALSE(SaveData::Load(path, log));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("\"" + path + "\": not well-formed XML"));
}

}  // namespace
}  // namespace zubo
