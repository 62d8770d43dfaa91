#pragma once

#include "board/ObjectPooler.h"

namespace zubo {

// The pool of light lines that sweep along cleared lines.
class LightLinePooler : public ObjectPooler {
public:
    static Ref<LightLinePooler> instance;

protected:
    void Awake() override;
};

}  // namespace zubo
