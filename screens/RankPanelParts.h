#pragma once

#include "platform/Color.h"
#include "platform/Sprite.h"
#include "platform/Vec3.h"

#include <memory>
#include <string>
#include <vector>

namespace zubo {

class Engine;
class GameObject;
class Image;
class PanelBuilder;
class Text;
class Transform;

// What the three ranking panels share: their header and inks, their texts, their sounds, the
// medal pictures, and the light and the pop of the medal that shows the player's rank.
class RankPanelParts {
public:
    using Sprites = std::vector<std::shared_ptr<const Sprite>>;

    // The small print under a panel's description.
    static constexpr Color kSoftInk{0.48f, 0.4f, 0.34f, 1.0f};
    // The ribbon over the box, `width` wide at `y`, with its title (`name`) in bold white.
    static Text& Header(PanelBuilder& build, GameObject& content, const std::string& name, const std::string& title,
                        float width, float y);

    // "You are in the top x% of players!" for this score.
    static std::string Description(Engine& engine, int score);
    static int BestScore(Engine& engine);
    static void PlayClick();
    static void PlayWhoosh();
    static void PlayBigBonus();
    // Medals 0..6 from the picture bank, earned or not yet.
    static Sprites Medals(Engine& engine, bool earned);
    // Null outside the list.
    static std::shared_ptr<const Sprite> At(const Sprites& list, int index);
    // The light, at `at` under `parent` as child `siblingIndex`, scaled; null without its template.
    static GameObject* Light(Engine& engine, GameObject& parent, Vec3 at, float scale, std::size_t siblingIndex);
    // A medal pops by `amount` for half a second, then settles at `rest`.
    static void Pop(Engine& engine, Transform& medal, float amount, float rest);
};

}  // namespace zubo
