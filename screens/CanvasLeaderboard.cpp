/*
 * Builds and fills the panel that shows the player's best scores and the ladder of medals. The
 * template creates the widgets with placeholder texts and keeps references to them; Start then
 * writes the scores and FillLadder goes over the rows, where a row's index is its medal number.
 * Both read the saved scores of the two modes, and the better one decides the medal and the marked
 * row. OK and the back key share one way out.
 */
#include "screens/CanvasLeaderboard.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "screens/RankPanelParts.h"
#include "services/PlayerPrefsKey.h"
#include "services/RankLadder.h"

#include <algorithm>
#include <string>

namespace zubo {

namespace {

constexpr Vec2 kBoxSize{500, 820};
// The distance from one row to the next. The row picture is 4 units lower than this, which leaves
// a small gap between neighbours.
constexpr float kRowHeight = 58.0f;
constexpr float kTopRow = 130.0f;
constexpr float kMedal = 50.0f;
constexpr Color kMarkTint{1.0f, 0.84f, 0.38f, 1.0f};
// Alpha 0 makes the row's background invisible; only the player's own row is given the visible
// tint.
constexpr Color kRowTint{1.0f, 1.0f, 1.0f, 0.0f};

// Returns the label for the number, not the box, since that is the part Start has to write later.
Text& BestBox(PanelBuilder& build, GameObject& content, const char* name, const char* caption, float x) {
    Image& well = build.Picture(content, name, PanelPictures::kInset, {215, 100}, {x, 268});
    well.SetType(Image::Type::Sliced);
    build.Label(well.gameObject(), "Caption", PanelServices::Text(caption), 19, {205, 30}, {0, 26},
                RankPanelParts::kSoftInk);
    Text& value = build.Label(well.gameObject(), "Value", "0", 40, {200, 50}, {0, -14});
    value.SetBold(true);
    return value;
}

// The ladder from the best medal at the top down to the first.
void BuildLadder(PanelBuilder& build, GameObject& content, CanvasLeaderboard& panel) {
    // Sized once before the loop, because the loop takes references into the vector and growing it
    // there would leave them dangling.
    panel.rows.resize(PictureBank::kMedals);
    for (int k = PictureBank::kMedals - 1; k >= 0; --k) {
        // The highest medal stands at 130 and each lower one 58 further down: 130, 72, 14 and so
        // on, while k still names the medal.
        const float y = kTopRow - static_cast<float>(PictureBank::kMedals - 1 - k) * kRowHeight;
        Image& mark = build.Picture(content, "Rank" + std::to_string(k), PanelPictures::kInset, {440, kRowHeight - 4},
                                    {0, y}, kRowTint);
        mark.SetType(Image::Type::Sliced);
        GameObject& row = mark.gameObject();
        CanvasLeaderboard::Row& entry = panel.rows[static_cast<std::size_t>(k)];
        entry.mark = &mark;
        entry.medal = &build.Picture(row, "Medal", PictureBank::MedalPath(k, false), {kMedal, kMedal}, {-185, 0});
        Text& range = build.Label(row, "Range", "", 26, {220, 40}, {-30, 0});
        range.SetAlignment(TextAnchor::MiddleLeft);
        entry.range = &range;
        Text& share = build.Label(row, "Share", "", 24, {130, 40}, {140, 0}, RankPanelParts::kSoftInk);
        share.SetAlignment(TextAnchor::MiddleRight);
        entry.share = &share;
    }
}

// Each band starts one above the threshold of the medal below. With thresholds of 100 and 300,
// medal 0 reads "0 – 100" and medal 1 "101 – 300"; the last medal has no upper end and gets a plus
// sign.
std::string RangeText(const RankLadder& ladder, int medal) {
    if (medal == 0) return "0 – " + std::to_string(ladder.Threshold(0));
    if (medal >= RankLadder::kLastMedal) return std::to_string(ladder.Threshold(RankLadder::kRanks - 1) + 1) + " +";
    return std::to_string(ladder.Threshold(medal - 1) + 1) + " – " + std::to_string(ladder.Threshold(medal));
}

// "Top x%" with the share of a score in the medal's band.
std::string ShareText(const RankLadder& ladder, int medal) {
    // Medal 0 takes in everyone, hence 100. The others use the share at index medal - 1, the same
    // threshold that opens their band, capped to the last rank.
    const double share = medal == 0 ? 100.0 : ladder.Share(std::min(medal, RankLadder::kRanks) - 1);
    std::string text = PanelServices::Text("zubo_leaderboard_top");
    const std::string value = RankLadder::ShareText(share);
    // Replaces every 'x' in the localized text, so a translation can use that letter for nothing
    // but the number. The search goes on behind the inserted value and does not look into it.
    for (std::size_t at = text.find('x'); at != std::string::npos; at = text.find('x', at + value.size()))
        text.replace(at, 1, value);
    return text;
}

}  // namespace

void CanvasLeaderboard::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasLeaderboard& panel = root.AddComponent<CanvasLeaderboard>();
        PanelBuilder build(root);
        GameObject& content = build.Frame(panel, kBoxSize);
        build.Box(content, "Box", kBoxSize, {0, 0});
        panel.txtTitle = &RankPanelParts::Header(build, content, "TxtTitle",
                                                 PanelServices::Text("zubo_leaderboard_title"), 430, 392);
        panel.txtBestNormal = &BestBox(build, content, "BestNormal", "zubo_leaderboard_best_normal", -115);
        panel.txtBestRotate = &BestBox(build, content, "BestRotate", "zubo_leaderboard_best_rotate", 115);
        panel.txtDescription = &build.Label(content, "TxtDescription", "", 24, {440, 40}, {0, 192});
        panel.txtDescription->SetBold(true);
        BuildLadder(build, content, panel);
        build.PillButton(content, "ButtonOk", PanelPictures::kButtonGreen, PanelServices::Text("zubo_rank_ok"),
                         {230, 84}, {0, -325}, [&panel] { panel.ButtonOk(); });
    });
}

