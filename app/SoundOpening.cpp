/*
 * Opens the sound device on a worker thread that writes to a private log, then passes both to the
 * engine from a later frame.
 */
#include "app/SoundOpening.h"

#include "platform/Engine.h"

#include <chrono>

namespace zubo {

void SoundOpening::Start() {
    if (started_) return;
    started_ = true;
    log_.SetEcho(false);
    device_ = std::async(std::launch::async, [this] { return OpenAlDevice::Open(log_); });
}

SoundOpening::~SoundOpening() {
    if (device_.valid()) device_.wait();
}

void SoundOpening::HandOver(Engine& engine) {
    if (!device_.valid() || device_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    for (const DebugLog::Line& line : log_.entries()) engine.log().Log(line.text, line.channel);
    // get() empties the future, so later calls return at the first test.
    if (std::unique_ptr<OpenAlDevice> device = device_.get()) engine.audio().SetDevice(std::move(device));
}

}  // namespace zubo
