/*
 * Turns enabled canvases into quads in a draw list. Emit first walks the object tree, where
 * FindCanvases hands each matching canvas to Collect, which fills the element list and the clip
 * list that the drawing step indexes. It then sorts the elements and draws them one by one, each
 * painting over those before it. The lists hold plain component pointers and are rebuilt on each
 * Emit, so the object tree must not change while a call runs.
 */
#include "platform/UiPass.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/FontAtlas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/QuadGeometry.h"
#include "platform/RawImage.h"
#include "platform/RectClip.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "platform/WorldPass.h"

#include <algorithm>

namespace zubo {

namespace {

// The anchor counts a 3 by 3 grid row by row, so the remainder by 3 is the column: value 5 gives
// 2, the right one.
TextAlignment LineAlignment(TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 1: return TextAlignment::Center;
        case 2: return TextAlignment::Right;
        default: return TextAlignment::Left;
    }
}

// Where a block of `size` goes in `rect` for an anchor: its top-left corner.
Vec2 PlaceBlock(TextAnchor anchor, Rect rect, Vec2 size) {
    // Rows count from the top while y grows upward, hence the added height for the lower rows. In
    // a rectangle from (0, 0) to (200, 100), a 60 by 20 block with anchor value 4 has column 1 and
    // row 1, so its top-left corner is (70, 60).
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - size.x * 0.5f : rect.max.x - size.x;
    const float y = row == 0 ? rect.max.y : row == 1 ? rect.center().y + size.y * 0.5f : rect.min.y + size.y;
    return {x, y};
}

// The smaller scale wins so the whole picture fits: a 50 by 50 picture in a 200 by 100 rectangle
// has scales 4 and 2 and becomes 100 by 100, centred. An empty size returns the rectangle
// unchanged, which also avoids dividing by zero.
Rect FitAspect(Rect rect, Vec2 pictureSize) {
    if (pictureSize.x <= 0 || pictureSize.y <= 0 || rect.width() <= 0 || rect.height() <= 0) return rect;
    const float scale = std::min(rect.width() / pictureSize.x, rect.height() / pictureSize.y);
    return Rect::FromCenter(rect.center(), pictureSize * scale);
}

// Canvas units per sprite pixel for sliced borders: a sprite of 100 pixels per unit maps one to one.
constexpr float kReferencePixelsPerUnit = 100.0f;

}  // namespace

void UiPass::Emit(Engine& engine, FontAtlas& fonts, TextBlock& scratch, DrawList& out, bool behindWorld) {
    elements_.clear();
    clips_.clear();
    canvasCount_ = 0;
    sequence_ = 0;
    for (GameObject* root : engine.roots())
        if (root->activeSelf()) FindCanvases(*root, behindWorld);
    // The canvas index keeps two canvases of equal order from mixing their elements. The sequence
    // settles the rest, because std::sort does not keep the order of equal entries.
    std::sort(elements_.begin(), elements_.end(), [](const Element& a, const Element& b) {
        if (a.canvasOrder != b.canvasOrder) return a.canvasOrder < b.canvasOrder;
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex < b.canvasIndex;
        return a.sequence < b.sequence;
    });
    for (const Element& e : elements_) {
        // Clipping works on the quads from this index on, so the count has to be taken before the
        // element draws.
        const std::size_t first = out.quadCount();
        // DrawElement casts to Graphic, which a component with the Particles role is not, so
        // particles must branch off here.
        if (e.role == Role::Particles)
            DrawParticles(static_cast<const ParticleSystem&>(*e.component), out);
        else
            DrawElement(e, fonts, scratch, out);
        if (e.clip != kNoClip) out.ClipQuads(first, clips_[e.clip]);
    }
}

// The specific types must be tested before Graphic, their base; otherwise they would all come out
// as OtherGraphic and draw nothing.
UiPass::Role UiPass::RoleOf(const Component& component) {
    if (dynamic_cast<const Image*>(&component)) return Role::Image;
    if (dynamic_cast<const RawImage*>(&component)) return Role::RawImage;
    if (dynamic_cast<const Text*>(&component)) return Role::Text;
    if (dynamic_cast<const Graphic*>(&component)) return Role::OtherGraphic;
    if (dynamic_cast<const ParticleSystem*>(&component)) return Role::Particles;
    return Role::None;
}

