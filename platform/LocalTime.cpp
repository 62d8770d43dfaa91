/*
 * Gives the time of day from the system clock or, once fixed, from the set moment plus the
 * unscaled time passed since.
 */
#include "platform/LocalTime.h"

#include "platform/Clock.h"

#include <cmath>
#include <ctime>

namespace zubo {

namespace {

double WrapDay(double seconds) {
    double wrapped = std::fmod(seconds, LocalTime::kSecondsPerDay);
    // fmod keeps the sign of its input: -3600 stays -3600 and becomes 82800 here.
    if (wrapped < 0) wrapped += LocalTime::kSecondsPerDay;
    return wrapped;
}

}  // namespace

double LocalTime::SecondsSinceMidnight() const {
    if (!fixedAt_) return SystemSecondsSinceMidnight();
    // Fixed at 86390 and read 20 seconds later, the sum 86410 wraps to 10.
    return WrapDay(fixedAt_->dayTime + (clock_.unscaledTimePrecise() - fixedAt_->realTime));
}

void LocalTime::Fix(double secondsSinceMidnight) {
    fixedAt_ = Fixed{WrapDay(secondsSinceMidnight), clock_.unscaledTimePrecise()};
}

double LocalTime::SystemSecondsSinceMidnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    const std::time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

}  // namespace zubo
