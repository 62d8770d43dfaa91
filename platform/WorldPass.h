#pragma once

#include "platform/Affine2.h"
#include "platform/DrawList.h"
#include "platform/Rect.h"
#include "platform/TextLayout.h"
#include "platform/TypeKinds.h"

#include <cstdint>
#include <vector>

namespace zubo {

class Camera;
class Component;
class Engine;
class FontAtlas;
class GameObject;
class ParticleSystem;
class Renderer;
class SpriteMask;
class SpriteRenderer;
class TextMesh;
struct TextBlock;

// The world part of a frame: every active renderer seen through a camera, back to front by
// sorting layer, order in layer, then depth (farther first), then scene order, with sprite masks
// written into the stencil before the renderers that ask for them. Around the canvases it draws in
// two parts: the layers under them, then, after the UI pass, the layers set to draw over them.
class WorldPass {
public:
    // Em size of a text mesh whose font size is 0, in font units.
    static constexpr int kDefaultFontSize = 13;

    static constexpr std::uint64_t kAllLayers = ~std::uint64_t{0};
    // Which part of the world lands where on the target, and which sorting layers are drawn.
    struct View {
        Affine2 toTarget;
        // Bit i draws sorting layer i.
        std::uint64_t layers = kAllLayers;
    };

    // Every layer (of the view) in order.
    void Emit(Engine& engine, const Camera& camera, FontAtlas& fonts, TextBlock& scratch, DrawList& out);
    void Emit(Engine& engine, const View& view, FontAtlas& fonts, TextBlock& scratch, DrawList& out);
    // The layers under the canvases; the rest wait for EmitOverCanvases, called after the UI pass of the
    // same frame, before the scene changes.
    void EmitUnderCanvases(Engine& engine, const Camera& camera, FontAtlas& fonts, TextBlock& scratch, DrawList& out);
    void EmitOverCanvases(Engine& engine, FontAtlas& fonts, TextBlock& scratch, DrawList& out);
    // Screen pixels of a world point for a camera drawing a target of that size.
    static Affine2 WorldToTarget(const Camera& camera, Vec2 targetSize);
    // Target pixels of a world point when `area` (world units) fills the whole target.
    static Affine2 AreaToTarget(Rect area, Vec2 targetSize);
    static Affine2 FrameOf(const GameObject& object);

private:
    // What the pass does with a component of a given type.
    enum class Role : std::uint8_t { None, Mask, Sprite, Text, Particles };
    struct Item {
        int layer;
        int order;
        float depth;
        std::uint32_t sequence;
        Role role;
        Renderer* renderer;
    };
    struct Mask {
        const SpriteMask* mask;
        Affine2 frame;
    };

    static Role RoleOf(const Component& component);
    void Collect(GameObject& object, Engine& engine, bool underCanvas);
    void Consider(Component& component, Engine& engine, float depth, bool underCanvas);
    void Gather(Engine& engine, const View& view);
    void SortItems();
    void DrawItems(std::size_t begin, std::size_t end, Engine& engine, FontAtlas& fonts, TextBlock& scratch,
                   DrawList& out);
    bool Stencil(const Item& item, Engine& engine, DrawList& out, StencilMode& mode);
    void WriteMasks(std::uint64_t bits, DrawList& out);
    void DrawSprite(const SpriteRenderer& sprite, StencilMode mode, DrawList& out);
    void DrawText(const TextMesh& text, StencilMode mode, FontAtlas& fonts, TextBlock& scratch, DrawList& out);
    void DrawParticles(const ParticleSystem& system, StencilMode mode, DrawList& out);

    TypeKinds<Component, Role> roles_{RoleOf};
    Affine2 toTarget_;
    std::uint64_t layers_ = kAllLayers;
    std::vector<Item> items_;
    std::vector<Mask> masks_;
    std::uint64_t currentMasks_ = 0;
    std::uint32_t sequence_ = 0;
    std::size_t overCanvases_ = 0;  // the first item EmitOverCanvases draws
};

}  // namespace zubo
