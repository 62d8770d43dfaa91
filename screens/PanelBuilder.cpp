/*
 * Assembles the object tree of a panel from a few kinds of parts. Frame comes first: it stretches
 * the root, adds the overlay and returns the content box that the other parts are meant to hang
 * under. Child makes the object and its rect for every part except the overlay, and Picture and
 * Label build on it; Box, Ribbon and the two button kinds combine these. Touches are off unless a
 * part asks for them, so decoration does not cover what lies beneath.
 */
#include "screens/PanelBuilder.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "screens/CanvasGame.h"

namespace zubo {

PanelBuilder::PanelBuilder(GameObject& root) : engine_(root.engine()), root_(root) {}

// `hits` decides whether the part takes touches; with false they pass on to whatever is under it.
GameObject& PanelBuilder::Child(GameObject& parent, const std::string& name, Vec2 size, Vec2 position, bool hits) {
    GameObject& object = engine_.CreateObject(name, &parent);
    UIRect& rect = object.AddComponent<UIRect>();
    rect.size = size;
    rect.SetAnchoredPosition(position);
    rect.raycastTarget = hits;
    return object;
}

GameObject& PanelBuilder::Frame(CanvasGame& panel, Vec2 size) {
    UIRect* rootRect = root_.GetComponent<UIRect>();
    // A rect the root already has is reused, so a second one is not added.
    if (rootRect == nullptr) rootRect = &root_.AddComponent<UIRect>();
    rootRect->SetAnchors({0, 0}, {1, 1});
    // With the anchors at opposite corners, size is what is added to the parent's own size, so
    // zero means an exact fit. The overlay's 200 below makes it 776 wide under a parent of 576.
    rootRect->size = {0, 0};
    rootRect->raycastTarget = false;

    GameObject& overlay = engine_.CreateObject("PanelBgr", &root_);
    UIRect& overlayRect = overlay.AddComponent<UIRect>();
    overlayRect.SetAnchors({0, 0}, {1, 1});
    // Wider than the screen, so no edge shows on a screen of another shape.
    overlayRect.size = {200, 200};
    Image& dim = overlay.AddComponent<Image>();
    dim.SetSprite(engine_.resources().FindSprite(PanelPictures::kOverlay));
    // Starts fully transparent; the dimming appears only when the alpha is raised.
    dim.SetColor(Color::Black().WithAlpha(0.0f));
    // No listener is attached here; the panel gets the overlay through panelBgr.
    overlay.AddComponent<Button>();
    panel.panelBgr = &overlay;

    // Takes no touches itself, so a tap beside the parts inside it still reaches the overlay.
    GameObject& content = Child(root_, "PanelMain", size, {0, 0}, false);
    panel.panelMain = &content;
    return content;
}

Image& PanelBuilder::Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 size,
                             Vec2 position, Color tint) {
    // Pictures take no touches, which keeps an icon laid over a button from catching that button's
    // taps. Box turns them on again for itself.
    GameObject& object = Child(parent, name, size, position, false);
    Image& image = object.AddComponent<Image>();
    image.SetSprite(engine_.resources().FindSprite(sprite));
    image.SetColor(tint);
    return image;
}

Image& PanelBuilder::Box(GameObject& parent, const std::string& name, Vec2 size, Vec2 position) {
    Image& image = Picture(parent, name, PanelPictures::kBox, size, position);
    image.SetType(Image::Type::Sliced);
    // The box takes the touches that miss its buttons, so they do not reach the overlay.
    if (UIRect* rect = image.gameObject().GetComponent<UIRect>()) rect->raycastTarget = true;
    return image;
}

Text& PanelBuilder::Label(GameObject& parent, const std::string& name, const std::string& text, int fontSize, Vec2 size,
                          Vec2 position, Color ink) {
    GameObject& object = Child(parent, name, size, position, false);
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(ink);
    return label;
}

Button& PanelBuilder::PillButton(GameObject& parent, const std::string& operation, const std::string& sprite,
                                 const std::string& caption, Vec2 size, Vec2 position, std::function<void()> call) {
    // The operation is both the object's name and the name its listener is added under.
    GameObject& object = Child(parent, operation, size, position, true);
    Image& image = object.AddComponent<Image>();
    image.SetSprite(engine_.resources().FindSprite(sprite));
    image.SetType(Image::Type::Sliced);
    Button& button = object.AddComponent<Button>();
    button.AddListener(operation, std::move(call));
    Text& text =
        Label(object, "Caption", caption, static_cast<int>(size.y * 0.42f), {size.x - 24, size.y}, {0, 2}, kCaptionInk);
    text.SetBold(true);
    return button;
}

Button& PanelBuilder::IconButton(GameObject& parent, const std::string& operation, const std::string& icon, Color base,
                                 float side, Vec2 position, std::function<void()> call) {
    GameObject& object = Child(parent, operation, {side, side}, position, true);
    Image& image = object.AddComponent<Image>();
    image.SetSprite(engine_.resources().FindSprite(PanelPictures::kButtonRound));
    // Tints the base alone; the icon is a separate child and keeps Picture's default white.
    image.SetColor(base);
    Button& button = object.AddComponent<Button>();
    button.AddListener(operation, std::move(call));
    // The glyph takes 62 % of the side, so a button of 100 has an icon of 62.
    Picture(object, "Icon", icon, {side * 0.62f, side * 0.62f}, {0, 0});
    return button;
}

// The ribbon has a fixed size whatever the box's width. `top` is used unchanged as its anchored y,
// so the caller works it out from the box's height.
Text& PanelBuilder::Ribbon(GameObject& box, const std::string& title, float top) {
    Image& ribbon = Picture(box, "Header", PanelPictures::kHeader, {400, 96}, {0, top});
    ribbon.SetType(Image::Type::Sliced);
    Text& text = Label(ribbon.gameObject(), "Title", title, 40, {360, 80}, {0, 4}, kCaptionInk);
    text.SetBold(true);
    return text;
}

void PanelBuilder::Stretch(GameObject& part) {
    if (UIRect* rect = part.GetComponent<UIRect>()) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->size = {0, 0};
        // Clears the offset the part was created with, which would otherwise shift it off its
        // parent. A part without a rect is left as it is.
        rect->SetAnchoredPosition({0, 0});
    }
}

void PanelBuilder::Pin(GameObject& part, Vec2 anchor, Vec2 offset) {
    if (UIRect* rect = part.GetComponent<UIRect>()) {
        // Both anchors are the same point, so the part keeps its own size instead of stretching.
        // They are set before the offset, which is measured from them.
        rect->SetAnchors(anchor, anchor);
        rect->SetAnchoredPosition(offset);
    }
}

}  // namespace zubo
