#pragma once

#include "platform/UrlOpener.h"

namespace zubo {

class DebugLog;

// Opens web addresses in a new tab of the browser, apart from the game's page (no opener), so
// the game keeps running where it was. Only http and https; anything else is refused and logged.
class WebUrlOpener : public UrlOpener {
public:
    explicit WebUrlOpener(DebugLog& log) : log_(&log) {}
    bool Open(const std::string& url) override;
    // Whether the page would open it: http(s) with no control characters.
    static bool Opens(const std::string& url);

private:
    DebugLog* log_;
};

}  // namespace zubo
