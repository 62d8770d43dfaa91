#pragma once

#include "platform/Ref.h"
#include "platform/Vec2.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace zubo {

class Button;
class Camera;
class Canvas;
class Engine;
class GameObject;

// Pointer, secondary button and the device back key. Backends and tests queue raw events at any
// time; Dispatch applies them in order at the start of the next frame and routes the primary
// pointer. A press goes to the topmost UI element under it (its nearest handler, or nobody when
// the element has none: it still blocks), and only when no UI is hit, to the topmost collider
// under it through the main camera. That object then gets the drags and the release.
class Input {
public:
    explicit Input(Engine& engine);

    // Screen positions are pixels from the bottom-left of the screen.
    void QueuePointerDown(Vec2 screen);
    void QueuePointerMove(Vec2 screen);
    void QueuePointerUp(Vec2 screen);
    void QueueSecondaryButton(bool down);
    void QueueBackKey();

    // The engine calls this first thing in every frame.
    void Dispatch();

    // 0 is the primary button (or touch), 1 the secondary; other numbers read false.
    bool GetMouseButton(int button) const;
    // Pressed or released during this frame.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return position_; }
    bool backKeyDown() const { return backKey_; }

    // The selected UI object: the last pressed button or trigger; a press elsewhere clears it.
    Ref<GameObject> currentSelected() const { return selected_; }
    // Selects from code, firing the object's Select triggers if it was not selected already.
    void SetSelected(GameObject* object);
    // The object that took the current press; null when the pointer is up or it is gone.
    GameObject* pressTarget() const;

    // The topmost raycast-target UI element under a screen point, handler or not.
    GameObject* RaycastUI(Vec2 screen) const;
    // The topmost collider's object under a screen point through the main camera, UI ignored.
    GameObject* RaycastWorld(Vec2 screen) const;
    bool IsPointerOverUI() const { return RaycastUI(position_) != nullptr; }
    // Live buttons under a canvas having that operation, topmost first, interactable or not.
    std::vector<Button*> ButtonsWithOperation(std::string_view operationName) const;
    static Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 screen);

private:
    enum class Kind { Down, Move, Up, Secondary, Back };
    struct Event {
        Kind kind;
        Vec2 position;
        bool down = false;
    };
    struct UiNode {
        GameObject* object;
        int sortingOrder;
    };

    void Apply(const Event& e);
    void Press(Vec2 screen);
    void Release(Vec2 screen);
    // Kept until the scene's shape or a canvas's order, switch or layer changes.
    const std::vector<UiNode>& UiTopmostFirst() const;
    bool TopmostStillValid() const;
    Camera* MainCamera() const;

    Engine* engine_;
    std::vector<Event> queue_;
    Vec2 position_{};
    bool primaryHeld_ = false;
    bool primaryDown_ = false;
    bool primaryUp_ = false;
    bool secondaryHeld_ = false;
    bool secondaryDown_ = false;
    bool secondaryUp_ = false;
    bool backKey_ = false;
    Ref<GameObject> pressed_;
    bool pressedOnUi_ = false;
    Ref<GameObject> selected_;
    // The live canvases, found again whenever the scene's shape changed.
    std::vector<Ref<Canvas>> canvases_;
    std::uint64_t canvasesVersion_ = 0;
    bool canvasesKnown_ = false;
    struct CanvasState {
        Ref<const Canvas> canvas;
        int sortingOrder;
        bool live;
        bool behindWorld;
        bool operator==(const CanvasState&) const = default;
    };
    static CanvasState StateOf(const Canvas& canvas);
    mutable std::vector<UiNode> topmost_;
    mutable std::vector<CanvasState> topmostCanvases_;  // every canvas the walk met, as it found them
    mutable std::uint64_t topmostVersion_ = 0;
    mutable bool topmostKnown_ = false;
};

}  // namespace zubo
