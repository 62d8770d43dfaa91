#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <vector>

namespace zubo {

class AnimationLabel;

// A row of rolling digits; labels[0] shows the ones.
class ScoreLabel : public Component {
public:
    std::vector<Ref<AnimationLabel>> labels;  // scene data

    void SetNumber(int number, bool animation);
    void SetRandomNumber(int value);
    // The number the digits show now.
    int shownNumber() const;
};

}  // namespace zubo
