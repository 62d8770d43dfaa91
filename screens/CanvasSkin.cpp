/*
 * Builds a two by two grid of skin cards and keeps the choice, the marks and the buttons in step.
 * The card index ties everything together: buttons[k], txtNames[k] and the pair marks[2k],
 * marks[2k + 1] belong to card k, which stands for skin number k + 1. Start marks the stored
 * choice, and a press passes the new number to SkinManager before SetSelected moves the marks.
 * Closing goes through HidePanelMain, whether or not the OK button asked for it.
 */
#include "screens/CanvasSkin.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "services/PlayerPrefsKey.h"
#include "services/SkinManager.h"

#include <array>

namespace zubo {

namespace {

constexpr Vec2 kBoxSize{520, 760};
constexpr Vec2 kCardSize{220, 250};
constexpr float kCellSide = 74.0f;
constexpr Color kFrame{0.98f, 0.72f, 0.2f, 1.0f};
constexpr Color kCheckBase{0.36f, 0.72f, 0.36f, 1.0f};
// Text keys in card order. The array is sized by kSkinCount, so raising that count without adding
// a key leaves a null entry at the end.
constexpr const char* kNameKeys[CanvasSkin::kSkinCount] = {"zubo_skin_wooden", "zubo_skin_color", "zubo_skin_pattern",
                                                           "zubo_skin_leather"};
// The cells each card shows, a 2 x 2 piece of the board.
constexpr std::array<int, 4> kCardValues{4, 6, 1, 3};

// Gives (-120, 150), (120, 150), (-120, -130) and (120, -130) for indices 0 to 3. A fifth card
// would land exactly on the third, since index 4 is even and not below 2.
Vec2 CardPosition(int index) { return {index % 2 == 0 ? -120.0f : 120.0f, index < 2 ? 150.0f : -130.0f}; }

// A skin's card: its cells on the board's slots, the name under them, and the mark of the skin in use.
void Card(PanelBuilder& build, GameObject& box, CanvasSkin& panel, int index) {
    const Vec2 at = CardPosition(index);
    // Made before the button so that it lies behind it; being 14 larger in both directions, it
    // shows as a rim of about 7 on each side.
    Image& frame = build.Picture(box, "Frame" + std::to_string(index + 1), PanelPictures::kInset,
                                 kCardSize + Vec2{14, 14}, at, kFrame);
    frame.SetType(Image::Type::Sliced);
    Button& button = build.PillButton(box, CanvasSkin::SelectOperation(index), PanelPictures::kInset, "", kCardSize, at,
                                      [&panel, index] { panel.ButtonSelectSkin(index); });
    GameObject& card = button.gameObject();
    for (std::size_t k = 0; k < kCardValues.size(); ++k) {
        // Cells run left to right, top row first: (-37, 63), (37, 63), (-37, -11), (37, -11). The
        // extra 26 lifts the block to leave room for the name at -94.
        const Vec2 cell{(k % 2 == 0 ? -0.5f : 0.5f) * kCellSide, (k < 2 ? 0.5f : -0.5f) * kCellSide + 26};
        build.Picture(card, "Slot" + std::to_string(k), PictureBank::kEmptySlotPath, {kCellSide, kCellSide}, cell);
        const std::string path = SkinManager::CellSpritePath(index + 1, kCardValues[k]);
        build.Picture(card, "Cell" + std::to_string(k), path, {kCellSide - 4, kCellSide - 4}, cell);
    }
    panel.txtNames.push_back(&build.Label(card, "Name", "", 28, {200, 40}, {0, -94}));
    // A child of the box rather than of the card, so its place is counted from the card's centre.
    // For card 0 that is (-28, 258), near the top right corner.
    GameObject& check = build
                            .Picture(box, "Check" + std::to_string(index + 1), PanelPictures::kButtonRound, {52, 52},
                                     at + Vec2{92, 108}, kCheckBase)
                            .gameObject();
    build.Picture(check, "Icon", PanelPictures::kIconCheck, {34, 34}, {0, 0});
    panel.buttons.push_back(&button);
    // The frame behind the card, the check mark over it.
    panel.marks.push_back(&frame.gameObject());
    // SetSelected relies on exactly two entries per card, pushed together; a third mark would
    // shift the pairs of the cards after it.
    panel.marks.push_back(&check);
}

}  // namespace

std::string CanvasSkin::SelectOperation(int index) { return "ButtonSelectSkin" + std::to_string(index + 1); }

void CanvasSkin::RegisterTemplate(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasSkin& panel = root.AddComponent<CanvasSkin>();
        PanelBuilder build(root);
        GameObject& main = build.Frame(panel, kBoxSize);
        GameObject& box = build.Box(main, "Box", kBoxSize, {0, 0}).gameObject();
        build.Ribbon(box, PanelServices::Text("zubo_skin_title"), 360);
        // Card appends to the panel's lists, so the cards must be built in index order for
        // positions and skin numbers to agree.
        for (int index = 0; index < kSkinCount; ++index) Card(build, box, panel, index);
        build.PillButton(box, "ButtonOk", PanelPictures::kButtonGreen, PanelServices::Text("zubo_setting_ok"),
                         {260, 84}, {0, -308}, [&panel] { panel.ButtonOk(); });
    });
}

