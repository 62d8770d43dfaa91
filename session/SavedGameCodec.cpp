/*
 * Turns shapes and boards into compact JSON text and back. The writers build the tree field by
 * field; the readers first pass the text through Parse, which applies the size bounds and requires
 * an object at the top, and then fetch each field with a helper that checks its type. One missing
 * or mistyped field makes the whole record none, without a reason. Game limits, such as the range
 * of a cell value, are not tested here; SavedGameValidator has those checks.
 */
#include "session/SavedGameCodec.h"

#include "platform/JsonBounds.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zubo {

namespace {

using Json = nlohmann::ordered_json;

// A board of 25 slots is about 2 kB and four levels deep; a text far past that is damaged.
constexpr JsonBounds kBounds{.maxBytes = 64u << 10, .maxDepth = 8, .maxElements = 4096};

// Widening to double is exact, so the value casts back to the same float: 0.1f is written as
// 0.10000000149011612 and reads back as 0.1f.
Json VecToJson(Vec2 v) {
    Json j = Json::object();
    j["x"] = static_cast<double>(v.x);
    j["y"] = static_cast<double>(v.y);
    return j;
}

// A number a float holds: one beyond its range would be infinite, which JSON cannot write back.
bool FitsFloat(double d) {
    // The largest float is written as 3.4028235e+38, a little above it, yet still rounds back down to it.
    const double largest = std::numeric_limits<float>::max() * (1.0 + std::numeric_limits<float>::epsilon() / 4);
    // A quarter of epsilon above the largest float is just short of half a step between floats at
    // that size, so a number under the limit still rounds to the largest float. 3.5e38 lies beyond
    // it and is refused.
    return std::isfinite(d) && std::fabs(d) < largest;
}

std::optional<float> ReadFloat(const Json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    const double d = it->get<double>();
    if (!FitsFloat(d)) return std::nullopt;
    // The largest float's text reads a hair above it: clamped, the conversion stays in range.
    const double largest = static_cast<double>(std::numeric_limits<float>::max());
    return static_cast<float>(std::clamp(d, -largest, largest));
}

std::optional<int> ReadInt(const Json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    const double d = it->get<double>();
    // Reading through double accepts 5 and 5.0 alike, and a double holds each int exactly. 5.5 and
    // 2147483648 are refused before the cast, which is undefined for values out of range.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

std::optional<bool> ReadBool(const Json& j, const char* key) {
    const auto it = j.find(key);
    // Numbers are not taken as booleans, so 0 or 1 here gives none.
    if (it == j.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

std::optional<Vec2> ReadVec(const Json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return std::nullopt;
    const auto x = ReadFloat(*it, "x");
    const auto y = ReadFloat(*it, "y");
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

std::optional<Json> Parse(std::string_view text) {
    // Applied to the raw text, before the parser builds anything from it.
    if (!kBounds.Admit(text, nullptr)) return std::nullopt;
    // With exceptions off, malformed text comes back as a discarded value, which the next line
    // turns into none.
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

}  // namespace

std::string SavedGameCodec::ShapeToJson(const ShapeInfo& shape) {
    Json cells = Json::array();
    for (const CellInfo& c : shape._cells) {
        Json cell = Json::object();
        cell["position"] = VecToJson(c.position);
        cell["value"] = c.value;
        cells.push_back(std::move(cell));
    }
    // ordered_json keeps keys in the order they are added, so the order of these assignments is
    // the order of the fields in the text.
    Json j = Json::object();
    j["_cells"] = std::move(cells);
    j["filledOnBoard"] = shape.filledOnBoard;
    j["index"] = shape.index;
    j["rotationAngle"] = shape.rotationAngle;
    return j.dump();
}

std::string SavedGameCodec::BoardToJson(const BoardInfoNew& board) {
    Json slots = Json::array();
    for (const CellMoldInfo& s : board._cellInfo1DList) {
        Json slot = Json::object();
        slot["IsFilledByCell"] = s.IsFilledByCell;
        slot["position"] = VecToJson(s.position);
        slot["value"] = s.value;
        slots.push_back(std::move(slot));
    }
    Json j = Json::object();
    // The size is a pair of floats, so a side of 5 is written as 5.0.
    j["boardSize"] = VecToJson(board.boardSize);
    j["_cellInfo1DList"] = std::move(slots);
    return j.dump();
}

std::optional<ShapeInfo> SavedGameCodec::ShapeFromJson(std::string_view text) {
    const auto j = Parse(text);
    if (!j) return std::nullopt;
    const auto cells = j->find("_cells");
    if (cells == j->end() || !cells->is_array()) return std::nullopt;
    ShapeInfo shape;
    // An empty list is accepted and gives a shape without cells, which
    // SavedGameValidator::ValidShape refuses.
    for (const Json& c : *cells) {
        if (!c.is_object()) return std::nullopt;
        const auto position = ReadVec(c, "position");
        const auto value = ReadInt(c, "value");
        if (!position || !value) return std::nullopt;
        shape._cells.emplace_back(*position, *value);
    }
    const auto filled = ReadBool(*j, "filledOnBoard");
    const auto index = ReadInt(*j, "index");
    const auto angle = ReadInt(*j, "rotationAngle");
    if (!filled || !index || !angle) return std::nullopt;
    shape.filledOnBoard = *filled;
    shape.index = *index;
    shape.rotationAngle = *angle;
    return shape;
}

std::optional<BoardInfoNew> SavedGameCodec::BoardFromJson(std::string_view text) {
    const auto j = Parse(text);
    if (!j) return std::nullopt;
    const auto size = ReadVec(*j, "boardSize");
    const auto slots = j->find("_cellInfo1DList");
    if (!size || slots == j->end() || !slots->is_array()) return std::nullopt;
    BoardInfoNew board;
    board.boardSize = *size;
    // Slots keep the order of the text. Their number is not compared with boardSize here;
    // SavedGameValidator::ValidBoardInfo does that.
    for (const Json& s : *slots) {
        if (!s.is_object()) return std::nullopt;
        const auto filled = ReadBool(s, "IsFilledByCell");
        const auto position = ReadVec(s, "position");
        const auto value = ReadInt(s, "value");
        if (!filled || !position || !value) return std::nullopt;
        board._cellInfo1DList.emplace_back(*filled, *position, *value);
    }
    return board;
}

}  // namespace zubo
