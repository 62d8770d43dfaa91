#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace zubo {

class SpriteRenderer;

// A small score sign that rises and fades over a falling cell, then returns to its pool.
class FlyinScoreManager : public Cloneable<FlyinScoreManager> {
public:
    static constexpr Color defaultColor = Color::White();

    Ref<SpriteRenderer> character;  // template
    Ref<SpriteRenderer> number;     // template

protected:
    void OnEnable() override;
};

}  // namespace zubo
