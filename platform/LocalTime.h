#pragma once

#include <optional>

namespace zubo {

class Clock;

// The local time of day, which the free gift's wait is counted in. The system's by default; a script or
// a test fixes it to a moment, from which it runs on with the engine's real time, so a day can pass in
// a headless run and midnight can be crossed on purpose.
class LocalTime {
public:
    static constexpr double kSecondsPerDay = 86400.0;

    explicit LocalTime(const Clock& clock) : clock_(clock) {}

    // Seconds since local midnight, in [0, 86400).
    double SecondsSinceMidnight() const;
    // From this moment the day reads `secondsSinceMidnight` (taken modulo a day) and runs with real time.
    void Fix(double secondsSinceMidnight);
    // Back to the system's clock.
    void UseSystem() { fixedAt_.reset(); }
    bool fixed() const { return fixedAt_.has_value(); }

private:
    struct Fixed {
        double dayTime;
        double realTime;
    };
    static double SystemSecondsSinceMidnight();
    const Clock& clock_;
    std::optional<Fixed> fixedAt_;
};

}  // namespace zubo
