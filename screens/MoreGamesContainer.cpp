/*
 * Lays out a row of square more-games buttons, fills them and decides whether the area around them
 * shows at all. Build makes the objects and stores each button in order; Start then calls
 * FetchData, which pairs list entry i with button i. ShouldShow is static and needs no built row:
 * it looks at the network state, the length of the remote list and the number of cached pictures.
 */
#include "screens/MoreGamesContainer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIRect.h"
#include "screens/ButtonMoreGames.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/MoreGamesImageCache.h"
#include "services/NetWorkState.h"

#include <algorithm>

namespace zubo {

namespace {

// One button for each cache slot, so a button's index in the row also serves as its index in the
// cache.
constexpr int kButtons = MoreGamesImageCache::kSlots;

}  // namespace

MoreGamesContainer& MoreGamesContainer::Build(GameObject& parent, Vec2 size, Vec2 position) {
    Engine& engine = parent.engine();
    GameObject& row = engine.CreateObject("MoreGamesContainer", &parent);
    UIRect& rect = row.AddComponent<UIRect>();
    rect.size = size;
    rect.SetAnchoredPosition(position);
    rect.raycastTarget = false;
    MoreGamesContainer& container = row.AddComponent<MoreGamesContainer>();
    // Square buttons at most as tall as the row, spread evenly over its width with some room between.
    constexpr float kRoom = 0.12f;
    // A row of 560 x 100 with four buttons could fit sides of 125, so the height decides: side
    // 100, gap 40.
    const float side = std::min(size.y, size.x / (static_cast<float>(kButtons) * (1 + kRoom)));
    const float gap = (size.x - side * kButtons) / static_cast<float>(kButtons);
    for (int i = 0; i < kButtons; ++i) {
        // Half a gap is left at each end. In the 560 wide row the centres fall at -210, -70, 70
        // and 210.
        const float x = -size.x / 2 + gap / 2 + side / 2 + static_cast<float>(i) * (side + gap);
        ButtonMoreGames& button =
            ButtonMoreGames::Build(row, "ButtonMoreGames" + std::to_string(i), {side, side}, {x, 0});
        container.buttons.emplace_back(button);
    }
    return container;
}

bool MoreGamesContainer::ShouldShow(Engine& engine) { return ShouldShow(engine, "_"); }

bool MoreGamesContainer::ShouldShow(Engine& engine, std::string_view logPrefix) {
    DebugLog& log = engine.log();
    const auto line = [&](const char* text) { log.Log(std::string(logPrefix) + text); };
    const auto fourCached = [&] {
        return MoreGamesImageCache(engine.files(), log).CountCached() == MoreGamesImageCache::kSlots;
    };
    if (!NetWorkState::IsOnline()) {
        line("Offline");
        if (!fourCached()) {
            line("Offline without image");
            return false;
        }
        line("Offline with 4 image");
        return true;
    }
    line("Online");
    // Only a list of exactly this length counts; a shorter or longer one falls through to the
    // cached pictures.
    if (FirebaseRemoteConfig::moreGamesData.size() == static_cast<std::size_t>(kButtons)) {
        line("Online with 4 image from firebase");
        return true;
    }
    line("Online with image from resource");
    return fourCached();
}

void MoreGamesContainer::Start() { FetchData(); }

void MoreGamesContainer::FetchData() {
    const std::vector<std::string>& entries = FirebaseRemoteConfig::moreGamesData;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Null both for an entry beyond the last button and for a button whose reference is empty.
        ButtonMoreGames* button = i < buttons.size() ? buttons[i].get() : nullptr;
        if (button == nullptr) {
            engine().log().Log("More games entry " + std::to_string(i) + " has no button, skipped");
            continue;
        }
        button->LoadData(entries[i], static_cast<int>(i));
    }
    // A position the list has no entry for still shows what was cached for it; it has no game to open.
    for (std::size_t i = entries.size(); i < buttons.size(); ++i)
        if (ButtonMoreGames* button = buttons[i].get()) button->ShowCached(static_cast<int>(i));
}

}  // namespace zubo