// Stops at the first enabled canvas on each path, because Collect handles the whole subtree below
// it. A disabled canvas is walked through like a plain object.
void UiPass::FindCanvases(GameObject& object, bool behindWorld) {
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->enabled()) {
        // Canvases nested in this one draw with it, whatever their own flag says.
        if (canvas->behindWorld == behindWorld) Collect(object, canvas->sortingOrder, canvasCount_++, kNoClip);
        return;
    }
    for (GameObject* child : object.children())
        if (child->activeSelf()) FindCanvases(*child, behindWorld);
}

// Numbers an object's components before going to its children, which puts parents underneath. The
// object's own clip is worked out first, so it applies to its own graphics as well as to those
// below.
void UiPass::Collect(GameObject& object, int canvasOrder, std::uint32_t canvasIndex, std::uint32_t clip) {
    clip = ClipOf(object, clip);
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const Role role = roles_.Of(*component); role != Role::None)
            elements_.push_back({canvasOrder, canvasIndex, sequence_++, role, component.get(), clip});
    }
    for (GameObject* child : object.children()) {
        if (!child->activeSelf()) continue;
        // A nested canvas sorts by its own order and index, yet keeps the clip of the objects
        // around it. The elements of a disabled one count as the outer canvas's.
        if (Canvas* nested = child->GetComponent<Canvas>(); nested != nullptr && nested->enabled())
            Collect(*child, nested->sortingOrder, canvasCount_++, clip);
        else
            Collect(*child, canvasOrder, canvasIndex, clip);
    }
}

// The clip in force on an object: its own rectangle cut to the one around it, if it clips.
std::uint32_t UiPass::ClipOf(GameObject& object, std::uint32_t inherited) {
    const RectClip* clip = object.GetComponent<RectClip>();
    const UIRect* rect = object.GetComponent<UIRect>();
    if (clip == nullptr || !clip->enabled() || rect == nullptr) return inherited;
    Rect r = rect->ScreenRect();
    if (inherited != kNoClip) {
        // This reference points into clips_, so it must not be used after the push_back below,
        // which may move the storage.
        const Rect& outer = clips_[inherited];
        r = {{std::max(r.min.x, outer.min.x), std::max(r.min.y, outer.min.y)},
             {std::min(r.max.x, outer.max.x), std::min(r.max.y, outer.max.y)}};
        // Rectangles that do not overlap would come out inverted. With x from 0 to 100 inside an
        // outer 150 to 300, the cut gives min 150 and max 100; raising max to 150 leaves an empty
        // width instead of a negative one.
        r.max = {std::max(r.max.x, r.min.x), std::max(r.max.y, r.min.y)};
    }
    clips_.push_back(r);
    return static_cast<std::uint32_t>(clips_.size() - 1);
}

void UiPass::DrawElement(const Element& element, FontAtlas& fonts, TextBlock& scratch, DrawList& out) {
    const auto& graphic = static_cast<const Graphic&>(*element.component);
    const GameObject& object = graphic.gameObject();
    const UIRect* rect = object.GetComponent<UIRect>();
    if (rect == nullptr) return;
    Color color = graphic.color();
    color.a *= CanvasGroup::EffectiveAlpha(object);
    const std::uint32_t rgba = DrawList::PackColor(color);
    // The top byte is the alpha. Leaving here also saves the walk up the parents that FrameOf
    // makes.
    if ((rgba >> 24) == 0) return;
    const Affine2 frame = WorldPass::FrameOf(object);
    switch (element.role) {
        case Role::Image: DrawImage(static_cast<const Image&>(graphic), *rect, frame, rgba, out); break;
        case Role::RawImage: DrawRawImage(static_cast<const RawImage&>(graphic), *rect, frame, rgba, out); break;
        case Role::Text: DrawText(static_cast<const Text&>(graphic), *rect, frame, rgba, fonts, scratch, out); break;
        // An OtherGraphic ends up here and adds no quads.
        default: break;
    }
}

