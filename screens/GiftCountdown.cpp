/*
 * Plain arithmetic on seconds since midnight, with no state: Remaining builds on Elapsed, and
 * StillWaiting and Format take what is left.
 */
#include "screens/GiftCountdown.h"

#include <cmath>
#include <cstdio>

namespace zubo {

double GiftCountdown::Elapsed(double startOfDay, double now) {
    double elapsed = now - startOfDay;
    // A start at 86000 and now at 400 give -85600, which becomes 800 seconds.
    if (elapsed < 0) elapsed += kSecondsPerDay;
    return elapsed;
}

double GiftCountdown::Remaining(double waitSeconds, double startOfDay, double now) {
    return waitSeconds - Elapsed(startOfDay, now);
}

bool GiftCountdown::ValidStart(double startOfDay) {
    return std::isfinite(startOfDay) && startOfDay >= 0 && startOfDay < kSecondsPerDay;
}

bool GiftCountdown::StillWaiting(double remaining, double waitSeconds) {
    return remaining > 0 && remaining <= waitSeconds;
}

std::string GiftCountdown::Format(double remaining) {
    // NaN, infinite or spent waits print 00:00:00; 3661.9 is cut to 3661 and prints 01:01:01.
    const long long whole = std::isfinite(remaining) && remaining > 0 ? static_cast<long long>(remaining) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

}  // namespace zubo
