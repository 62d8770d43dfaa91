/*
 * Supplies an old-format saved game as text, a helper that changes one place in it, and a
 * temporary folder to write it to. A test can parse the text as it is, spoil it with ReplaceOnce
 * first, or put it on disk through ScratchDir and load it by path. Expected values in the tests,
 * such as the score 1234 and the board of 3 by 2, are read off this text, so the two must change
 * together. The helpers report through or ask GoogleTest, so they belong inside a running test.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace zubo::testing_fixture {

// An old saved game typed from the file layout (cells and slots one to a line; the writer indents them).
// The items are out of tray order on purpose: shape one sits in tray 1, shape two in tray 0.
// The board is 3 columns of 2 rows.
inline constexpr std::string_view kLegacySaveText = R"(<?xml version="1.0" encoding="utf-8"?>
<SaveData xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <fileName>ZUBOGAMEDATA</fileName>
  <serializedTypes>
    <string>ShapeInfo, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null</string>
    <string>System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[CellMoldInfo, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]], mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]], mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089</string>
  </serializedTypes>
  <serializedData>
    <DataContainer>
      <key>zubo_current_score</key>
      <value xsi:type="xsd:int">1234</value>
    </DataContainer>
    <DataContainer>
      <key>zubo_shape_one</key>
      <value xsi:type="ShapeInfo">
        <_cells>
          <CellInfo><position><x>-0.5</x><y>0.5</y></position><value>3</value></CellInfo>
          <CellInfo><position><x>0.5</x><y>0.5</y></position><value>0</value></CellInfo>
        </_cells>
        <filledOnBoard>false</filledOnBoard>
        <index>1</index>
        <rotationAngle>90</rotationAngle>
      </value>
    </DataContainer>
    <DataContainer>
      <key>zubo_shape_two</key>
      <value xsi:type="ShapeInfo">
        <_cells>
          <CellInfo><position><x>0</x><y>0</y></position><value>6</value></CellInfo>
        </_cells>
        <filledOnBoard>true</filledOnBoard>
        <index>0</index>
        <rotationAngle>0</rotationAngle>
      </value>
    </DataContainer>
    <DataContainer>
      <key>zubo_shape_three</key>
      <value xsi:type="ShapeInfo">
        <_cells>
          <CellInfo><position><x>0</x><y>0</y></position><value>1</value></CellInfo>
          <CellInfo><position><x>0</x><y>1</y></position><value>2</value></CellInfo>
          <CellInfo><position><x>1</x><y>1</y></position><value>5</value></CellInfo>
        </_cells>
        <filledOnBoard>false</filledOnBoard>
        <index>2</index>
        <rotationAngle>270</rotationAngle>
      </value>
    </DataContainer>
    <DataContainer>
      <key>zubo_cellsmold</key>
      <value xsi:type="ArrayOfArrayOfCellMoldInfo">
        <ArrayOfCellMoldInfo>
          <CellMoldInfo><IsFilledByCell>false</IsFilledByCell><position><x>0</x><y>0</y></position><value>0</value></CellMoldInfo>
          <CellMoldInfo><IsFilledByCell>true</IsFilledByCell><position><x>0</x><y>1</y></position><value>4</value></CellMoldInfo>
        </ArrayOfCellMoldInfo>
        <ArrayOfCellMoldInfo>
          <CellMoldInfo><IsFilledByCell>true</IsFilledByCell><position><x>1</x><y>0</y></position><value>2</value></CellMoldInfo>
          <CellMoldInfo><IsFilledByCell>false</IsFilledByCell><position><x>1</x><y>1</y></position><value>0</value></CellMoldInfo>
        </ArrayOfCellMoldInfo>
        <ArrayOfCellMoldInfo>
          <CellMoldInfo><IsFilledByCell>false</IsFilledByCell><position><x>2</x><y>0</y></position><value>0</value></CellMoldInfo>
          <CellMoldInfo><IsFilledByCell>true</IsFilledByCell><position><x>2</x><y>1</y></position><value>6</value></CellMoldInfo>
        </ArrayOfCellMoldInfo>
      </value>
    </DataContainer>
  </serializedData>
</SaveData>)";

// `text` with its one occurrence of `from` turned into `to`; a fixture edit that misses is a broken test.
inline std::string ReplaceOnce(std::string_view text, std::string_view from, std::string_view to) {
    // Works on a copy, so the shared constant stays as it is for the next edit.
    std::string s(text);
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << "not in the text: " << from;
    // EXPECT does not leave the function, and replace would throw on npos, so the text goes back
    // unedited with the failure already recorded.
    if (at == std::string::npos) return s;
    // The second search starts one character on, so overlapping matches count too: "aa" in "aaa"
    // is found at 0 and again at 1.
    EXPECT_EQ(s.find(from, at + 1), std::string::npos) << "more than once in the text: " << from;
    return s.replace(at, from.size(), to);
}

// A folder of its own for one test, removed with everything in it at the end.
class ScratchDir {
public:
    // The name joins suite, test and process id, so tests running in parallel processes do not
    // share a folder. Two objects in the same test would get the same path, and the first to go
    // would remove it for both, so make one per test.
    ScratchDir() {
        // This is null when no test is running, so a ScratchDir cannot be a global or static built
        // before the tests start.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() / ("zubo-" + std::string(info->test_suite_name()) + "-" +
                                                          info->name() + "-" + std::to_string(::getpid()));
        // A folder that already exists is not an error here.
        std::filesystem::create_directories(path_);
    }
    // The error_code form does not throw on a file system error; an exception leaving a destructor
    // would end the whole test program.
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would own the same folder and delete it while the other still used it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Binary mode keeps the bytes as given. The temporary stream is closed at the end of its
    // statement, so the file can be read as soon as the path is returned. A file of the same name
    // is overwritten.
    std::string Write(const std::string& name, std::string_view text) const {
        const std::string p = (path_ / name).string();
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    // Creates nothing, which is what a test of a missing file needs.
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace zubo::testing_fixture
