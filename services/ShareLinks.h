#pragma once

#include <string>
#include <string_view>

namespace zubo {

// The web addresses the game opens, on the hosts of the build settings. Texts that go into a query are
// percent-encoded, so a share text cannot add or change parameters of its own.
class ShareLinks {
public:
    // https://STORE/store/apps/details?id=PACKAGE (the package percent-encoded).
    static std::string StorePage(std::string_view packageId);
    // https://FACEBOOK/sharer/sharer.php?u=TEXT
    static std::string FacebookSharer(std::string_view text);
    // https://TWITTER/intent/tweet?text=TEXT&hashtags=ZUBO
    static std::string TwitterTweet(std::string_view text);
    // RFC 3986: every byte but the unreserved ones as %XX (upper-case hex).
    static std::string PercentEncode(std::string_view text);
};

}  // namespace zubo
