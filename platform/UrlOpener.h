#pragma once

#include <string>
#include <vector>

namespace zubo {

// Hands an address to whatever shows it: the desktop's browser, the phone's store, a test's list.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed on; nothing waits for the page to open.
    virtual bool Open(const std::string& url) = 0;
};

// Opens nothing and remembers every address, in order: the headless runs' opener, and what tests check.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace zubo
