#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "screens/FillerProperty.h"
#include "screens/ProgressValue.h"

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace zubo {

class Text;
class UIRect;

// A bar with two strips in one frame: the main strip, which may carry a percentage label, and the
// high-score strip, which can be hidden. Callers set target percentages; every frame each strip
// moves toward its target at a fixed speed, the high-score strip five times faster.
class ProgressBarBehaviour : public Cloneable<ProgressBarBehaviour> {
public:
    using OnCompleteEvent = std::vector<std::function<void()>>;

    Ref<UIRect> m_FillRect;
    Ref<UIRect> m_FillRectHighScore;
    Ref<Text> m_AttachedText;
    // Width units per second of the main strip.
    int ProgressSpeed = 100;
    bool TriggerOnComplete = false;
    OnCompleteEvent OnCompleteMethods;

    ProgressValue m_Value;
    ProgressValue m_ValueHighScore;
    float TransitoryValue = 0.0f;
    float TransitoryValueHighScore = 0.0f;

    void SetFillerSizeAsPercentage(float percent);
    void SetFillerSizeAsPercentageHighScore(float percent);
    // Targets as whole percentages, halves to the even neighbour.
    int Value() const;
    int ValueHighScore() const;
    void IncrementValue(float inc);
    void DecrementValue(float dec);
    void ShowHighScoreProgressbar();
    void HideHighScoreProgressbar();
    bool isDone() const;
    bool isDoneHighScore() const;
    bool isPaused() const;
    bool isPausedHighScore() const;
    // Fixed on first read from the strips' widths at that moment: the scene gives them full width.
    const FillerProperty& FillerInfo() const;
    const FillerProperty& FillerInfoHighScore() const;
    float XOffset() const;
    float XOffsetHighScore() const;
    void OnComplete();

protected:
    void OnEnable() override;
    void Update() override;

private:
    static float Step(float drawn, float target, float distance, float maxWidth);
    float OffsetOf(const UIRect* strip) const;
    void SetFillerSize(float width);
    void SetFillerSizeHighScore(float width);
    static void Place(UIRect* strip, float inset, float width);

    mutable std::optional<FillerProperty> m_FillerInfo;
    mutable std::optional<FillerProperty> m_FillerInfoHighScore;
    mutable float m_XOffset = std::numeric_limits<float>::quiet_NaN();
    mutable float m_XOffsetHighScore = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace zubo
