#pragma once

#include <string_view>

namespace zubo {

class DebugLog;

// The game's analytics events. Each one is a debug-log line on the channel "analytics", so tools
// and tests can read the events apart from other lines. A value follows the name with no separator:
// ("startgame_with_skin", "wooden") logs "startgame_with_skinwooden".
class FirebaseLogEvent {
public:
    static constexpr std::string_view kChannel = "analytics";

    static void CallFirebaseLogEvent(DebugLog& log, std::string_view eventName);
    static void CallFirebaseLogEvent(DebugLog& log, std::string_view eventName, int value);
    static void CallFirebaseLogEvent(DebugLog& log, std::string_view eventName, std::string_view value);
};

}  // namespace zubo
