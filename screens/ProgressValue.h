#pragma once

namespace zubo {

// A value with its maximum, read as a fraction or a percentage.
struct ProgressValue {
    float m_Value = 0.0f;
    float m_MaxValue = 0.0f;

    ProgressValue() = default;
    ProgressValue(float value, float maxValue) : m_Value(value), m_MaxValue(maxValue) {}

    float AsFloat() const { return m_Value; }
    int AsInt() const { return static_cast<int>(m_Value); }
    // An empty range reads as empty rather than as a division by zero.
    float Normalized() const { return m_MaxValue > 0.0f ? m_Value / m_MaxValue : 0.0f; }
    float PercentAsFloat() const { return Normalized() * 100.0f; }
    int PercentAsInt() const { return static_cast<int>(PercentAsFloat()); }
    void Set(float newValue) { m_Value = newValue; }
};

}  // namespace zubo
