/*
 * Draws the sprites, texts and particle systems of the world into a draw list, with sprite masks
 * written to the stencil where items need them. Gather walks the object tree once, splits what it
 * finds into masks and items, and sorts the items; DrawItems then emits a range of them. A frame
 * is drawn either whole by Emit, or in two halves with the canvases between them. In the second
 * case EmitOverCanvases relies on the items, masks and view that EmitUnderCanvases left in the
 * members.
 */
#include "platform/WorldPass.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/FontAtlas.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/QuadGeometry.h"
#include "platform/SpriteMask.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zubo {

namespace {

// Stencil gives each mask one bit of a 64-bit set, so masks past this count are left out.
constexpr std::size_t kMaxMasks = 64;

// Puts the pivot at the origin: size (2, 4) with pivot (0.5, 0) spans (-1, 0) to (1, 4).
Rect PivotRect(Vec2 size, Vec2 pivot) {
    const Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
    return {lo, lo + size};
}

// A text block's top-left corner, in block units, for an anchor at the origin.
Vec2 AnchorOffset(TextAnchor anchor, Vec2 size) {
    // The anchor value counts a 3 by 3 grid from the top left. For a 4 by 2 block, value 8 is
    // column 2 and row 2, giving (-4, 2), so the block's bottom-right corner sits on the origin.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    return {-size.x * 0.5f * static_cast<float>(column), size.y * 0.5f * static_cast<float>(row)};
}

void AddTiled(DrawList& out, const QuadGeometry::Paint& paint, const Affine2& frame, Rect local, Vec2 tile) {
    // A tile without size would keep the loops below from advancing.
    if (tile.x <= 0 || tile.y <= 0) return;
    // The small margin keeps rounding from adding a sliver of a tile at the far edge.
    for (float y = local.min.y; y < local.max.y - 1e-5f; y += tile.y)
        for (float x = local.min.x; x < local.max.x - 1e-5f; x += tile.x) {
            // The last tile in a row or column is cut, and its texture with it: width 2.5 with
            // tiles of 1 leaves a third tile 0.5 wide that shows u from 0 to 0.5. v starts at 1
            // because the texture's bottom row is there.
            const Vec2 hi{std::min(x + tile.x, local.max.x), std::min(y + tile.y, local.max.y)};
            const Vec2 part{(hi.x - x) / tile.x, (hi.y - y) / tile.y};
            QuadGeometry::AddRect(out, paint, frame, {{x, y}, hi}, {{0, 1}, {part.x, 1 - part.y}});
        }
}

// A transform's own step: scale, then turn, then move, as Transform::TransformPoint does it.
Affine2 LocalFrame(const Transform& t) {
    const Vec3 scale = t.localScale();
    Vec2 x{scale.x, 0.0f};
    Vec2 y{0.0f, scale.y};
    // Skips the sine and cosine for the unrotated case. At 90 degrees with scale (2, 1), the x
    // axis becomes about (0, 2) and the y axis (-1, 0).
    if (const float degrees = t.localRotation(); degrees != 0.0f) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(r);
        const float s = std::sin(r);
        x = {x.x * c, x.x * s};
        y = {-y.y * s, y.y * c};
    }
    return {t.localPosition().xy(), x, y};
}

}  // namespace

// Places the camera's position at the centre of the target. With half height 5 and a 1000 by 500
// target, one unit is 50 pixels; a camera at (2, 0) gives the origin (400, 250), so x = 2 lands on
// 500. A size of zero or less counts as 1.
Affine2 WorldPass::WorldToTarget(const Camera& camera, Vec2 targetSize) {
    const float half = camera.orthographicSize > 0 ? camera.orthographicSize : 1.0f;
    const float ppu = targetSize.y / (2.0f * half);
    const Vec2 eye = camera.transform().position().xy();
    return {targetSize * 0.5f - eye * ppu, {ppu, 0}, {0, ppu}};
}

