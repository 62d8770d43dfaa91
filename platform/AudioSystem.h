#pragma once

namespace zubo {

class AudioSystem {};

}  // namespace zubo
