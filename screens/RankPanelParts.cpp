/*
 * Static helpers that keep no state: what they build goes under the object the caller passes in,
 * and what they look up comes from the engine, the rank ladder or the audio manager. Pictures are
 * fetched as a list and then picked by medal number. The light and the pop act on a medal the
 * caller has already placed.
 */
#include "screens/RankPanelParts.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/LightEffect.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "services/AudioManager.h"
#include "services/RankLadder.h"
#include "session/GameController.h"
#include "session/ScoreManager.h"

#include <vector>

namespace zubo {

// Returns the title, not the ribbon, so that the caller can go on changing the text.
Text& RankPanelParts::Header(PanelBuilder& build, GameObject& content, const std::string& name,
                             const std::string& title, float width, float y) {
    build.Picture(content, "Header", PanelPictures::kHeader, {width, 92}, {0, y}).SetType(Image::Type::Sliced);
    // The title sits a little above the ribbon's middle, clear of its folded ends.
    Text& text = build.Label(content, name, title, 32, {width - 40, 70}, {0, y + 6}, PanelBuilder::kCaptionInk);
    text.SetBold(true);
    return text;
}

std::string RankPanelParts::Description(Engine& engine, int score) {
    return RankLadder::Current(&engine.log()).Describe(PanelServices::Text("zubo_rank_msg_top_user"), score);
}

// Finds the game by searching the engine for a controller, as these helpers hold no session; the
// first one found decides the mode.
int RankPanelParts::BestScore(Engine& engine) {
    // The best of the mode in play; outside a game, the normal one.
    const std::vector<GameController*> sessions = engine.FindObjectsOfType<GameController>();
    const bool rotate = !sessions.empty() && sessions.front()->isRotateMode;
    return ScoreManager::GetBestScore(engine.preferences(), rotate);
}

// Without an audio manager the sound methods do nothing.
void RankPanelParts::PlayClick() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudioButton1();
}

void RankPanelParts::PlayWhoosh() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioWhosh);
}

void RankPanelParts::PlayBigBonus() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioBigBonus);
}

// One entry is pushed for each medal in order, so the index in the list is the medal's number.
RankPanelParts::Sprites RankPanelParts::Medals(Engine& engine, bool earned) {
    Sprites list;
    for (int medal = 0; medal < PictureBank::kMedals; ++medal)
        list.push_back(engine.resources().FindSprite(PictureBank::MedalPath(medal, earned)));
    return list;
}

// The negative test comes first, because a negative index cast to an unsigned size would turn into
// a huge one.
std::shared_ptr<const Sprite> RankPanelParts::At(const Sprites& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

GameObject* RankPanelParts::Light(Engine& engine, GameObject& parent, Vec3 at, float scale, std::size_t siblingIndex) {
    GameObject* light = engine.Instantiate(LightEffect::kTemplatePath, &parent);
    if (light == nullptr) return nullptr;
    light->transform().SetPosition(at);
    light->transform().SetLocalScale({scale, scale, scale});
    light->SetSiblingIndex(siblingIndex);
    return light;
}

// Rests after about 0.6 seconds: 0.5 for the punch, 0.1 for the tween to `rest`. The medal is
// captured by reference and must live until the punch completes.
void RankPanelParts::Pop(Engine& engine, Transform& medal, float amount, float rest) {
    TweenEngine& tweens = engine.tweens();
    tweens.PunchScale(medal, {amount, amount, amount}, 0.5f, 10, 0.5f).OnComplete([&tweens, &medal, rest] {
        tweens.Scale(medal, rest, 0.1f);
    });
}

}  // namespace zubo
