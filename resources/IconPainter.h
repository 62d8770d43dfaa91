#pragma once

#include "platform/Texture.h"
#include "resources/Sdf.h"

namespace zubo {

// The white glyphs of the panels' buttons, on transparent, centred in their square, with strokes
// thick enough to read at half their size. Their Images tint them.
class IconPainter {
public:
    enum class Glyph {
        Home,
        Restart,
        Play,
        Close,
        Share,
        Video,
        Skip,
        SoundOn,
        SoundOff,
        MusicOn,
        MusicOff,
        Help,
        Star,
        Trophy,
        Crown,
        Gift,
        Camera,
        Check,
        Sun,
        Moon,
        More,
        Facebook,
        Twitter,
        Back
    };
    static constexpr int kSize = 96;

    static Texture Icon(Glyph glyph, int size);
    // The glyph's shape in a square of `size` pixels (negative inside).
    static Sdf::Field Shape(Glyph glyph, float size);

private:
    // Each glyph is laid out on a 100 x 100 grid and scaled by `u` pixels per step.
    static Sdf::Field Home(float u);
    static Sdf::Field Restart(float u);
    static Sdf::Field Play(float u);
    static Sdf::Field Back(float u);
    static Sdf::Field Close(float u);
    static Sdf::Field Share(float u);
    static Sdf::Field Video(float u);
    static Sdf::Field Skip(float u);
    static Sdf::Field Speaker(float u, bool waves);
    static Sdf::Field Note(float u);
    static Sdf::Field Help(float u);
    static Sdf::Field Star(float u);
    static Sdf::Field Trophy(float u);
    static Sdf::Field Crown(float u);
    static Sdf::Field Gift(float u);
    static Sdf::Field Camera(float u);
    static Sdf::Field Check(float u);
    static Sdf::Field Sun(float u);
    static Sdf::Field Moon(float u);
    // Four small squares: a grid of more games.
    static Sdf::Field More(float u);
    // A bold lower-case f.
    static Sdf::Field Facebook(float u);
    // A small round bird.
    static Sdf::Field Twitter(float u);
    // The speaker without its waves and an X beside it.
    static Sdf::Field Muted(float u);
    // The glyph cut by a clear gap and crossed by a slash: the thing switched off.
    static Sdf::Field Crossed(Sdf::Field glyph, float u);
};

}  // namespace zubo
