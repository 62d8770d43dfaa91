/*
 * Splits a number into decimal digits, ones first, and reads it back from the labels.
 */
#include "screens/ScoreLabel.h"

#include "platform/Engine.h"
#include "screens/AnimationLabel.h"

namespace zubo {

// With three labels 407 gives 7, 0 and 4; digits beyond the last label are dropped, and spare
// labels get 0.
void ScoreLabel::SetNumber(int number, bool animation) {
    for (Ref<AnimationLabel>& label : labels) {
        if (AnimationLabel* digit = label.get()) digit->SetNewValue(number % 10, animation);
        number /= 10;
    }
}

void ScoreLabel::SetRandomNumber(int /*value*/) { SetNumber(engine().random().Range(0, 99999), true); }

int ScoreLabel::shownNumber() const {
    int number = 0;
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
        const AnimationLabel* digit = it->get();
        number = number * 10 + (digit ? digit->shownValue() : 0);
    }
    return number;
}

}  // namespace zubo
