/*
 * Paints a square icon: a background with a vertical gradient, then a two by two grid of digit
 * cells. Measures are fractions of the side, so the layout scales with the size. Each cell is
 * painted from back to front: shadow, body, digit.
 */
#include "resources/AppIconPainter.h"

#include "resources/Canvas2D.h"
#include "resources/DigitGlyph.h"
#include "resources/Paint.h"
#include "resources/Palette.h"
#include "resources/Sdf.h"

namespace zubo {

namespace {

// Each row adds up to ten, as a line the player clears.
constexpr int kDigits[2][2] = {{4, 6}, {7, 3}};

void DrawCell(Canvas2D& canvas, float cx, float cy, float half, int digit) {
    const Color base = Palette::Candy(digit);
    const float radius = half * 0.28f;
    canvas.Shadow(Sdf::RoundedRect(cx, cy, half, half, radius), Palette::Shadow(0.45f), half * 0.12f, 0.0f,
                  half * 0.08f);
    canvas.Fill(Sdf::RoundedRect(cx, cy, half, half, radius),
                Paint::Linear(cx, cy - half, Paint::Shade(base, 1.25f), cx, cy + half, Paint::Shade(base, 0.85f)));
    canvas.Fill(DigitGlyph::Field(digit, cx, cy, half * 1.15f), Paint::Solid(Palette::Cream()));
}

}  // namespace

Texture AppIconPainter::Icon(int size, bool maskable) {
    Canvas2D canvas(size, size);
    const float s = static_cast<float>(size);
    const float middle = s * 0.5f;
    // A launcher's mask keeps at least the middle 80% circle.
    const float backHalf = maskable ? middle : s * 0.46f;
    canvas.Fill(Sdf::RoundedRect(middle, middle, backHalf, backHalf, maskable ? 0.0f : s * 0.2f),
                Paint::Linear(middle, 0, Paint::Shade(Palette::Board(), 1.2f), middle, s, Palette::BoardDeep()));
    // Maskable at size 100: step is 26 and half 11.44, so a cell's outer corner lies 13 + 11.44 =
    // 24.44 from the middle on each axis. That is about 34.6 along the diagonal, inside the
    // launcher's circle of radius 40.
    const float area = maskable ? s * 0.52f : s * 0.66f;
    const float step = area * 0.5f;
    const float half = step * 0.44f;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            DrawCell(canvas, middle + (static_cast<float>(column) - 0.5f) * step,
                     middle + (static_cast<float>(row) - 0.5f) * step, half, kDigits[row][column]);
    return canvas.ToTexture();
}

}  // namespace zubo