// One walk up the parents, one turn per level: every drawn element asks for its frame every frame.
Affine2 WorldPass::FrameOf(const GameObject& object) {
    // Each parent's step is applied after what is built so far, so a point passes through the
    // object's own transform first and the root's last.
    Affine2 frame;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) frame = LocalFrame(*t).After(frame);
    return frame;
}

// Each axis scales by itself, so the area fills the target even if their proportions differ. An
// area from x 10 to 20 on a target 100 wide has scale 10 and offset -100, which sends 10 to 0 and
// 20 to 100. An empty axis keeps scale 1 rather than dividing by zero.
Affine2 WorldPass::AreaToTarget(Rect area, Vec2 targetSize) {
    const float sx = area.width() > 0 ? targetSize.x / area.width() : 1.0f;
    const float sy = area.height() > 0 ? targetSize.y / area.height() : 1.0f;
    return {{-area.min.x * sx, -area.min.y * sy}, {sx, 0}, {0, sy}};
}

void WorldPass::Emit(Engine& engine, const Camera& camera, FontAtlas& fonts, TextBlock& scratch, DrawList& out) {
    Emit(engine, View{WorldToTarget(camera, out.targetSize())}, fonts, scratch, out);
}

void WorldPass::Emit(Engine& engine, const View& view, FontAtlas& fonts, TextBlock& scratch, DrawList& out) {
    Gather(engine, view);
    DrawItems(0, items_.size(), engine, fonts, scratch, out);
    // Everything is drawn, so a later EmitOverCanvases finds an empty range.
    overCanvases_ = items_.size();
}

void WorldPass::EmitUnderCanvases(Engine& engine, const Camera& camera, FontAtlas& fonts, TextBlock& scratch,
                                  DrawList& out) {
    Gather(engine, View{WorldToTarget(camera, out.targetSize())});
    const int first = engine.sortingLayers().FirstOverCanvases();
    // One split point is enough because the items are sorted by layer before anything else.
    const auto over = std::find_if(items_.begin(), items_.end(), [first](const Item& i) { return i.layer >= first; });
    overCanvases_ = static_cast<std::size_t>(over - items_.begin());
    DrawItems(0, overCanvases_, engine, fonts, scratch, out);
}

// Call after EmitUnderCanvases in the same frame: the items are plain pointers to renderers, which
// must still exist.
void WorldPass::EmitOverCanvases(Engine& engine, FontAtlas& fonts, TextBlock& scratch, DrawList& out) {
    // The masks go into the stencil again rather than trusting what the canvases left there.
    currentMasks_ = 0;
    DrawItems(overCanvases_, items_.size(), engine, fonts, scratch, out);
    // Calling again before the next gathering draws nothing.
    overCanvases_ = items_.size();
}

// The view is stored first because Consider filters items by its layers, and the drawing methods
// use its transform later.
void WorldPass::Gather(Engine& engine, const View& view) {
    toTarget_ = view.toTarget;
    layers_ = view.layers;
    items_.clear();
    masks_.clear();
    sequence_ = 0;
    currentMasks_ = 0;
    for (GameObject* root : engine.roots())
        if (root->activeSelf()) Collect(*root, engine, false);
    SortItems();
}

void WorldPass::DrawItems(std::size_t begin, std::size_t end, Engine& engine, FontAtlas& fonts, TextBlock& scratch,
                          DrawList& out) {
    for (std::size_t i = begin; i < end && i < items_.size(); ++i) {
        const Item& item = items_[i];
        StencilMode mode = StencilMode::Off;
        // Stencil may add mask quads to the list, so it has to run before the item's own quads.
        if (!Stencil(item, engine, out, mode)) continue;
        if (item.role == Role::Sprite)
            DrawSprite(static_cast<const SpriteRenderer&>(*item.renderer), mode, out);
        else if (item.role == Role::Text)
            DrawText(static_cast<const TextMesh&>(*item.renderer), mode, fonts, scratch, out);
        else
            DrawParticles(static_cast<const ParticleSystem&>(*item.renderer), mode, out);
    }
}

