#pragma once

namespace zubo {

// Whether the device has a network. A desktop is taken to be online; a script or a test says otherwise.
class NetWorkState {
public:
    static bool IsOnline() { return online_; }
    static void SetOnline(bool online) { online_ = online; }

private:
    static inline bool online_ = true;
};

}  // namespace zubo
