/*
 * Fills the pool on waking, then records it as the instance.
 */
#include "board/LightLinePooler.h"

namespace zubo {

Ref<LightLinePooler> LightLinePooler::instance;

void LightLinePooler::Awake() {
    ObjectPooler::Awake();
    instance = this;
}

}  // namespace zubo
