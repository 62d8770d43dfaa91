#pragma once

#include "platform/Color.h"
#include "platform/Vec2.h"

#include <functional>
#include <string>

namespace zubo {

class Button;
class CanvasGame;
class Engine;
class GameObject;
class Image;
class Text;

// Builds the parts a panel template is made of, in reference pixels (576 x 1024) under the UI
// root: the overlay and content box every panel has, and the images, texts and buttons inside.
class PanelBuilder {
public:
    explicit PanelBuilder(GameObject& root);

    // The root stretched over the screen, the overlay (an image with the tap button) and the
    // content box of `size` at the centre; hands both to the panel.
    GameObject& Frame(CanvasGame& panel, Vec2 size);
    // A box with the panel picture; sliced, so any size looks right.
    Image& Box(GameObject& parent, const std::string& name, Vec2 size, Vec2 position);
    Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 position,
                   Color tint = Color::White());
    Text& Label(GameObject& parent, const std::string& name, const std::string& text, int fontSize, Vec2 size,
                Vec2 position, Color ink = kInk);
    // A pill button with a caption; the click runs `call` under `operation`.
    Button& PillButton(GameObject& parent, const std::string& operation, const std::string& sprite,
                       const std::string& caption, Vec2 size, Vec2 position, std::function<void()> call);
    // A round button with a white glyph on a tinted base.
    Button& IconButton(GameObject& parent, const std::string& operation, const std::string& icon, Color base,
                       float side, Vec2 position, std::function<void()> call);

    // The sliced title ribbon at the top of a box, its title drawn on it.
    Text& Ribbon(GameObject& box, const std::string& title, float top);

    // Stretches a part over its parent, as full-screen parts are.
    static void Stretch(GameObject& part);
    // Pins a part to a point of its parent (0 to 1 on each axis), `offset` pixels from it.
    static void Pin(GameObject& part, Vec2 anchor, Vec2 offset);

    static constexpr Color kInk{0.29f, 0.2f, 0.16f, 1.0f};
    static constexpr Color kCaptionInk{1.0f, 1.0f, 1.0f, 1.0f};

private:
    GameObject& Child(GameObject& parent, const std::string& name, Vec2 size, Vec2 position, bool hits);
    Engine& engine_;
    GameObject& root_;
};

}  // namespace zubo
