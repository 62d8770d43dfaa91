#pragma once

#include "platform/Color.h"
#include "platform/Texture.h"

namespace zubo {

class Canvas2D;

// The seven rank medals of the progress bar: stone, bronze, silver, gold, emerald, ruby, diamond,
// each with one pip more than the last, so the order reads without the colours too.
class MedalPainter {
public:
    static constexpr int kMedals = 7;

    // Medal 0..6 in full colour; numbers outside the range draw the nearest medal.
    static Texture Earned(int medal, int size);
    // The same medal as a dim grey silhouette: the rank is still to be reached.
    static Texture Greyed(const Texture& earned);

private:
    struct Metal {
        Color light, dark, ribbon;
    };
    static Metal MetalOf(int medal);
    static void Ribbon(Canvas2D& c, float s, const Metal& m);
    static void Pips(Canvas2D& c, float cx, float cy, float radius, int count, const Metal& m);
    static void Crown(Canvas2D& c, float cx, float baseY, float width, const Metal& m);
};

}  // namespace zubo
