#pragma once

#include "platform/DrawList.h"
#include "platform/Rect.h"
#include "platform/TypeKinds.h"

#include <cstdint>
#include <vector>

namespace zubo {

class Canvas;
class Component;
class Engine;
class FontAtlas;
class GameObject;
class Graphic;
class Image;
class ParticleSystem;
class RawImage;
class Text;
class UIRect;
struct Affine2;
struct TextBlock;

// The screen-space part of a frame, over the world (or, for canvases marked so, behind it): canvases by sorting order
// (a canvas below another keeps its own), each drawing its elements in hierarchy order, parents under children. Below a
// canvas, world positions are screen pixels, so an element's transform maps straight to the target. Particle systems
// below a canvas are drawn here too, in their place in the hierarchy, their particles in screen pixels, so a panel's
// sparkles show over its overlay.
class UiPass {
public:
    // The canvases over the world, or (behindWorld) the ones drawn before it.
    void Emit(Engine& engine, FontAtlas& fonts, TextBlock& scratch, DrawList& out, bool behindWorld = false);

private:
    static constexpr std::uint32_t kNoClip = 0xffffffffu;
    // What the pass does with a component of a given type.
    enum class Role : std::uint8_t { None, Image, RawImage, Text, OtherGraphic, Particles };
    struct Element {
        int canvasOrder;
        std::uint32_t canvasIndex;
        std::uint32_t sequence;
        Role role;
        Component* component;
        std::uint32_t clip;  // index into clips_, or kNoClip
    };

    static Role RoleOf(const Component& component);
    void FindCanvases(GameObject& object, bool behindWorld);
    void Collect(GameObject& object, int canvasOrder, std::uint32_t canvasIndex, std::uint32_t clip);
    std::uint32_t ClipOf(GameObject& object, std::uint32_t inherited);
    void DrawElement(const Element& element, FontAtlas& fonts, TextBlock& scratch, DrawList& out);
    static void DrawImage(const Image& image, const UIRect& rect, const Affine2& frame, std::uint32_t rgba,
                          DrawList& out);
    static void DrawRawImage(const RawImage& image, const UIRect& rect, const Affine2& frame, std::uint32_t rgba,
                             DrawList& out);
    static void DrawParticles(const ParticleSystem& system, DrawList& out);
    static void DrawText(const Text& text, const UIRect& rect, const Affine2& frame, std::uint32_t rgba,
                         FontAtlas& fonts, TextBlock& scratch, DrawList& out);

    TypeKinds<Component, Role> roles_{RoleOf};
    std::vector<Element> elements_;
    std::vector<Rect> clips_;  // screen rectangles, each already cut to the one around it
    std::uint32_t canvasCount_ = 0;
    std::uint32_t sequence_ = 0;
};

}  // namespace zubo
