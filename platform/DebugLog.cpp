#include "platform/DebugLog.h"

#include <cstdio>

namespace zubo {

void DebugLog::Log(std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool DebugLog::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace zubo
