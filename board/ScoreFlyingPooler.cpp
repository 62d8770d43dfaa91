/*
 * Links the FlyingScoreManager on an object passed to OnMade back to this pool, skipping objects
 * without one.
 */
#include "board/ScoreFlyingPooler.h"

#include "board/FlyingScoreManager.h"
#include "platform/GameObject.h"

namespace zubo {

void ScoreFlyingPooler::OnMade(GameObject& object) {
    if (FlyingScoreManager* sign = object.GetComponent<FlyingScoreManager>()) sign->pool = this;
}

}  // namespace zubo