int CanvasLeaderboard::BestNormal(Engine& engine) {
    // A missing or negative saved score counts as 0, so the ladder is never asked about a negative
    // one.
    return std::max(0, engine.preferences().GetInt(PlayerPrefsKey::KEY_BEST_SCORE, 0));
}

int CanvasLeaderboard::BestRotate(Engine& engine) {
    return std::max(0, engine.preferences().GetInt(PlayerPrefsKey::KEY_ROTATE_BEST_SCORE, 0));
}

int CanvasLeaderboard::PlayerMedal(Engine& engine) {
    // One medal covers both modes: bests of 120 and 300 are ranked as 300.
    return RankLadder::Current(&engine.log()).MedalOf(std::max(BestNormal(engine), BestRotate(engine)));
}

void CanvasLeaderboard::Start() {
    CanvasGame::Start();
    if (Text* t = txtBestNormal.get()) t->SetText(std::to_string(BestNormal(engine())));
    if (Text* t = txtBestRotate.get()) t->SetText(std::to_string(BestRotate(engine())));
    if (Text* t = txtDescription.get())
        t->SetText(RankPanelParts::Description(engine(), std::max(BestNormal(engine()), BestRotate(engine()))));
    FillLadder();
}

void CanvasLeaderboard::FillLadder() {
    // Fetched once, so all the ranges and shares come from the same ladder.
    const RankLadder ladder = RankLadder::Current(&engine().log());
    const int player = PlayerMedal(engine());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int medal = static_cast<int>(k);
        const Row& row = rows[k];
        if (Image* picture = row.medal.get())
            picture->SetSprite(engine().resources().FindSprite(PictureBank::MedalPath(medal, medal <= player)));
        if (Text* t = row.range.get()) t->SetText(RangeText(ladder, medal));
        if (Text* t = row.share.get()) t->SetText(ShareText(ladder, medal));
        if (Image* mark = row.mark.get()) mark->SetColor(medal == player ? kMarkTint : kRowTint);
    }
}

void CanvasLeaderboard::ShowPanelMain() {
    CanvasGame::ShowPanelMain();
    PanelServices::Whoosh();
}

void CanvasLeaderboard::Update() {
    if (engine().input().backKeyDown()) ButtonOk();
}

void CanvasLeaderboard::ButtonOk() {
    // Checks the flag but leaves setting it to HidePanelMain; if it were set here, that method
    // would return at its own check and the panel would stay open.
    if (isPressedBackButton) return;
    PanelServices::Click();
    HidePanelMain();
}

void CanvasLeaderboard::HidePanelMain() {
    if (isPressedBackButton) return;
    // Set before the sound and the base class call, so repeated presses of OK or the back key
    // close the panel once.
    isPressedBackButton = true;
    PanelServices::Whoosh();
    CanvasGame::HidePanelMain();
}

}  // namespace zubo
