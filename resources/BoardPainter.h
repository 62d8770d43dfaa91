#pragma once

#include "platform/Texture.h"

namespace zubo {

// The pieces around the slots: the sum labels' plates, the trays under the shapes, the picture of a
// used tray shape, and the small board of the hat lesson (its mask, backing, frame and shadow).
class BoardPainter {
public:
    // A round plate behind a row or column sum; the red one marks a line the dragged shape touches.
    static Texture Counter(int size, bool red);
    // The recess a tray shape stands in.
    static Texture Tray(int size);
    // Nothing at all: a used shape restored into its tray must not show.
    static Texture Transparent(int size);
    // The hat lesson's board: a mask of its outline, a plain backing square, a frame whose corners are
    // the borders of a sliced sprite (`border` pixels each), and the soft shadow it casts below.
    static Texture InnerShadowMask(int size);
    static Texture Filled(int size);
    static Texture LargeMold(int size, int border);
    static Texture BoardShadow(int width, int height);
};

}  // namespace zubo
