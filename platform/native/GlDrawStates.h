#pragma once

#include "platform/DrawList.h"

#include <utility>
#include <vector>

namespace zubo {

// The drawing states a list draws with, told apart the way a software rasterizer (Mesa's
// llvmpipe) tells them apart: it builds code of its own for every mix of blending, stencil and
// colour writes, texel format and power-of-two sides of the texture, at the first draw that needs
// it. Drawing one invisible quad per state has all of a first frame's code built at once, and
// none that frame will not use. Stand-in textures of each kind are made on the current context.
class GlDrawStates {
public:
    struct State {
        BlendMode blend = BlendMode::Alpha;
        StencilMode stencil = StencilMode::Off;
        bool luminanceAlpha = false;
        bool potWidth = true;
        bool potHeight = true;
        bool operator==(const State&) const = default;
    };

    // Reads the list's textures: make it before another thread may touch them.
    explicit GlDrawStates(const DrawList& list);
    explicit GlDrawStates(std::vector<State> states) : states_(std::move(states)) {}
    ~GlDrawStates();
    GlDrawStates(const GlDrawStates&) = delete;
    GlDrawStates& operator=(const GlDrawStates&) = delete;

    // Each state once, in the order the list first uses it.
    const std::vector<State>& states() const { return states_; }
    // A texture of a few clear texels of the state's kind, made at the first call for that kind.
    unsigned int StandIn(const State& state);

private:
    struct StandInTexture {
        State kind;
        unsigned int name = 0;
    };
    std::vector<State> states_;
    std::vector<StandInTexture> standIns_;
};

}  // namespace zubo
