#pragma once

#include "platform/UrlOpener.h"

namespace zubo {

class DebugLog;

// Opens web addresses in a new tab of the browser, apart from the game's page (no opener), so
// the game keeps running where it was. Only http and https; anything else is refused and logged.
// Shares go to the browser's share sheet (WebShare.js).
class WebUrlOpener : public UrlOpener {
public:
    explicit WebUrlOpener(DebugLog& log);
    ~WebUrlOpener() override;
    WebUrlOpener(const WebUrlOpener&) = delete;
    WebUrlOpener& operator=(const WebUrlOpener&) = delete;
    bool Open(const std::string& url) override;
    // The Web Share API where the browser has it: the picture as a PNG file when the browser
    // shares files, else the text and address alone. Cancelled or refused shares go to the log.
    bool CanShare() const override;
    bool Share(const ShareRequest& request) override;
    // Whether the page would open it: http(s) with no control characters.
    static bool Opens(const std::string& url);

private:
    DebugLog* log_;
};

}  // namespace zubo
