/*
 * Clears the callbacks of all four event types in one call.
 */
#include "platform/EventTrigger.h"

namespace zubo {

void EventTrigger::RemoveAllListeners() {
    for (NamedCallbacks& e : entries_) e.RemoveAllListeners();
}

}  // namespace zubo
