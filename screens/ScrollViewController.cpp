/*
 * Moves a row of pictures sideways so that one of them comes to rest at the centre. Each frame
 * FindNearest measures how far the items are from the centre marker and, unless GotoItem has fixed
 * a choice, picks the closest; Glide then brings the content toward it. Dragging suspends the
 * glide and moves the content with the pointer. Arrival is announced once, and a new drag arms the
 * announcement again.
 */
#include "screens/ScrollViewController.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/UIRect.h"

#include <cmath>

namespace zubo {

namespace {

// Within this many units the glide snaps onto its target.
constexpr float kSnap = 3.0f;
constexpr float kArrived = 1.0f;

}  // namespace

float ScrollViewController::ItemLayoutX(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= imgs.size()) return 0.0f;
    const Image* image = imgs[static_cast<std::size_t>(index)].get();
    const UIRect* rect = image ? image->gameObject().GetComponent<UIRect>() : nullptr;
    return rect ? rect->anchoredPosition().x : 0.0f;
}

// startImage counts from 1: with items 300 apart, starting at the third puts the content at -300 *
// 2 = -600.
void ScrollViewController::Start() {
    if (imgs.size() >= 2) imgDistance = static_cast<int>(ItemLayoutX(1) - ItemLayoutX(0));
    if (UIRect* content = panel.get())
        content->SetAnchoredPosition({-static_cast<float>(imgDistance) * static_cast<float>(startImage - 1), 0});
}

void ScrollViewController::FindNearest() {
    const GameObject* marker = center.get();
    if (marker == nullptr) return;
    distance.assign(imgs.size(), 0.0f);
    disReposition.assign(imgs.size(), 0.0f);
    float nearest = 0.0f;
    for (std::size_t i = 0; i < imgs.size(); ++i) {
        const Image* image = imgs[i].get();
        if (image == nullptr) continue;
        disReposition[i] = marker->transform().position().x - image->transform().position().x;
        distance[i] = std::fabs(disReposition[i]);
        // On equal distances the later item wins.
        if (targetNearestItem && (i == 0 || distance[i] <= nearest)) {
            nearest = distance[i];
            minImageNum = static_cast<int>(i);
        }
    }
}

void ScrollViewController::Glide() {
    UIRect* content = panel.get();
    if (content == nullptr) return;
    // Moving the content by the item's offset, with the sign turned, brings that item to the
    // content's origin.
    const float target = -ItemLayoutX(minImageNum);
    const Vec2 now = content->anchoredPosition();
    // Covers a share of the remaining gap, so the glide slows as it nears: at lerpSpeed 12 and
    // 1/60 second a gap of 300 shrinks by 60 in that frame.
    float x = now.x + (target - now.x) * (engine().clock().deltaTime() * lerpSpeed);
    if (std::fabs(target - x) < kSnap) x = target;
    if (std::fabs(std::fabs(x) - std::fabs(target)) <= kArrived && !messageSend) {
        messageSend = true;
        const Image* item = minImageNum >= 0 && static_cast<std::size_t>(minImageNum) < imgs.size()
                                ? imgs[static_cast<std::size_t>(minImageNum)].get()
                                : nullptr;
        engine().log().Log("MESSAGE SEND: " + (item ? item->gameObject().name() : std::string()));
        SendMessageFromItem();
    }
    content->SetAnchoredPosition({x, now.y});
}

// The nearest item is tracked during a drag too, so the glide has its target as soon as the
// pointer lets go.
void ScrollViewController::Update() {
    FindNearest();
    if (!dragging) Glide();
}

void ScrollViewController::StartDrag() {
    messageSend = false;
    lerpSpeed = 12.0f;
    dragging = true;
    targetNearestItem = true;
}

void ScrollViewController::EndDrag() { dragging = false; }

// Takes a number counted from 1. The choice holds until the next drag hands it back to
// FindNearest.
void ScrollViewController::GotoItem(int itemIndex) {
    targetNearestItem = false;
    minImageNum = itemIndex - 1;
}

void ScrollViewController::SetListItem(const std::vector<std::shared_ptr<const Sprite>>& sprites) {
    for (std::size_t i = 0; i < imgs.size() && i < sprites.size(); ++i)
        if (Image* image = imgs[i].get()) image->SetSprite(sprites[i]);
}

void ScrollViewController::SendMessageFromItem() { engine().log().Log("MESSAGE SEND"); }

void ScrollViewController::OnPointerDown() {
    StartDrag();
    lastPointerX_ = engine().input().mousePosition().x;
}

void ScrollViewController::OnPointerDrag() {
    UIRect* content = panel.get();
    if (content == nullptr) return;
    // The pointer moves in screen pixels, the content in the canvas's units.
    const float x = engine().input().mousePosition().x;
    const float scale = content->transform().lossyScale().x;
    // At a canvas scale of 2, 60 pixels move the content by 30 units; a scale of 0 gives no
    // movement instead of a division by zero.
    const float moved = scale > 0.0f ? (x - lastPointerX_) / scale : 0.0f;
    // Kept for the next call, which must measure only the movement since this one.
    lastPointerX_ = x;
    const Vec2 now = content->anchoredPosition();
    content->SetAnchoredPosition({now.x + moved, now.y});
}

void ScrollViewController::OnPointerUp() { EndDrag(); }

}  // namespace zubo
