#include "platform/MemoryPreferences.h"

namespace zubo {

// Nothing to write; succeeding clears the pending flag as a real store would.
bool MemoryPreferences::Write() { return true; }

}  // namespace zubo
