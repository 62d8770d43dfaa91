/*
 * Appends log lines to a bounded queue, optionally printing them, and answers searches by scanning
 * it from oldest to newest. Lines already dropped cannot be found, and the lists returned are
 * copies that later logging does not alter.
 */
#include "platform/DebugLog.h"

#include <cstdio>

namespace zubo {

void DebugLog::Log(std::string_view text, std::string_view channel) {
    lines_.push_back({std::string(text), std::string(channel)});
    // One line was just added, so dropping one restores the limit.
    if (keep_ != 0 && lines_.size() > keep_) lines_.pop_front();
    // A string_view need not end in a zero byte, so the length is passed explicitly.
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void DebugLog::Warn(std::string_view text) {
    lines_.push_back({std::string(text), std::string(kWarningChannel)});
    if (keep_ != 0 && lines_.size() > keep_) lines_.pop_front();
    std::fprintf(stderr, "zubo: %.*s\n", static_cast<int>(text.size()), text.data());
}

void DebugLog::SetKeep(std::size_t lines) {
    keep_ = lines;
    while (keep_ != 0 && lines_.size() > keep_) lines_.pop_front();
}

std::vector<std::string> DebugLog::lines() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

std::vector<std::string> DebugLog::LinesIn(std::string_view channel) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.channel == channel) out.push_back(l.text);
    return out;
}

bool DebugLog::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace zubo
