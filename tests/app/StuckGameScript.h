#pragma once

#include "board/BoardInfoNew.h"
#include "session/SavedGameCodec.h"
#include "shapes/ShapeInfo.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace zubo::testing {

// A script's stored game that ends as it starts: ones everywhere but the top-left slot, so a
// single 6 would still clear column 0, and three pairs waiting that fit nowhere. Without `hats`
// the store keeps its own count.
inline nlohmann::ordered_json StuckGame(std::optional<int> hats) {
    BoardInfoNew board;
    board.boardSize = {5, 5};
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const bool free = x == 0 && y == 0;
            board._cellInfo1DList.push_back(CellMoldInfo(!free, {float(x), float(y)}, free ? 0 : 1));
        }
    nlohmann::ordered_json script;
    script["prefs"]["KEY_USED_NEW_SAVE_DATA_SYSTEM"] = 1;
    script["prefs"]["KEY_CURRENT_SCORE"] = 40;
    if (hats) script["prefs"]["zubo_magichat_quantity"] = *hats;
    script["prefs"]["KEY_BOARD_INFO"] = SavedGameCodec::BoardToJson(board);
    for (int k = 0; k < 3; ++k) {
        ShapeInfo pair;
        pair.SetShapeInfo({CellInfo({0, 0}, 2), CellInfo({0, 1}, 3)}, false, k, 90);
        script["prefs"]["KEY_SHAPE_INFO_" + std::to_string(k + 1)] = SavedGameCodec::ShapeToJson(pair);
    }
    return script;
}

}  // namespace zubo::testing
