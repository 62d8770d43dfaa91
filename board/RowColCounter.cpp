#include "board/RowColCounter.h"

#include "board/Board.h"
#include "board/SumLabels.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/SpriteMask.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "resources/PictureBank.h"

#include <charconv>
#include <string>

namespace zubo {

namespace {

constexpr const char* kTextChild = "Text";
constexpr const char* kRedChild = "RedBG";
// How far the number travels out of and into the label while it rolls.
constexpr float kRollTravel = 0.7f;
// Font sizes of one digit and of two: an em of 0.9 or 0.7 units keeps either clear of the plate's rim.
constexpr int kOneDigitSize = 9;
constexpr int kTwoDigitSize = 7;
// The plate's disc stands a little above the picture's middle, and digits sit below the middle of
// their line: the number is lifted by both, so it stands in the middle of the disc.
constexpr float kDiscLift = 0.032f;
constexpr float kDigitDropPerEm = 0.062f;
// The number stands in front of both plates; its sorting order is the one the plate's mask acts on.
constexpr float kTextZ = -0.1f;
constexpr int kNumberOrder = 3;

// Where the number rests, for its size.
float RestHeight(const TextMesh& mesh) {
    return kDiscLift + kDigitDropPerEm * static_cast<float>(mesh.fontSize()) * 0.1f;
}

// The number leaves toward one side, is swapped halfway, and comes back in from the other side.
AnimationClip RollClip(const char* name, float direction, Ref<RowColCounter> counter) {
    const float half = RowColCounter::kRollSeconds * 0.5f;
    AnimationClip clip(name, RowColCounter::kRollSeconds, false, [direction, half](GameObject& label, float t) {
        GameObject* text = label.FindChild(kTextChild);
        const TextMesh* mesh = text ? text->GetComponent<TextMesh>() : nullptr;
        if (mesh == nullptr) return;
        const float y =
            t < half ? direction * kRollTravel * (t / half) : -direction * kRollTravel * (1.0f - (t - half) / half);
        Vec3 p = text->transform().localPosition();
        text->transform().SetLocalPosition({p.x, RestHeight(*mesh) + y, p.z});
    });
    clip.AddEvent(half, [counter] {
        if (RowColCounter* c = counter.get()) c->UpdateText();
    });
    return clip;
}

void BuildLabel(GameObject& root, const char* rollUp, const char* rollDown) {
    Resources& resources = root.engine().resources();
    // The plate, the red plate over it when the line is touched, and the number in front of both.
    GameObject& plate = root.engine().CreateObject("Plate", &root);
    plate.transform().SetLocalPosition({0, 0, 0.05f});
    auto& plateRenderer = plate.AddComponent<SpriteRenderer>();
    plateRenderer.SetSprite(resources.FindSprite(PictureBank::kCounterPath));
    plateRenderer.SetSortingOrder(1);
    // A rolling number shows only on the plate: the plate's disc masks the labels' numbers alone.
    const bool masked = plateRenderer.sprite() != nullptr;
    if (masked) {
        auto& window = plate.AddComponent<SpriteMask>();
        window.SetSprite(plateRenderer.sprite());
        window.SetCustomRangeActive(true);
        window.SetBackSortingOrder(kNumberOrder - 1);
        window.SetFrontSortingOrder(kNumberOrder);
    }
    GameObject& red = root.engine().CreateObject(kRedChild, &root);
    auto& redRenderer = red.AddComponent<SpriteRenderer>();
    redRenderer.SetSprite(resources.FindSprite(PictureBank::kCounterRedPath));
    redRenderer.SetSortingOrder(2);
    redRenderer.SetColor(RowColCounter::kRedHidden);
    GameObject& text = root.engine().CreateObject(kTextChild, &root);
    auto& mesh = text.AddComponent<TextMesh>();
    mesh.SetSortingOrder(kNumberOrder);
    if (masked) mesh.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    mesh.SetAnchor(TextAnchor::MiddleCenter);
    mesh.SetAlignment(TextAlignment::Center);
    auto& counter = root.AddComponent<RowColCounter>();
    counter.textNumber = &mesh;
    counter.RedBG = &redRenderer;
    counter.SetText(0);
    auto& animation = root.AddComponent<Animation>();
    animation.AddClip(RollClip(rollUp, 1.0f, &counter));
    animation.AddClip(RollClip(rollDown, -1.0f, &counter));
}

}  // namespace

void RowColCounter::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kRowTemplatePath, [](GameObject& root) { BuildLabel(root, kRowRollUp, kRowRollDown); });
    resources.RegisterTemplate(kColumnTemplatePath,
                               [](GameObject& root) { BuildLabel(root, kColumnRollUp, kColumnRollDown); });
}

bool RowColCounter::FindLine(bool& isRow, int& index) const {
    const Board* b = board.get();
    return b != nullptr && b->labels().FindLine(*this, isRow, index);
}

void RowColCounter::UpdateText() {
    bool isRow = false;
    int index = 0;
    if (!FindLine(isRow, index)) return;
    SetText(board->labels().LineValue(isRow, index));
}

void RowColCounter::SetText(int n) {
    TextMesh* text = textNumber.get();
    if (text == nullptr) {
        engine().log().Log("RowColCounter " + gameObject().name() + " has no text to show " + std::to_string(n));
        return;
    }
    std::string shown = std::to_string(n);
    text->SetFontSize(shown.size() > 1 ? kTwoDigitSize : kOneDigitSize);
    text->SetText(std::move(shown));
    // A rolling number is placed by its clip, which ends at the resting place of its new size.
    if (const Animation* roll = gameObject().GetComponent<Animation>(); roll == nullptr || !roll->isPlaying())
        text->transform().SetLocalPosition({0, RestHeight(*text), kTextZ});
}

bool RowColCounter::ShownNumber(int& out) const {
    const TextMesh* text = textNumber.get();
    if (text == nullptr) return false;
    const std::string& s = text->text();
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && !s.empty();
}

bool RowColCounter::redShown() const {
    const SpriteRenderer* red = RedBG.get();
    return red != nullptr && red->color().a > 0.0f;
}

void RowColCounter::ShowRed() {
    bool isRow = false;
    int index = 0;
    if (!FindLine(isRow, index)) return;
    const int previewed = board->labels().LinePreviewSum(isRow, index);
    if (previewed != 0)
        if (SpriteRenderer* red = RedBG.get()) red->SetColor(Color::White());
}

void RowColCounter::HideRed() {
    if (SpriteRenderer* red = RedBG.get()) red->SetColor(kRedHidden);
}

void RowColCounter::HideAllRed() {
    engine().log().Log("HideAllRed");
    Board* b = board.get();
    if (b && b->labels().ShapeHeld()) {
        engine().log().Log("HideAllRed_");
        return;
    }
    if (b) b->labels().ShowRedBGOfPreviewedCounters();
    HideAllRed1();
}

void RowColCounter::HideAllRed1() {
    engine().log().Log("HideAllRed1");
    Invoke("WaitForHideAllRed", 0.1f, [this] { WaitForHideAllRed(); });
}

void RowColCounter::WaitForHideAllRed() {
    if (Board* b = board.get()) b->labels().HideRedBGOfAllCounter();
}

}  // namespace zubo
