#pragma once

#include "board/ObjectPooler.h"

namespace zubo {

// The pool of light lines that sweep along cleared lines; the scene that makes the board hands it over.
class LightLinePooler : public ObjectPooler {};

}  // namespace zubo
