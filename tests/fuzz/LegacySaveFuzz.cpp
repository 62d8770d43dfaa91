// The keyed XML save of older versions: a file that loads writes out as text that loads to the same items,
// and an old game read from it meets the rules of a stored game.
#include "platform/DebugLog.h"
#include "session/LegacyGameState.h"
#include "session/SaveData.h"
#include "session/SavedGameValidator.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zubo {
namespace {

void CheckOldGame(const SaveData& data, DebugLog& log) {
    const auto game = LegacyGameState::Read(data, log);
    if (!game) return;
    std::string why;
    FuzzCheck(SavedGameValidator::ValidBoard(game->listOfCellMold, &why), "an old game's board is valid");
    FuzzCheck(SavedGameValidator::ValidTrio(game->shapes, &why), "an old game's shapes are a trio");
    for (std::size_t i = 0; i < game->shapes.size(); ++i) {
        FuzzCheck(SavedGameValidator::ValidShape(game->shapes[i], &why), "an old game's shapes are valid");
        FuzzCheck(game->shapes[i].index == static_cast<int>(i), "an old game's shape sits in its own tray");
    }
    FuzzCheck(game->boardSize.x == static_cast<float>(game->listOfCellMold.size()), "the size counts the columns");
}

}  // namespace
}  // namespace zubo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zubo;
    DebugLog log;
    log.SetEcho(false);
    const auto loaded = SaveData::LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size), log);
    if (!loaded) return 0;

    const std::string text = loaded->ToText();
    const auto again = SaveData::LoadFromText(text, log);
    FuzzCheck(again.has_value(), "a written save loads");
    FuzzCheck(again->size() == loaded->size(), "a written save holds as many items");
    FuzzCheck(again->fileName() == loaded->fileName(), "a written save keeps its file name");
    FuzzCheck(again->ToText() == text, "a written save loads to the same items");

    CheckOldGame(*loaded, log);
    return 0;
}
