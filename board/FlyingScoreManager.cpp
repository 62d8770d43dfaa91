/*
 * Builds the score sign and its pool as templates, and runs the flight of a sign. Enabling a sign
 * starts the flight: it rises from where it stands, fades near the top and goes back to its pool,
 * ready to be enabled again.
 */
#include "board/FlyingScoreManager.h"

#include "board/ScoreFlyingPooler.h"
#include "board/ZuboConst.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "resources/PictureBank.h"
#include "services/ExtensionMethod.h"

#include <string>

namespace zubo {

namespace {

// A six-cell clearing asks for six signs at once; a few more cover overlapping waves.
constexpr int kPooledSigns = 10;

SpriteRenderer& AddPart(GameObject& root, const char* name, float x, const std::string& picture) {
    GameObject& part = root.engine().CreateObject(name, &root);
    part.transform().SetLocalPosition({x, 0, 0});
    auto& renderer = part.AddComponent<SpriteRenderer>();
    renderer.SetSprite(root.engine().resources().FindSprite(picture));
    renderer.SetSortingLayerName("GamePlay");
    renderer.SetSortingOrder(4);
    return renderer;
}

}  // namespace

void FlyingScoreManager::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        auto& manager = root.AddComponent<FlyingScoreManager>();
        manager.character = &AddPart(root, "character", -0.25f, PictureBank::kScorePlusPath);
        // Every cleared cell scores the same.
        manager.number = &AddPart(root, "number", 0.25f, PictureBank::ScoreDigitPath(ZuboConst::scorePerCell));
    });
    resources.RegisterTemplate(kPoolTemplatePath, [](GameObject& root) {
        auto& pooler = root.AddComponent<ScoreFlyingPooler>();
        // The sign's template is looked up when this function runs, so it has to be registered by
        // then; the call above sees to that.
        pooler.pooledObject = root.engine().resources().FindTemplate(kTemplatePath);
        pooler.pooledAmount = kPooledSigns;
    });
}

// Restores the colours first, since the previous flight left both parts faded out. The rise is
// measured from the current position, so a sign must be placed before it is enabled, as
// ClearingEffects::DestroyCell does.
void FlyingScoreManager::OnEnable() {
    if (SpriteRenderer* c = character.get()) c->SetColor(defaultColor);
    if (SpriteRenderer* n = number.get()) n->SetColor(defaultColor);
    TweenEngine& tweens = engine().tweens();
    // A sign taken again before its last flight ended starts a fresh one.
    tweens.Kill(transform());
    const Ref<FlyingScoreManager> self(this);
    tweens.MoveY(transform(), transform().position().y + kRise, kRiseSeconds)
        .OnStart([self] {
            if (self) self->FadeOut();
        })
        .OnComplete([self] {
            if (self) self->ReturnToPool();
        });
}

// The fade waits 0.8 s and takes 0.4 s, so it ends together with the 1.2 s rise.
void FlyingScoreManager::FadeOut() {
    for (const Ref<SpriteRenderer>& part : {character, number}) {
        SpriteRenderer* renderer = part.get();
        if (renderer == nullptr) continue;
        // Killing the tweens on the transform does not cover those on the renderers; a leftover
        // fade would dim the new flight.
        engine().tweens().Kill(*renderer);
        engine().tweens().Fade(*renderer, 0.0f, kFadeSeconds).SetDelay(kFadeDelay);
    }
}

// A sign without a living pool is only switched off where it is.
void FlyingScoreManager::ReturnToPool() {
    if (ScoreFlyingPooler* home = pool.get())
        ExtensionMethod::DisableAndSetParent(gameObject(), &home->gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace zubo
