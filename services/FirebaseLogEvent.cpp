/*
 * Turns each event into one log line on the shared channel; the overloads differ only in how the
 * value becomes text: "level" with 3 gives "level3".
 */
#include "services/FirebaseLogEvent.h"

#include "platform/DebugLog.h"

#include <string>

namespace zubo {

void FirebaseLogEvent::CallFirebaseLogEvent(DebugLog& log, std::string_view eventName) { log.Log(eventName, kChannel); }

void FirebaseLogEvent::CallFirebaseLogEvent(DebugLog& log, std::string_view eventName, int value) {
    log.Log(std::string(eventName) + std::to_string(value), kChannel);
}

void FirebaseLogEvent::CallFirebaseLogEvent(DebugLog& log, std::string_view eventName, std::string_view value) {
    log.Log(std::string(eventName) + std::string(value), kChannel);
}

}  // namespace zubo
