#include "board/ScoreFlyingPooler.h"

namespace zubo {

Ref<ScoreFlyingPooler> ScoreFlyingPooler::instance;

void ScoreFlyingPooler::Awake() {
    ObjectPooler::Awake();
    instance = this;
}

}  // namespace zubo