// Once the flag is set it holds for the whole subtree. All components of an object share its world
// z as their depth.
void WorldPass::Collect(GameObject& object, Engine& engine, bool underCanvas) {
    const float depth = object.transform().position().z;
    // Particles below a canvas live in screen pixels: the UI pass draws them.
    underCanvas = underCanvas || object.GetComponent<Canvas>() != nullptr;
    for (const auto& component : object.components())
        if (component->enabled()) Consider(*component, engine, depth, underCanvas);
    for (GameObject* child : object.children())
        if (child->activeSelf()) Collect(*child, engine, underCanvas);
}

// DrawItems picks its static_cast by this role, so a new role needs a matching branch there.
WorldPass::Role WorldPass::RoleOf(const Component& component) {
    if (dynamic_cast<const SpriteMask*>(&component)) return Role::Mask;
    if (dynamic_cast<const SpriteRenderer*>(&component)) return Role::Sprite;
    if (dynamic_cast<const TextMesh*>(&component)) return Role::Text;
    if (dynamic_cast<const ParticleSystem*>(&component)) return Role::Particles;
    return Role::None;
}

void WorldPass::Consider(Component& component, Engine& engine, float depth, bool underCanvas) {
    const Role role = roles_.Of(component);
    if (role == Role::None || (role == Role::Particles && underCanvas)) return;
    if (role == Role::Mask) {
        const auto& mask = static_cast<const SpriteMask&>(component);
        // A mask without a picture would write nothing, so it takes up no bit. The frame is worked
        // out once here and reused each time the mask is written.
        if (mask.sprite() && mask.sprite()->texture && masks_.size() < kMaxMasks)
            masks_.push_back({&mask, FrameOf(mask.gameObject())});
        return;
    }
    // Sprites, texts and particle systems are all renderers.
    auto& renderer = static_cast<Renderer&>(component);
    const int layer = engine.sortingLayers().IndexOf(renderer.sortingLayerName());
    // Bit n stands for layer n, so a set of 5 shows layers 0 and 2. Layers from 64 up have no bit
    // and show only when all layers are asked for.
    const bool drawn = layer < 64 ? ((layers_ >> layer) & 1u) != 0 : layers_ == kAllLayers;
    if (!drawn) return;
    items_.push_back({layer, renderer.sortingOrder(), depth, sequence_++, role, &renderer});
}

void WorldPass::SortItems() {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Larger z is drawn first, so among equal layers and orders the smaller z ends up on top.
        // The sequence decides the rest, since std::sort does not keep equal entries in place.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
}

// Decides how an item meets the masks, writing the masks it needs first; false when nothing of it shows.
bool WorldPass::Stencil(const Item& item, Engine& engine, DrawList& out, StencilMode& mode) {
    const SpriteMaskInteraction interaction = item.renderer->maskInteraction();
    mode = StencilMode::Off;
    if (interaction == SpriteMaskInteraction::None) return true;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < masks_.size(); ++i)
        if (masks_[i].mask->Affects(item.renderer->sortingLayerName(), item.renderer->sortingOrder(),
                                    engine.sortingLayers()))
            bits |= std::uint64_t{1} << i;
    // With no mask in effect, an item that shows only inside masks has nowhere to show, while one
    // that shows outside them is drawn whole with the stencil off.
    if (bits == 0) return interaction == SpriteMaskInteraction::VisibleOutsideMask;
    // Neighbouring items with the same set of masks share one writing; masks 0 and 2 make the set
    // 5.
    if (bits != currentMasks_) WriteMasks(bits, out);
    mode = interaction == SpriteMaskInteraction::VisibleInsideMask ? StencilMode::Inside : StencilMode::Outside;
    return true;
}

