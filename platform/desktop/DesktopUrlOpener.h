#pragma once

#include "platform/UrlOpener.h"

#include <string>
#include <string_view>

namespace zubo {

class DebugLog;

// Hands an address to the desktop's opener (xdg-open), which shows it in the browser or the store app.
// The program gets the address as its one argument, never through a shell, and is reaped when it ends.
// Only web and store addresses go out; anything else is refused with a line in the log.
class DesktopUrlOpener : public UrlOpener {
public:
    static constexpr std::size_t kMaxLength = 4096;

    // `program` is looked up in PATH.
    explicit DesktopUrlOpener(DebugLog& log, std::string program = "xdg-open");

    // False when the address was refused or the program could not be started.
    bool Open(const std::string& url) override;

    // Why `url` may not be opened; empty when it may: an http:, https: or market: address, no longer than
    // kMaxLength, without control characters.
    static std::string Problem(std::string_view url);

private:
    DebugLog& log_;
    std::string program_;
};

}  // namespace zubo