void CanvasSkin::Start() {
    CanvasGame::Start();
    SetUpButtonSelect();
    SetUpSkinName();
    PanelServices::Whoosh();
}

// The stored number counts from 1 and the lists from 0. With nothing stored the default 1 selects
// card 0; a stored 3 selects card 2, which disables buttons[2] and shows marks[4] and marks[5].
void CanvasSkin::SetUpButtonSelect() {
    engine().log().Log("SetUpButtonSelect");
    // What the player chose last; a stored number that is no skin marks none, so any can be chosen.
    SetSelected(engine().preferences().GetInt(PlayerPrefsKey::KEY_SKIN_NUMBER, 1) - 1);
}

// Updates all cards, not just the chosen one, so the previous choice loses its marks and can be
// pressed again.
void CanvasSkin::SetSelected(int index) {
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        const bool current = static_cast<int>(k) == index;
        if (Button* button = buttons[k].get()) button->interactable = !current;
        for (std::size_t m = 2 * k; m < 2 * k + 2 && m < marks.size(); ++m)
            if (GameObject* mark = marks[m].get()) mark->SetActive(current);
    }
}

void CanvasSkin::SetUpSkinName() {
    for (std::size_t k = 0; k < txtNames.size() && k < std::size(kNameKeys); ++k)
        if (Text* text = txtNames[k].get()) text->SetText(PanelServices::Text(kNameKeys[k]));
}

void CanvasSkin::ButtonSelectSkin(int index) {
    SkinManager* skins = SkinManager::instance.get();
    // Without a skin store nothing is changed, so the marks go on showing the earlier choice.
    if (skins == nullptr) {
        engine().log().Log("No skin store: skin " + std::to_string(index + 1) + " not chosen");
        return;
    }
    skins->SetSkin(index + 1);
    SetSelected(index);
    PanelServices::Click();
    // The name is asked for after SetSkin, so the event reports the skin just chosen.
    PanelServices::Event(engine(), "button_select_skin_" + SkinManager::SkinEventName(skins->GetCurrentSkinName()));
}

// Uses its own flag beside hiding_: this one stops a repeated OK press from clicking again, while
// hiding_ also covers a close that did not come through this button.
void CanvasSkin::ButtonOk() {
    if (isPressedBackButton) return;
    isPressedBackButton = true;
    PanelServices::Click();
    HidePanelMain();
}

void CanvasSkin::HidePanelMain() {
    // The overlay and the OK button may both ask; the panel slides out once.
    if (hiding_) return;
    hiding_ = true;
    CanvasGame::HidePanelMain();
    PanelServices::Whoosh();
}

}  // namespace zubo
