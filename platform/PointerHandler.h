#pragma once

namespace zubo {

// Mixed into a component that wants the primary pointer. Input calls these on every
// active-and-enabled component of the object that took the press: that object is the topmost
// UI element's nearest handler, or else the topmost world collider's object.
// Several events can come between two frames; while one of these runs, Input::mousePosition() is
// where that event happened.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown() {}
    // Every frame the button stays held after the press frame, wherever the pointer is.
    virtual void OnPointerDrag() {}
    // On release, wherever the pointer is.
    virtual void OnPointerUp() {}
    // After OnPointerUp, when the release is over the same object that took the press.
    virtual void OnPointerClick() {}

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace zubo