void WorldPass::WriteMasks(std::uint64_t bits, DrawList& out) {
    currentMasks_ = bits;
    for (std::size_t i = 0; i < masks_.size(); ++i) {
        if ((bits & (std::uint64_t{1} << i)) == 0) continue;
        const Sprite& sprite = *masks_[i].mask->sprite();
        QuadGeometry::Paint paint{sprite.texture.get(), 0xffffffffu, StencilMode::WriteMask, BlendMode::Alpha};
        // Uses the same pivot and frame rules as a drawn sprite, so a mask covers the place where
        // its picture would appear.
        QuadGeometry::AddRect(out, paint, toTarget_.After(masks_[i].frame),
                              PivotRect(sprite.boundsSize(), sprite.pivot));
    }
}

void WorldPass::DrawSprite(const SpriteRenderer& renderer, StencilMode mode, DrawList& out) {
    const auto& sprite = renderer.sprite();
    if (!sprite || !sprite->texture) return;
    const std::uint32_t rgba = DrawList::PackColor(renderer.drawColor());
    if ((rgba >> 24) == 0) return;
    const QuadGeometry::Paint paint{sprite->texture.get(), rgba, mode, BlendMode::Alpha};
    const Affine2 frame = toTarget_.After(FrameOf(renderer.gameObject()));
    Rect local = PivotRect(renderer.drawnSize(), sprite->pivot);
    if (renderer.drawMode() == SpriteDrawMode::Sliced) {
        // World units per sprite pixel: at 100 pixels per unit, a border of 10 pixels is 0.1 units
        // wide.
        QuadGeometry::AddSliced(out, paint, frame, local, *sprite, 1.0f / sprite->pixelsPerUnit);
        return;
    }
    if (renderer.drawMode() == SpriteDrawMode::Tiled) {
        AddTiled(out, paint, frame, local, sprite->boundsSize());
        return;
    }
    QuadGeometry::UvRect uv;
    // Flipping swaps the texture coordinates, so the quad itself stays where it is.
    if (renderer.flipX()) std::swap(uv.min.x, uv.max.x);
    if (renderer.flipY()) std::swap(uv.min.y, uv.max.y);
    QuadGeometry::AddRect(out, paint, frame, local, uv);
}

void WorldPass::DrawText(const TextMesh& text, StencilMode mode, FontAtlas& fonts, TextBlock& scratch, DrawList& out) {
    if (text.text().empty()) return;
    const std::uint32_t rgba = DrawList::PackColor(text.color());
    if ((rgba >> 24) == 0) return;
    const Affine2 frame = toTarget_.After(FrameOf(text.gameObject()));
    // The height of the font in world units: character size 1 and font size 20 give 2. A font size
    // of zero or less falls back to the default.
    const float em =
        text.characterSize() * static_cast<float>(text.fontSize() > 0 ? text.fontSize() : kDefaultFontSize) * 0.1f;
    const float pixelsPerUnit = frame.ScaleY();
    const float pixelSize = em * pixelsPerUnit;
    // Leaves out text too small to see, and also keeps a zero scale from reaching the division
    // below.
    if (pixelSize < 1.0f) return;
    fonts.Layout(text.text(), pixelSize, text.bold(), 1.0f, text.alignment(), scratch);
    const float unitsPerPixel = 1.0f / pixelsPerUnit;
    const Vec2 topLeft = AnchorOffset(text.anchor(), scratch.size * unitsPerPixel);
    QuadGeometry::AddText(out, {&fonts.texture(), rgba, mode, BlendMode::Alpha}, frame, scratch, topLeft,
                          unitsPerPixel);
}

void WorldPass::DrawParticles(const ParticleSystem& system, StencilMode mode, DrawList& out) {
    const auto& sprite = system.sprite();
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    for (const Particle& p : system.particles()) {
        const std::uint32_t rgba = DrawList::PackColor(p.color);
        if ((rgba >> 24) == 0 || p.size <= 0) continue;
        // Only the view's transform is applied, so particle positions are taken as world positions
        // and the system's own transform does not move them here.
        QuadGeometry::AddRect(out, {texture, rgba, mode, BlendMode::Alpha}, toTarget_,
                              Rect::FromCenter(p.position, {p.size, p.size}));
    }
}

}  // namespace zubo
