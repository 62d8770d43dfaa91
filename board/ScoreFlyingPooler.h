#pragma once

#include "board/ObjectPooler.h"

namespace zubo {

// The pool of rising score signs. The scene that makes the board hands it the pool.
class ScoreFlyingPooler : public ObjectPooler {
protected:
    // Each sign knows its pool, to go back to it when it has risen.
    void OnMade(GameObject& object) override;
};

}  // namespace zubo
