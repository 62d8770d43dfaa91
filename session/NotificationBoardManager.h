#pragma once

// Moved to screens/; the board still names this path until its follow-up is lifted out.
#include "screens/NotificationBoardManager.h"
