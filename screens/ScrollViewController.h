#pragma once

#include "platform/Component.h"
#include "platform/PointerHandler.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

#include <memory>
#include <vector>

namespace zubo {

class GameObject;
class Image;
class UIRect;

// A row of pictures that glides so one of them stands at the centre marker: the nearest after a
// drag, or the one asked for.
class ScrollViewController : public Cloneable<ScrollViewController>, public PointerHandler {
public:
    // The content that moves, its pictures left to right, and the marker of the centre.
    Ref<UIRect> panel;
    std::vector<Ref<Image>> imgs;
    Ref<GameObject> center;
    // Counted from 1.
    int startImage = 1;
    bool dragging = false;
    int imgDistance = 0;
    // Counted from 0.
    int minImageNum = 0;
    bool messageSend = false;
    float lerpSpeed = 12.0f;
    bool targetNearestItem = true;
    std::vector<float> distance;
    std::vector<float> disReposition;

    void StartDrag();
    void EndDrag();
    // Counted from 1.
    void GotoItem(int itemIndex);
    void SetListItem(const std::vector<std::shared_ptr<const Sprite>>& sprites);
    void SendMessageFromItem();

    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

protected:
    void Start() override;
    void Update() override;

private:
    float ItemLayoutX(int index) const;
    void FindNearest();
    void Glide();
    float lastPointerX_ = 0.0f;
};

}  // namespace zubo
