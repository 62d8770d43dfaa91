/*
 * Registers the light line and a pool that hands it out. In the shared sorting layer the line has
 * order 3, which puts it above the falling copies at 2 and below the score signs at 4.
 */
#include "board/LightLineManager.h"

#include "board/LightLinePooler.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "resources/PictureBank.h"

namespace zubo {

namespace {

// A clearing sweeps at most ten lines at once.
constexpr int kPooledLines = 10;

}  // namespace

void LightLineManager::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        auto& renderer = root.AddComponent<SpriteRenderer>();
        renderer.SetSprite(root.engine().resources().FindSprite(PictureBank::kLightLinePath));
        renderer.SetSortingLayerName("GamePlay");
        renderer.SetSortingOrder(3);
        root.AddComponent<LightLineManager>();
    });
    resources.RegisterTemplate(kPoolTemplatePath, [](GameObject& root) {
        auto& pool = root.AddComponent<LightLinePooler>();
        // Needs the line's template, which is why that one is registered first.
        pool.pooledObject = root.engine().resources().FindTemplate(kTemplatePath);
        pool.pooledAmount = kPooledLines;
    });
}

}  // namespace zubo
