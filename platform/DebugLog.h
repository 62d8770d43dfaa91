#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zubo {

// The debug log: lines in the order written, echoed to stderr unless silenced.
class DebugLog {
public:
    void Log(std::string_view line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }
    void SetEcho(bool echo) { echo_ = echo; }
    bool echo() const { return echo_; }

private:
    std::vector<std::string> lines_;
    bool echo_ = true;
};

}  // namespace zubo