void UiPass::DrawImage(const Image& image, const UIRect& rect, const Affine2& frame, std::uint32_t rgba,
                       DrawList& out) {
    const auto& sprite = image.sprite();
    Rect local = rect.LocalRect();
    // Without a sprite the image is a plain rectangle of its colour; a sprite that has no texture
    // draws nothing.
    if (!sprite) {
        QuadGeometry::AddRect(out, {nullptr, rgba}, frame, local);
        return;
    }
    if (!sprite->texture) return;
    const QuadGeometry::Paint paint{sprite->texture.get(), rgba};
    switch (image.type()) {
        case Image::Type::Sliced:
            // A sprite of 50 pixels per unit gives 100 / 50 = 2, so a border of 10 sprite pixels
            // takes 20 canvas units.
            QuadGeometry::AddSliced(out, paint, frame, local, *sprite, kReferencePixelsPerUnit / sprite->pixelsPerUnit);
            return;
        case Image::Type::Filled:
            if (image.preserveAspect()) local = FitAspect(local, sprite->pixelSize);
            QuadGeometry::AddFilled(out, paint, frame, local, image);
            return;
        case Image::Type::Simple:
            if (image.preserveAspect()) local = FitAspect(local, sprite->pixelSize);
            QuadGeometry::AddRect(out, paint, frame, local);
            return;
    }
}

void UiPass::DrawParticles(const ParticleSystem& system, DrawList& out) {
    const auto& sprite = system.sprite();
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    const float alpha = CanvasGroup::EffectiveAlpha(system.gameObject());
    // Particle positions are already screen pixels, so this frame changes nothing. The group's
    // alpha is looked up once and shared by all particles of the system.
    const Affine2 screen{{0, 0}, {1, 0}, {0, 1}};
    for (const Particle& p : system.particles()) {
        const std::uint32_t rgba = DrawList::PackColor(p.color.WithAlpha(p.color.a * alpha));
        if ((rgba >> 24) == 0 || p.size <= 0) continue;
        QuadGeometry::AddRect(out, {texture, rgba}, screen, Rect::FromCenter(p.position, {p.size, p.size}));
    }
}

void UiPass::DrawRawImage(const RawImage& image, const UIRect& rect, const Affine2& frame, std::uint32_t rgba,
                          DrawList& out) {
    // With y 0.25 and height 0.5, v runs from 0.75 at the bottom edge to 0.25 at the top.
    const RawImage::UvRect r = image.uvRect();
    // The image's rectangle counts v from the bottom; the draw list from the top row.
    const QuadGeometry::UvRect uv{{r.x, 1.0f - r.y}, {r.x + r.width, 1.0f - (r.y + r.height)}};
    QuadGeometry::AddRect(out, {image.texture().get(), rgba}, frame, rect.LocalRect(), uv);
}

void UiPass::DrawText(const Text& text, const UIRect& rect, const Affine2& frame, std::uint32_t rgba, FontAtlas& fonts,
                      TextBlock& scratch, DrawList& out) {
    if (text.text().empty()) return;
    // Text is laid out at its size on the target and then scaled back to canvas units. Font size
    // 20 under a scale of 2 is laid out at 40 pixels, and a block 100 pixels wide takes 50 units.
    const float pixelsPerUnit = frame.ScaleY();
    const float pixelSize = static_cast<float>(text.fontSize()) * pixelsPerUnit;
    // This also stops a zero scale before the division below.
    if (pixelSize < 1.0f) return;
    fonts.Layout(text.text(), pixelSize, text.bold(), text.lineSpacing(), LineAlignment(text.alignment()), scratch);
    const float unitsPerPixel = 1.0f / pixelsPerUnit;
    // Layout fills scratch, so its size can be read only after that call.
    const Vec2 topLeft = PlaceBlock(text.alignment(), rect.LocalRect(), scratch.size * unitsPerPixel);
    QuadGeometry::AddText(out, {&fonts.texture(), rgba}, frame, scratch, topLeft, unitsPerPixel);
}

}  // namespace zubo
