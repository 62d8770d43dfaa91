/*
 * Drives a progress bar with a main strip and a high-score strip. Each has a target width, set
 * from a percentage, and a drawn width that Update moves toward it frame by frame; Place then lays
 * out the strip. All of these are in units of the strip's width, not percent. The full width is
 * measured once from the strip itself, before the bar starts resizing it, and percentages are
 * worked out against that.
 */
#include "screens/ProgressBarBehaviour.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/UIRect.h"

#include <cmath>
#include <string>

namespace zubo {

namespace {

// The high-score strip moves this many times faster than the main one.
constexpr int kHighScoreSpeedFactor = 5;

// Percentages to whole numbers, halves to the even neighbour. A percentage that comes back from a
// width is a hair off its decimal (42.5 % of 300 reads 42.49998): the noise is cut first.
int RoundHalfEven(double percent) {
    // Four decimals are kept: 43.49998 becomes 43.5 and then 44, where rounding it directly would
    // give 43.
    const double cleaned = std::round(percent * 1e4) / 1e4;
    return static_cast<int>(std::nearbyint(cleaned));
}

int PercentOf(const ProgressValue& value, float maxWidth) {
    // A bar with no range reads 0 instead of dividing by zero.
    if (maxWidth <= 0.0f) return 0;
    return RoundHalfEven(static_cast<double>(value.m_Value) / maxWidth * 100.0);
}

// The percentage is limited before scaling, so 150 on a strip of 300 gives 300 and -10 gives 0.
float ClampedWidth(float percent, float maxWidth) {
    if (percent < 0.0f) percent = 0.0f;
    if (percent > 100.0f) percent = 100.0f;
    return percent * maxWidth / 100.0f;
}

float WidthOf(const UIRect* strip) { return strip ? strip->rectSize().x : 0.0f; }

}  // namespace

const FillerProperty& ProgressBarBehaviour::FillerInfo() const {
    // Without its strip the bar has no range yet; the range is fixed once the strip is there.
    static const FillerProperty kNone;
    // Measured on first use and then kept. Place writes the filled width into the same strip, so
    // measuring again later would take a half-full bar for the whole range.
    if (!m_FillerInfo) {
        const UIRect* strip = m_FillRect.get();
        if (strip == nullptr) return kNone;
        m_FillerInfo = FillerProperty(0.0f, WidthOf(strip));
    }
    return *m_FillerInfo;
}

const FillerProperty& ProgressBarBehaviour::FillerInfoHighScore() const {
    static const FillerProperty kNone;
    if (!m_FillerInfoHighScore) {
        const UIRect* strip = m_FillRectHighScore.get();
        if (strip == nullptr) return kNone;
        m_FillerInfoHighScore = FillerProperty(0.0f, WidthOf(strip));
    }
    return *m_FillerInfoHighScore;
}

float ProgressBarBehaviour::OffsetOf(const UIRect* strip) const {
    const UIRect* own = gameObject().GetComponent<UIRect>();
    // Half the difference is the margin on each side: a bar 320 wide with a strip of 300 gives 10.
    return (WidthOf(own) - WidthOf(strip)) / 2.0f;
}

float ProgressBarBehaviour::XOffset() const {
    // NaN stands for not measured yet. The margin is kept for the same reason as the range, since
    // the strip's width changes once it has been placed.
    if (std::isnan(m_XOffset) && m_FillRect.get()) m_XOffset = OffsetOf(m_FillRect.get());
    return std::isnan(m_XOffset) ? 0.0f : m_XOffset;
}

float ProgressBarBehaviour::XOffsetHighScore() const {
    if (std::isnan(m_XOffsetHighScore) && m_FillRectHighScore.get())
        m_XOffsetHighScore = OffsetOf(m_FillRectHighScore.get());
    return std::isnan(m_XOffsetHighScore) ? 0.0f : m_XOffsetHighScore;
}

void ProgressBarBehaviour::SetFillerSizeAsPercentage(float percent) {
    const float max = FillerInfo().MaxWidth;
    // Only the target changes here; the strip follows in Update.
    m_Value = ProgressValue(ClampedWidth(percent, max), max);
}

void ProgressBarBehaviour::SetFillerSizeAsPercentageHighScore(float percent) {
    const float max = FillerInfoHighScore().MaxWidth;
    m_ValueHighScore = ProgressValue(ClampedWidth(percent, max), max);
}

// Reads the target, so it can be ahead of what is drawn.
int ProgressBarBehaviour::Value() const { return PercentOf(m_Value, FillerInfo().MaxWidth); }
int ProgressBarBehaviour::ValueHighScore() const { return PercentOf(m_ValueHighScore, FillerInfoHighScore().MaxWidth); }

// From the exact target, not its rounded read: small steps (a few points in a wide band) add up
// instead of being rounded away one by one.
void ProgressBarBehaviour::IncrementValue(float inc) { SetFillerSizeAsPercentage(m_Value.PercentAsFloat() + inc); }
void ProgressBarBehaviour::DecrementValue(float dec) { SetFillerSizeAsPercentage(m_Value.PercentAsFloat() - dec); }

void ProgressBarBehaviour::ShowHighScoreProgressbar() {
    if (UIRect* strip = m_FillRectHighScore.get()) strip->gameObject().SetActive(true);
}

void ProgressBarBehaviour::HideHighScoreProgressbar() {
    if (UIRect* strip = m_FillRectHighScore.get()) strip->gameObject().SetActive(false);
}

// Also about the target: it turns true as soon as the full width is asked for, while the strip may
// still be moving.
bool ProgressBarBehaviour::isDone() const { return m_Value.m_Value == FillerInfo().MaxWidth; }
bool ProgressBarBehaviour::isDoneHighScore() const {
    return m_ValueHighScore.m_Value == FillerInfoHighScore().MaxWidth;
}
// True when the drawn width has caught up with the target. The exact comparison works because Step
// lands on the target itself.
bool ProgressBarBehaviour::isPaused() const { return TransitoryValue == m_Value.m_Value; }
bool ProgressBarBehaviour::isPausedHighScore() const { return TransitoryValueHighScore == m_ValueHighScore.m_Value; }

void ProgressBarBehaviour::OnComplete() {
    // A callback may change the list; walk a copy.
    const OnCompleteEvent methods = OnCompleteMethods;
    for (const auto& method : methods)
        if (method) method();
}

void ProgressBarBehaviour::OnEnable() {
    TransitoryValue = 0.0f;
    m_Value = ProgressValue(0.0f, FillerInfo().MaxWidth);
    m_ValueHighScore = ProgressValue(0.0f, FillerInfoHighScore().MaxWidth);
    // Draws the empty bar at once. Drawn and target widths are both zero by now, so Update would
    // see nothing to do and leave the old strip and label.
    SetFillerSize(0.0f);
    SetFillerSizeAsPercentageHighScore(0.0f);
}

// Moves `drawn` by `distance` toward `target` without passing it: from 90 toward 100 by 15 gives
// 100, not 105. The result is then kept between 0 and maxWidth.
float ProgressBarBehaviour::Step(float drawn, float target, float distance, float maxWidth) {
    if (target > drawn) {
        drawn += distance;
        if (drawn > target) drawn = target;
    } else {
        drawn -= distance;
        if (drawn < target) drawn = target;
    }
    if (drawn >= maxWidth) drawn = maxWidth;
    if (drawn < 0.0f) drawn = 0.0f;
    return drawn;
}

void ProgressBarBehaviour::Update() {
    const float dt = engine().clock().deltaTime();
    const float speed = static_cast<float>(ProgressSpeed);
    if (TransitoryValue != m_Value.m_Value) {
        // The speed is in width units per second: at a speed of 100 a frame of 0.02 s moves the
        // strip by 2, and the high-score strip by 10.
        TransitoryValue = Step(TransitoryValue, m_Value.m_Value, dt * speed, FillerInfo().MaxWidth);
        SetFillerSize(TransitoryValue);
        // Fires on the frame the strip arrives at full width. After that the outer test fails, so
        // it does not repeat until the target moves away and the strip fills again.
        if (TriggerOnComplete && TransitoryValue == m_Value.m_Value && isDone()) OnComplete();
    }
    if (TransitoryValueHighScore != m_ValueHighScore.m_Value) {
        // Arriving here calls no completion callbacks; those belong to the main strip.
        TransitoryValueHighScore = Step(TransitoryValueHighScore, m_ValueHighScore.m_Value,
                                        dt * speed * kHighScoreSpeedFactor, FillerInfoHighScore().MaxWidth);
        SetFillerSizeHighScore(TransitoryValueHighScore);
    }
}

void ProgressBarBehaviour::Place(UIRect* strip, float inset, float width) {
    if (strip == nullptr) return;
    // Held by the parent's left edge; only the horizontal layout changes.
    if (strip->anchorMin().x != 0.0f || strip->anchorMax().x != 0.0f)
        strip->SetAnchors({0.0f, strip->anchorMin().y}, {0.0f, strip->anchorMax().y});
    // With the pivot on the left edge, a change of width moves only the right end.
    if (strip->pivot().x != 0.0f) strip->SetPivot({0.0f, strip->pivot().y});
    strip->size.x = width;
    strip->SetAnchoredPosition({inset, strip->anchoredPosition().y});
}

void ProgressBarBehaviour::SetFillerSize(float width) {
    // Read before Place runs, since the first read is what measures the strip.
    const float max = FillerInfo().MaxWidth;
    if (Text* label = m_AttachedText.get()) {
        // The label follows the drawn width, so it counts along with the movement: 150 of 300
        // shows "50 %".
        const int percent = max > 0.0f ? RoundHalfEven(static_cast<double>(width) / max * 100.0) : 0;
        label->SetText(std::to_string(percent) + " %");
    }
    Place(m_FillRect.get(), XOffset(), width);
}

void ProgressBarBehaviour::SetFillerSizeHighScore(float width) {
    Place(m_FillRectHighScore.get(), XOffsetHighScore(), width);
}

}  // namespace zubo
