#pragma once

namespace zubo {

// SIGTERM, SIGINT and SIGHUP (a shutdown, Ctrl+C, a closed terminal or a logout) asking the game to
// stop. The handler only notes the signal; the loops that run the game look at it every frame and
// quit the ordinary way, so the quit save is made and the store is written before the process ends.
class StopSignals {
public:
    // Installs the handlers; once is enough, again does no harm. Each handles its first signal only.
    static void Install();
    // The signal that asked to stop, or 0.
    static int Received();
    static bool Requested() { return Received() != 0; }
    // For tests: forget a signal already seen.
    static void Reset();
    // "SIGTERM" for SIGTERM, and so on.
    static const char* Name(int signal);
};

}  // namespace zubo
