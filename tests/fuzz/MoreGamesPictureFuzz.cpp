// A more-games picture as a server may send it: any bytes are accepted or refused with a reason, and a
// picture accepted decodes within the cache's bounds and survives being written out and read back.
#include "platform/PngCodec.h"
#include "services/MoreGamesImageCache.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zubo;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string problem = MoreGamesImageCache::Problem(bytes);
    const auto picture = PngCodec::Decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (!problem.empty()) return 0;
    FuzzCheck(picture.has_value(), "an accepted picture decodes");
    FuzzCheck(picture->width >= 1 && picture->height >= 1 && picture->width <= MoreGamesImageCache::kMaxSide &&
                  picture->height <= MoreGamesImageCache::kMaxSide,
              "an accepted picture is within the cache's bounds");
    FuzzCheck(picture->rgba.size() ==
                  static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4u,
              "an accepted picture has all its pixels");
    const std::vector<std::uint8_t> png = PngCodec::Encode(*picture, true);
    const auto again = PngCodec::Decode(png);
    FuzzCheck(again.has_value() && again->rgba == picture->rgba, "an accepted picture reads back as written");
    return 0;
}
