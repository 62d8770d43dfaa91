#pragma once

#include "board/ObjectPooler.h"

namespace zubo {

// The pool of rising score signs.
class ScoreFlyingPooler : public ObjectPooler {
public:
    static Ref<ScoreFlyingPooler> instance;

protected:
    void Awake() override;
};

}  // namespace zubo
