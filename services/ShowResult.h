#pragma once

namespace zubo {

// How a shown video ended; only a finished one earns its reward.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace zubo
