/*
 * Builds the store and sharing addresses by joining a host from BuildSettings, a fixed path and a
 * query value passed through PercentEncode.
 */
#include "services/ShareLinks.h"

#include "services/BuildSettings.h"

namespace zubo {

std::string ShareLinks::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte such as 0xC3 could turn negative and
        // index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // The high four bits come first: '&' is 0x26 and becomes %26, and a two-byte UTF-8
            // character becomes two such groups.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        }
    }
    return out;
}

std::string ShareLinks::StorePage(std::string_view packageId) {
    return "https://" + BuildSettings::StoreHost() + "/store/apps/details?id=" + PercentEncode(packageId);
}

std::string ShareLinks::FacebookSharer(std::string_view text) {
    return "https://" + BuildSettings::FacebookHost() + "/sharer/sharer.php?u=" + PercentEncode(text);
}

std::string ShareLinks::TwitterTweet(std::string_view text) {
    return "https://" + BuildSettings::TwitterHost() + "/intent/tweet?text=" + PercentEncode(text) + "&hashtags=ZUBO";
}

}  // namespace zubo
