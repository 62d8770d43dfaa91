#pragma once

#include <string>

namespace zubo {

// What the game offers to the device's share sheet. Every part may be empty.
struct ShareRequest {
    std::string text;
    // The page the message points at.
    std::string url;
    // A PNG file to attach, in the game's own folders.
    std::string picture;
    // Where a device without a share sheet goes instead; with none it does nothing.
    std::string link;
    bool operator==(const ShareRequest&) const = default;
};

}  // namespace zubo
