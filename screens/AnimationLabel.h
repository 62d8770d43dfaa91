#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

namespace zubo {

class Text;
class UIRect;

// One rolling digit: the old digit slides out and the new one slides in, up when it grew.
class AnimationLabel : public Component {
public:
    Ref<Text> rootLabel;   // scene data: shows the current digit
    Ref<Text> cloneLabel;  // scene data: carries the old digit away

    void SetNewValue(int val, bool animation);
    int shownValue() const { return value; }

protected:
    void Start() override;

private:
    void FindParts();
    int value = 0;
    Ref<Text> text;
    Ref<UIRect> rt;
    Vec3 topPos;
    Vec3 bottomPos;
};

}  // namespace zubo
