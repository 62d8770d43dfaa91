#pragma once

#include "board/BoardInfoNew.h"
#include "shapes/ShapeInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace zubo {

// The stored text of a saved game's records: compact JSON, fields in declaration order.
// Readers take numbers written either way (5 or 5.0) and refuse anything of the wrong shape.
class SavedGameCodec {
public:
    static std::string ShapeToJson(const ShapeInfo& shape);
    static std::string BoardToJson(const BoardInfoNew& board);
    static std::optional<ShapeInfo> ShapeFromJson(std::string_view text);
    static std::optional<BoardInfoNew> BoardFromJson(std::string_view text);
};

}  // namespace zubo
