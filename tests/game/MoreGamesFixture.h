#pragma once

#include "platform/Color.h"
#include "platform/Downloader.h"
#include "platform/PngCodec.h"
#include "platform/Texture.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zubo::testing {

// The PNG file of a picture of one colour, with a white square in its middle so it is not flat.
inline std::string PaintedPng(Color color, int width = 64, int height = 64) {
    Texture picture(width, height);
    const auto channel = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool middle = x > width / 3 && x < 2 * width / 3 && y > height / 3 && y < 2 * height / 3;
            std::uint8_t* p = picture.Pixel(x, y);
            p[0] = middle ? 255 : channel(color.r);
            p[1] = middle ? 255 : channel(color.g);
            p[2] = middle ? 255 : channel(color.b);
            p[3] = 255;
        }
    const std::vector<std::uint8_t> png = PngCodec::Encode(picture, true);
    return {png.begin(), png.end()};
}

// One PNG chunk: its length, type, data and checksum.
inline std::string PngChunk(const std::string& type, const std::string& data) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : type + data) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int k = 0; k < 8; ++k) crc = (crc & 1u) != 0 ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xffffffffu;
    const auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    return be(static_cast<std::uint32_t>(data.size())) + type + data + be(crc);
}

// A PNG whose frame is sound: the signature, a header of `width` x `height` (8-bit RGBA), one data chunk of
// `data` as given, the end.
inline std::string FramedPng(std::uint32_t width, std::uint32_t height, const std::string& data) {
    std::string header;
    for (const std::uint32_t v : {width, height})
        header += std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                              static_cast<char>(v)};
    header += std::string{8, 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", data) +
           PngChunk("IEND", "");
}

// A downloader the test answers by hand: requests wait until the test gives their result.
class FakeDownloader : public Downloader {
public:
    struct Request {
        std::string url;
        DownloadLimits limits;
        std::function<void(const DownloadResult&)> done;
    };

    void Get(const std::string& url, const DownloadLimits& limits,
             std::function<void(const DownloadResult&)> done) override {
        requests.push_back({url, limits, std::move(done)});
    }
    void Poll() override {
        auto due = std::move(answered_);
        answered_.clear();
        for (auto& [done, result] : due) done(result);
    }
    std::size_t pending() const override { return requests.size() + answered_.size(); }

    // The oldest waiting request gets this result at the next poll.
    void Answer(DownloadResult result) {
        if (requests.empty()) return;
        answered_.emplace_back(std::move(requests.front().done), std::move(result));
        requests.pop_front();
    }
    void AnswerBody(std::string body) {
        DownloadResult result;
        result.ok = true;
        result.httpStatus = 200;
        result.body = std::move(body);
        Answer(std::move(result));
    }
    void AnswerError(std::string error, long status = 0) {
        DownloadResult result;
        result.httpStatus = status;
        result.error = std::move(error);
        Answer(std::move(result));
    }

    std::deque<Request> requests;

private:
    std::vector<std::pair<std::function<void(const DownloadResult&)>, DownloadResult>> answered_;
};

}  // namespace zubo::testing
