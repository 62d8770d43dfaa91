#pragma once

#include "platform/ShareRequest.h"

#include <string>
#include <vector>

namespace zubo {

// Hands an address to whatever shows it: the desktop's browser, the phone's store, a test's list.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed on; nothing waits for the page to open.
    virtual bool Open(const std::string& url) = 0;
    // Whether the device has a share sheet (a phone's, the browser's); without one a share is its link.
    virtual bool CanShare() const { return false; }
    // Offers the request to the share sheet; true when it was handed on. Whether the player then
    // shares or cancels, nobody hears: the game rewards the offer.
    virtual bool Share(const ShareRequest& /*request*/) { return false; }
};

// Opens nothing and remembers every address and share, in order: the headless runs' opener, and what tests check.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool CanShare() const override { return shareSheet; }
    bool Share(const ShareRequest& request) override {
        shared.push_back(request);
        return shareSheet;
    }
    std::vector<std::string> opened;
    // Off: a device without a share sheet, like the desktop.
    bool shareSheet = false;
    std::vector<ShareRequest> shared;
};

}  // namespace zubo
