/*
 * Rolls a digit with two labels: the clone takes over the old text and slides out from the centre
 * while the root brings the new text in from the opposite side. Both travel one rect height, which
 * FindParts measures in Start or on an earlier animated change.
 */
#include "screens/AnimationLabel.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/UIRect.h"

#include <string>

namespace zubo {

namespace {

constexpr float kRollSeconds = 0.3f;

void Show(Text* label, int digit) {
    if (label) label->SetText(std::to_string(digit));
}

}  // namespace

void AnimationLabel::Start() { FindParts(); }

void AnimationLabel::FindParts() {
    text = Ref<Text>(gameObject().GetComponent<Text>());
    rt = Ref<UIRect>(gameObject().GetComponent<UIRect>());
    // Without a rect the height is 0, so both end positions fall on the centre and the digit
    // changes in place.
    const float height = rt ? rt->rectSize().y : 0.0f;
    topPos = {0, height, 0};
    bottomPos = {0, -height, 0};
}

void AnimationLabel::SetNewValue(int val, bool animation) {
    Text* root = rootLabel.get();
    Text* clone = cloneLabel.get();
    if (!animation) {
        Show(root, val);
        Show(clone, val);
        value = val;
        return;
    }
    if (val == value) return;
    if (!rt) FindParts();
    const bool down = val < value;
    TweenEngine& tweens = engine().tweens();
    if (clone) {
        // The old text has to be copied before Show overwrites the root below.
        if (root) clone->SetText(root->text());
        // A roll still running is dropped first, so two tweens never pull the same label.
        tweens.Kill(clone->transform());
        clone->transform().SetLocalPosition({0, 0, 0});
        tweens.LocalMove(clone->transform(), down ? bottomPos : topPos, kRollSeconds);
    }
    if (root) {
        tweens.Kill(root->transform());
        root->transform().SetLocalPosition(down ? topPos : bottomPos);
        tweens.LocalMove(root->transform(), {0, 0, 0}, kRollSeconds);
    }
    Show(root, val);
    value = val;
}

}  // namespace zubo
