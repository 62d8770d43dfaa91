#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zubo {

// The debug log: lines in the order written, echoed to stderr unless silenced. A line may carry a
// channel (analytics events use one) so that tools can pick out one kind of line.
class DebugLog {
public:
    struct Line {
        std::string text;
        std::string channel;  // empty for ordinary lines
    };

    static constexpr std::string_view kWarningChannel = "warning";

    void Log(std::string_view text, std::string_view channel = {});
    // A line the player must see even with the echo off: what went wrong with their files, say.
    void Warn(std::string_view text);
    const std::vector<Line>& entries() const { return lines_; }
    std::vector<std::string> lines() const;
    std::vector<std::string> LinesIn(std::string_view channel) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }
    void SetEcho(bool echo) { echo_ = echo; }
    bool echo() const { return echo_; }

private:
    std::vector<Line> lines_;
    bool echo_ = true;
};

}  // namespace zubo
