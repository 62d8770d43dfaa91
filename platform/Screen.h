#pragma once

#include "platform/Vec2.h"

namespace zubo {

// The drawable area in pixels; the backend keeps it current as the window changes.
class Screen {
public:
    explicit Screen(Vec2 size = {1080, 1920}) : size_(size) {}
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    int targetFrameRate = 60;
    int vSyncCount = 1;

private:
    Vec2 size_;
};

}  // namespace zubo
