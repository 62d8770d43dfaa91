#pragma once

#include <string>

namespace zubo {

// The arithmetic of the free gift's wait. Only the time of day the wait began is stored, so a wait
// is measured within one day: a start later in the day than now means midnight came in between.
class GiftCountdown {
public:
    static constexpr double kSecondsPerDay = 86400.0;

    // Seconds from `startOfDay` to `now` (both seconds since midnight), in [0, one day).
    static double Elapsed(double startOfDay, double now);
    // What is left of a wait of `waitSeconds` begun at `startOfDay`; zero or less once it is over.
    static double Remaining(double waitSeconds, double startOfDay, double now);
    // Whether a stored start can be a time of day at all.
    static bool ValidStart(double startOfDay);
    // Still waiting: something is left and no more than the whole wait.
    static bool StillWaiting(double remaining, double waitSeconds);
    // "HH:MM:SS" of whole seconds, the hours not cut at a day (a wait of 25 hours shows 25:00:00).
    static std::string Format(double remaining);
};

}  // namespace zubo
