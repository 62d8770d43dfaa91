#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

// The debug log: lines in the order written, echoed to stderr unless silenced. A line may carry a
// channel (analytics events use one) so that tools can pick out one kind of line. Only the latest
// lines are kept, so a long run does not grow; a tool that reports every line asks for all of them.
class DebugLog {
public:
    static constexpr std::size_t kDefaultKeep = 4096;

    struct Line {
        std::string text;
        std::string channel;  // empty for ordinary lines
    };

    static constexpr std::string_view kWarningChannel = "warning";

    void Log(std::string_view text, std::string_view channel = {});
    // A line the player must see even with the echo off: what went wrong with their files, say.
    void Warn(std::string_view text);
    const std::deque<Line>& entries() const { return lines_; }
    std::vector<std::string> lines() const;
    std::vector<std::string> LinesIn(std::string_view channel) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }
    void SetEcho(bool echo) { echo_ = echo; }
    bool echo() const { return echo_; }
    // The most lines kept, the oldest going first; 0 keeps every line.
    void SetKeep(std::size_t lines);
    std::size_t keep() const { return keep_; }

private:
    std::deque<Line> lines_;
    std::size_t keep_ = kDefaultKeep;
    bool echo_ = true;
};

}  // namespace zubo
