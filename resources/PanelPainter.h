#pragma once

#include "platform/Color.h"
#include "platform/Texture.h"
#include "resources/Sdf.h"

namespace zubo {

class Canvas2D;

// The pieces pop-up panels are built from: the cream card, the title ribbon, the inset well, the
// glossy pill buttons, the round icon base, the sharing card and the present of the gift panels.
// Sliced pieces keep every corner, end and shade inside their borders, so their middle stretches
// without a seam.
class PanelPainter {
public:
    enum class Tone { Green, Orange, Blue, Red, Grey };

    static constexpr int kBoxSize = 192;
    static constexpr int kBoxBorder = 64;
    static constexpr int kHeaderWidth = 224;
    static constexpr int kHeaderHeight = 112;
    static constexpr int kHeaderBorder = 80;  // left and right
    static constexpr int kInsetSize = 128;
    static constexpr int kInsetBorder = 40;
    static constexpr int kButtonWidth = 160;
    static constexpr int kButtonHeight = 112;
    static constexpr int kButtonBorder = 60;  // left and right: the round ends
    static constexpr int kRoundSize = 128;
    static constexpr int kCardSize = 192;
    static constexpr int kCardBorder = 72;
    static constexpr int kGiftSize = 224;

    // Plain white, for the dimming overlay and the camera flash: their Images tint and fade it.
    static Texture White(int size);
    static Texture Box(int size);
    static Texture Header(int width, int height);
    static Texture Inset(int size);
    static Texture Button(Tone tone, int width, int height);
    // White and light greys only, so the Image's colour tints it and its shading still shows.
    static Texture RoundButton(int size);
    // The navy score card of the sharing panel, gold-framed, with stars in its corners.
    static Texture ShareCard(int size);
    static Texture GiftBox(int size);

    static Color ToneColor(Tone tone);

private:
    static void Card(Canvas2D& c, const Sdf::Field& card, float lip, Color rim, Color face, float rimWidth);
    static void Bow(Canvas2D& c, float cx, float cy, float s, Color ribbon);
};

}  // namespace zubo
