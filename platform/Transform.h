#pragma once

#include "platform/Vec2.h"
#include "platform/Vec3.h"

namespace zubo {

class GameObject;

// Position, rotation about z (degrees, counter-clockwise) and scale of a scene object,
// relative to its parent. World values are composed through the parents on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    // The product of the scales up the hierarchy.
    Vec3 lossyScale() const;

    // From this transform's own space (where its children live) to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    GameObject& gameObject() const { return *owner_; }

private:
    friend class GameObject;
    void Rebind(GameObject& owner) { owner_ = &owner; }

    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_ = Vec3::One();
};

}  // namespace zubo
