#pragma once

#include "platform/Vec3.h"

#include <functional>
#include <optional>

namespace zubo {

class Shape;

// What the trays report of the player's hands and the deals, and the little they need to know of
// the game around them. The session fills these in; any left empty is a game without that part
// (no gate: no touch; no hats; no hat button).
class ShapeEvents {
public:
    // The one input gate: whether a shape may be picked, dragged or let go of now.
    std::function<bool()> acceptsInput;
    std::function<bool()> tutorialMode;
    std::function<bool()> rotateMode;
    // Hats in store, and where the hat button is in world space at depth 0.
    std::function<int()> hatCount;
    std::function<std::optional<Vec3>()> hatButton;

    std::function<void(Shape&)> picked;
    std::function<void(Shape&)> dragged;
    // Let go of away from the board and the hat: back to its tray.
    std::function<void(Shape&)> returned;
    // Let go of over the slots the board previews; `landed` once its cells have settled there.
    std::function<void(Shape&)> dropped;
    std::function<void(Shape&)> landed;
    // Let go of over the hat button with a hat in store; `reshaped` once it is back in its tray.
    std::function<void(Shape&)> droppedOnHat;
    std::function<void(Shape&)> reshaped;
    // A shape turns in its tray; `reshaped` when it is done.
    std::function<void(Shape&)> turning;
    // New shapes slide in; `holdButtons` keeps the display's buttons off until they are in.
    std::function<void(bool holdButtons)> dealStarted;
    // `checkMoves`: a deal made after a bonus looks whether any of its shapes fits.
    std::function<void(bool checkMoves, bool holdButtons)> dealSettled;

    bool AcceptsInput() const { return acceptsInput && acceptsInput(); }
    bool Tutorial() const { return tutorialMode && tutorialMode(); }
    bool Rotating() const { return rotateMode && rotateMode(); }
    int Hats() const { return hatCount ? hatCount() : 0; }
    std::optional<Vec3> HatButton() const { return hatButton ? hatButton() : std::nullopt; }
    static void Tell(const std::function<void(Shape&)>& event, Shape& shape) {
        if (event) event(shape);
    }
};

}  // namespace zubo
