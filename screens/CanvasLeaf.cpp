/*
 * Puts one object on screen with its own canvas behind the world and two mirrored leaf pictures in
 * the top corners, and recolours both each frame. Create builds the canvas and the leaves inside
 * the setup callback, Awake leaves it to KeepFirstInstance which copy stays in the shared
 * instance, and Update looks the background up afresh, using the night colour while there is none.
 */
#include "screens/CanvasLeaf.h"

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "screens/CanvasBackground.h"
#include "services/KeepFirstInstance.h"

namespace zubo {

namespace {

constexpr float kLeafSide = 150.0f;

Image& Leaf(Engine& engine, GameObject& root, const char* name, float anchorX, float mirror) {
    GameObject& object = engine.CreateObject(name, &root);
    UIRect& rect = object.AddComponent<UIRect>();
    rect.raycastTarget = false;
    // With anchorX 0 the picture hangs from the left edge, with 1 from the right. The offset then
    // comes to +75 or -75 across and -75 in height, half a side inward from the corner.
    rect.SetAnchors({anchorX, 1}, {anchorX, 1});
    rect.size = {kLeafSide, kLeafSide};
    // The sprig grows from the picture's bottom-left corner: hung upside down from the top edge.
    rect.SetAnchoredPosition({(0.5f - anchorX) * kLeafSide, -kLeafSide * 0.5f});
    object.transform().SetLocalScale({mirror, -1, 1});
    Image& image = object.AddComponent<Image>();
    image.SetSprite(engine.resources().FindSprite(PanelPictures::kLeaves));
    return image;
}

}  // namespace

Ref<CanvasLeaf> CanvasLeaf::instance;

GameObject& CanvasLeaf::Create(Engine& engine) {
    return MakeServiceObject<CanvasLeaf>(engine, kObjectName, [&engine](CanvasLeaf& self) {
        GameObject& root = self.gameObject();
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.behindWorld = true;
        canvas.sortingOrder = kSortingOrder;
        self.leafLeft = &Leaf(engine, root, "LeafLeft", 0, 1);
        self.leafRight = &Leaf(engine, root, "LeafRight", 1, -1);
    });
}

void CanvasLeaf::Awake() { KeepFirstInstance(instance, *this); }

void CanvasLeaf::Update() {
    const CanvasBackground* background = CanvasBackground::instance.get();
    const Color color = background ? background->CurrentColor() : CanvasBackground::night;
    for (const Ref<Image>& leaf : {leafLeft, leafRight})
        if (Image* image = leaf.get()) image->SetColor(color);
}

}  // namespace zubo
