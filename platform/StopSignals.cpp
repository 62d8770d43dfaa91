#include "platform/StopSignals.h"

#include <csignal>

namespace zubo {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void NoteStopSignal(int signal) { received = signal; }

constexpr int kWatched[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls: a write to the store in progress is not cut short by the signal. A second
    // signal of the same kind ends the program at once, as it would have, should the quit itself hang.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : kWatched) sigaction(signal, &action, nullptr);
}

int StopSignals::Received() { return received; }

void StopSignals::Reset() { received = 0; }

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "";
    }
}

}  // namespace zubo
