/*
 * Builds button glyphs as distance fields and turns them into white textures. Icon asks Shape for
 * a field and fills it once; Shape turns the pixel size into a scale and picks the builder for the
 * glyph. The builders paint nothing: they place simple shapes on the grid and join, cut or grow
 * them, so the order of those operations decides what stays visible. A hole has to be cut before
 * the parts that should survive it are joined on. Nothing is kept between calls, and Shape can be
 * used without Icon.
 */
#include "resources/IconPainter.h"

#include "resources/Canvas2D.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace zubo {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStroke = 7.0f;  // half a stroke's width, in grid steps

// Takes a grid position to pixels. Radii and stroke widths don't pass through here, so they need
// their own factor of u.
Sdf::Point P(float u, float x, float y) { return {x * u, y * u}; }

// Points along a circle's arc, angles in degrees clockwise from the right (y grows down).
std::vector<Sdf::Point> ArcPoints(float u, float cx, float cy, float r, float fromDeg, float toDeg) {
    std::vector<Sdf::Point> points;
    const int steps = 24;
    // Both ends are included, which gives 25 points. From -50 to 235 degrees they lie 11.875
    // degrees apart.
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / steps) * kPi / 180.0f;
        points.push_back(P(u, cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    return points;
}

// Turns the sampled point back by the angle and measures it against an upright ellipse at the
// origin. As y grows down, positive degrees turn the ellipse clockwise; -22 lifts its right end.
Sdf::Field TurnedEllipse(float cx, float cy, float rx, float ry, float degrees) {
    const float a = degrees * kPi / 180.0f, cs = std::cos(a), sn = std::sin(a);
    const Sdf::Field e = Sdf::Ellipse(0, 0, rx, ry);
    return [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return e(dx * cs + dy * sn, -dx * sn + dy * cs);
    };
}

// The outline ends up `round` outside the given points, so neighbouring shapes must allow for
// that: an edge at x 34 grown by 5 grid steps lies at 29.
Sdf::Field Rounded(std::vector<Sdf::Point> points, float round) {
    return Sdf::Grow(Sdf::Polygon(std::move(points)), round);
}
}  // namespace

Texture IconPainter::Icon(Glyph glyph, int size) {
    Canvas2D c(size, size);
    // Holes are cut from the field rather than painted over, so they stay transparent.
    c.Fill(Shape(glyph, static_cast<float>(size)), Paint::Solid(Color::White()));
    return c.ToTexture();
}

Sdf::Field IconPainter::Shape(Glyph glyph, float size) {
    // Pixels per grid step: a size of 96 gives 0.96.
    const float u = size / 100.0f;
    switch (glyph) {
        case Glyph::Home: return Home(u);
        case Glyph::Restart: return Restart(u);
        case Glyph::Play: return Play(u);
        case Glyph::Close: return Close(u);
        case Glyph::Share: return Share(u);
        case Glyph::Video: return Video(u);
        case Glyph::Skip: return Skip(u);
        case Glyph::SoundOn: return Speaker(u, true);
        case Glyph::SoundOff: return Muted(u);
        case Glyph::MusicOn: return Note(u);
        case Glyph::MusicOff: return Crossed(Note(u), u);
        case Glyph::Help: return Help(u);
        case Glyph::Star: return Star(u);
        case Glyph::Trophy: return Trophy(u);
        case Glyph::Crown: return Crown(u);
        case Glyph::Gift: return Gift(u);
        case Glyph::Camera: return Camera(u);
        case Glyph::Check: return Check(u);
        case Glyph::Sun: return Sun(u);
        case Glyph::Moon: return Moon(u);
        case Glyph::More: return More(u);
        case Glyph::Facebook: return Facebook(u);
        case Glyph::Twitter: return Twitter(u);
        case Glyph::Back: return Back(u);
    }
    // Each enumerator returns from the switch, so only a value outside the enum gets here. A new
    // glyph without a case would show up as a check mark.
    return Check(u);
}

Sdf::Field IconPainter::Home(float u) {
    const Sdf::Field roof = Sdf::Polyline({P(u, 14, 50), P(u, 50, 17), P(u, 86, 50)}, kStroke * u);
    const Sdf::Field chimney = Sdf::RoundedRect(70 * u, 27 * u, 6 * u, 10 * u, 1.5f * u);
    // The gable's tip at y 37 stays below the underside of the roof's stroke, at about 26.5 there,
    // so a clear gap parts roof and walls.
    const Sdf::Field body = Sdf::Polygon({P(u, 26, 59), P(u, 50, 37), P(u, 74, 59), P(u, 74, 86), P(u, 26, 86)});
    const Sdf::Field door = Sdf::RoundedRect(50 * u, 76 * u, 8 * u, 12 * u, 3 * u);
    // The growth comes after the door is cut and so narrows it too, from a half width of 8 to 6.5.
    return Sdf::Union(Sdf::Union(roof, chimney), Sdf::Grow(Sdf::Subtract(body, door), 1.5f * u));
}

Sdf::Field IconPainter::Restart(float u) {
    // An open ring turning clockwise, its arrow head at the upper left pointing into the gap.
    const float cx = 50, cy = 53, r = 29, end = 235.0f;
    // The sweep covers 285 degrees and leaves a gap of 75 across the top.
    const Sdf::Field arc = Sdf::Polyline(ArcPoints(u, cx, cy, r, -50.0f, end), kStroke * u);
    const float a = end * kPi / 180.0f;
    const float ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
    // (tx, ty) is the direction of travel at the arc's end and (nx, ny) points outward from the
    // centre. The head's tip lies 17 steps ahead, near (47, 19); its base reaches 17 to either
    // side and starts 3 back, so it overlaps the stroke.
    const float tx = -std::sin(a), ty = std::cos(a), nx = std::cos(a), ny = std::sin(a);
    const Sdf::Field head =
        Rounded({P(u, ex + tx * 17, ey + ty * 17), P(u, ex + nx * 17 - tx * 3, ey + ny * 17 - ty * 3),
                 P(u, ex - nx * 17 - tx * 3, ey - ny * 17 - ty * 3)},
                2.0f * u);
    return Sdf::Union(arc, head);
}

// The corners' average x is about 49, which balances the arrow in its square although its box is
// off centre. Back mirrors these points about x 50 (34 to 66, 80 to 20), so change both together.
Sdf::Field IconPainter::Play(float u) { return Rounded({P(u, 34, 22), P(u, 80, 50), P(u, 34, 78)}, 5 * u); }

// The play arrow turned round: the way back.
Sdf::Field IconPainter::Back(float u) { return Rounded({P(u, 66, 22), P(u, 20, 50), P(u, 66, 78)}, 5 * u); }

Sdf::Field IconPainter::Close(float u) {
    const float w = kStroke * 1.15f * u;
    return Sdf::Union(Sdf::Capsule(P(u, 26, 26), P(u, 74, 74), w), Sdf::Capsule(P(u, 74, 26), P(u, 26, 74), w));
}

Sdf::Field IconPainter::Share(float u) {
    const Sdf::Point a = P(u, 70, 25), b = P(u, 29, 50), c = P(u, 70, 75);
    const Sdf::Field links = Sdf::Union(Sdf::Capsule(a, b, 4.5f * u), Sdf::Capsule(b, c, 4.5f * u));
    const Sdf::Field dots = Sdf::Union(Sdf::Union(Sdf::Circle(a.x, a.y, 13 * u), Sdf::Circle(b.x, b.y, 13 * u)),
                                       Sdf::Circle(c.x, c.y, 13 * u));
    return Sdf::Union(links, dots);
}

Sdf::Field IconPainter::Video(float u) {
    // A film camera: two reels on a body with its lens hood to the right.
    const Sdf::Field body = Sdf::RoundedRect(40 * u, 62 * u, 29 * u, 19 * u, 6 * u);
    // Rounding brings the hood's left edge to x 67, inside the body, which ends at 69.
    const Sdf::Field hood = Rounded({P(u, 70, 58), P(u, 88, 46), P(u, 88, 78), P(u, 70, 66)}, 3 * u);
    Sdf::Field reels = Sdf::Union(Sdf::Circle(27 * u, 30 * u, 12 * u), Sdf::Circle(55 * u, 30 * u, 12 * u));
    reels = Sdf::Subtract(reels, Sdf::Union(Sdf::Circle(27 * u, 30 * u, 4 * u), Sdf::Circle(55 * u, 30 * u, 4 * u)));
    return Sdf::Union(Sdf::Union(body, hood), reels);
}

Sdf::Field IconPainter::Skip(float u) {
    // The first tip and the second arrow's back overlap once rounded, which makes one joined
    // shape.
    return Sdf::Union(Rounded({P(u, 16, 27), P(u, 49, 50), P(u, 16, 73)}, 4 * u),
                      Rounded({P(u, 51, 27), P(u, 84, 50), P(u, 51, 73)}, 4 * u));
}

Sdf::Field IconPainter::Speaker(float u, bool waves) {
    Sdf::Field cone =
        Rounded({P(u, 14, 39), P(u, 28, 39), P(u, 48, 22), P(u, 48, 78), P(u, 28, 61), P(u, 14, 61)}, 3 * u);
    if (!waves) return cone;
    const float w = 5.5f * u;
    // The strokes cover radii 9.5 to 20.5 and 25.5 to 36.5, leaving 5 steps clear between the
    // waves.
    cone = Sdf::Union(cone, Sdf::Polyline(ArcPoints(u, 50, 50, 15, -42, 42), w));
    return Sdf::Union(cone, Sdf::Polyline(ArcPoints(u, 50, 50, 31, -45, 45), w));
}

Sdf::Field IconPainter::Note(float u) {
    // Two beamed quavers, heads tilted as an engraver draws them.
    const Sdf::Field heads = Sdf::Union(TurnedEllipse(30 * u, 74 * u, 13 * u, 9.5f * u, -22.0f),
                                        TurnedEllipse(70 * u, 66 * u, 13 * u, 9.5f * u, -22.0f));
    const Sdf::Field stems = Sdf::Union(Sdf::RoundedRect(39.5f * u, 47 * u, 3.8f * u, 27 * u, 1.5f * u),
                                        Sdf::RoundedRect(79.5f * u, 39 * u, 3.8f * u, 27 * u, 1.5f * u));
    const Sdf::Field beam = Rounded({P(u, 36, 19), P(u, 83, 10), P(u, 83, 24), P(u, 36, 33)}, 1.5f * u);
    return Sdf::Union(Sdf::Union(heads, stems), beam);
}

Sdf::Field IconPainter::Muted(float u) {
    const float w = 5.5f * u;
    const Sdf::Field cross =
        Sdf::Union(Sdf::Capsule(P(u, 60, 37), P(u, 86, 63), w), Sdf::Capsule(P(u, 86, 37), P(u, 60, 63), w));
    // The shifted cone ends at x 49 and the cross starts at 54.5, so the two stay apart.
    return Sdf::Union(Sdf::Shift(Speaker(u, false), -2 * u, 0), cross);
}

Sdf::Field IconPainter::Crossed(Sdf::Field glyph, float u) {
    // The gap runs along the slash's lower side, so what it cuts off stays joined to the rest.
    const Sdf::Point a = P(u, 17, 15), b = P(u, 83, 85);
    // The offset of (-3, 3) moves the gap about 4.2 steps off the slash. Below, it reaches 13.2
    // from the slash's middle and shows as a clear strip of some 7.7 steps; above, it reaches only
    // 4.8, which the slash's 5.5 covers.
    const Sdf::Field gap =
        Sdf::Capsule(Sdf::Point{a.x - 3 * u, a.y + 3 * u}, Sdf::Point{b.x - 3 * u, b.y + 3 * u}, 9 * u);
    // The slash is joined on after the cut, or the gap would eat into it.
    return Sdf::Union(Sdf::Subtract(std::move(glyph), gap), Sdf::Capsule(a, b, 5.5f * u));
}

Sdf::Field IconPainter::Help(float u) {
    // The sweep runs 210 degrees clockwise over the top, and 400 is simply 40 degrees past a full
    // turn. It ends at the lower right, from where the added points lead back to the middle and
    // down.
    std::vector<Sdf::Point> hook = ArcPoints(u, 50, 34, 19, 190, 400);
    hook.push_back(P(u, 50, 56));
    hook.push_back(P(u, 50, 62));
    return Sdf::Union(Sdf::Polyline(std::move(hook), kStroke * 1.05f * u), Sdf::Circle(50 * u, 81 * u, 8 * u));
}

Sdf::Field IconPainter::Star(float u) {
    std::vector<Sdf::Point> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and goes round in steps of 36 degrees, with tips at even indices and
        // notches at odd ones. The centre sits at y 54 because the star reaches 40 up but only
        // about 32 down: it spans 14 to 86.
        const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f, r = (i % 2 == 0) ? 40.0f : 18.0f;
        points.push_back(P(u, 50 + r * std::cos(a), 54 + r * std::sin(a)));
    }
    return Rounded(std::move(points), 3 * u);
}

Sdf::Field IconPainter::Trophy(float u) {
    const Sdf::Field rimBand = Sdf::RoundedRect(50 * u, 20 * u, 26 * u, 5 * u, 2 * u);
    const Sdf::Field bowl =
        Sdf::Intersect(Sdf::Circle(50 * u, 26 * u, 25 * u), [u](float, float y) { return 20 * u - y; });
    const auto handle = [u](float cx, float side) {
        const Sdf::Field ring = Sdf::Ring(Sdf::Circle(cx * u, 32 * u, 10 * u), 3.8f * u);
        // Keeps the outer half of the ring and 3 steps more: x below 29 for the left handle (side
        // -1), above 71 for the right one (side 1).
        return Sdf::Intersect(ring, [=](float x, float) { return side * (cx * u - x) - 3 * u; });
    };
    const Sdf::Field cup = Sdf::Union(Sdf::Union(rimBand, bowl), Sdf::Union(handle(26, -1), handle(74, 1)));
    const Sdf::Field stem = Sdf::Polygon({P(u, 44, 48), P(u, 56, 48), P(u, 54, 70), P(u, 46, 70)});
    // The upper block starts at y 69, just above the stem's foot at 70, and meets the lower one at
    // 77, so no gap opens.
    const Sdf::Field base = Sdf::Union(Sdf::RoundedRect(50 * u, 73 * u, 13 * u, 4 * u, 2 * u),
                                       Sdf::RoundedRect(50 * u, 83 * u, 21 * u, 6 * u, 3 * u));
    return Sdf::Union(Sdf::Union(cup, stem), base);
}

Sdf::Field IconPainter::Crown(float u) {
    const Sdf::Field body = Rounded(
        {P(u, 17, 70), P(u, 15, 33), P(u, 34, 52), P(u, 50, 26), P(u, 66, 52), P(u, 85, 33), P(u, 83, 70)}, 3 * u);
    const Sdf::Field tips =
        Sdf::Union(Sdf::Union(Sdf::Circle(15 * u, 28 * u, 6 * u), Sdf::Circle(50 * u, 20 * u, 6 * u)),
                   Sdf::Circle(85 * u, 28 * u, 6 * u));
    // Starts at y 76.5 while the rounded body ends at 73, which leaves a clear line between them.
    const Sdf::Field band = Sdf::RoundedRect(50 * u, 82 * u, 35 * u, 5.5f * u, 2.5f * u);
    return Sdf::Union(Sdf::Union(body, tips), band);
}

Sdf::Field IconPainter::Gift(float u) {
    const Sdf::Field body = Sdf::RoundedRect(50 * u, 68 * u, 29 * u, 19 * u, 3 * u);
    const Sdf::Field lid = Sdf::RoundedRect(50 * u, 40 * u, 35 * u, 8.5f * u, 3 * u);
    const Sdf::Field bow = Sdf::Union(Sdf::Ring(TurnedEllipse(37 * u, 22 * u, 12 * u, 7 * u, 25), 4 * u),
                                      Sdf::Ring(TurnedEllipse(63 * u, 22 * u, 12 * u, 7 * u, -25), 4 * u));
    // The ribbon shows as a clear gap down the middle.
    const Sdf::Field ribbon = Sdf::RoundedRect(50 * u, 66 * u, 4 * u, 26 * u, 0);
    return Sdf::Union(Sdf::Subtract(Sdf::Union(body, lid), ribbon), bow);
}

Sdf::Field IconPainter::Camera(float u) {
    const Sdf::Field body = Sdf::Union(Sdf::RoundedRect(50 * u, 58 * u, 39 * u, 26 * u, 8 * u),
                                       Sdf::RoundedRect(50 * u, 30 * u, 15 * u, 8 * u, 3 * u));
    const Sdf::Field lensGap = Sdf::Circle(50 * u, 59 * u, 17 * u);
    const Sdf::Field flash = Sdf::Circle(77 * u, 43 * u, 4 * u);
    // The lens goes in after the hole is cut, or the hole would swallow it. Radii 17 and 10 leave
    // a clear ring 7 steps wide.
    return Sdf::Union(Sdf::Subtract(Sdf::Subtract(body, lensGap), flash), Sdf::Circle(50 * u, 59 * u, 10 * u));
}

Sdf::Field IconPainter::Check(float u) {
    return Sdf::Polyline({P(u, 20, 52), P(u, 41, 73), P(u, 81, 29)}, kStroke * 1.2f * u);
}

Sdf::Field IconPainter::Sun(float u) {
    Sdf::Field sun = Sdf::Circle(50 * u, 50 * u, 19 * u);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f, cs = std::cos(a), sn = std::sin(a);
        // The disc ends at radius 19 and the rays' round ends begin at 24, so they float 5 steps
        // off it and reach out to 45.
        sun = Sdf::Union(sun, Sdf::Capsule(P(u, 50 + 29 * cs, 50 + 29 * sn), P(u, 50 + 40 * cs, 50 + 40 * sn), 5 * u));
    }
    return sun;
}

Sdf::Field IconPainter::Moon(float u) {
    // A full disc with a smaller one bitten out of its upper right.
    return Sdf::Subtract(Sdf::Circle(48 * u, 52 * u, 34 * u), Sdf::Circle(66 * u, 36 * u, 28 * u));
}

Sdf::Field IconPainter::More(float u) {
    // The squares span 19 to 45 and 55 to 81 on both axes, which centres the grid and leaves gaps
    // of 10.
    Sdf::Field grid = Sdf::RoundedRect(32 * u, 32 * u, 13 * u, 13 * u, 4 * u);
    grid = Sdf::Union(grid, Sdf::RoundedRect(68 * u, 32 * u, 13 * u, 13 * u, 4 * u));
    grid = Sdf::Union(grid, Sdf::RoundedRect(32 * u, 68 * u, 13 * u, 13 * u, 4 * u));
    return Sdf::Union(grid, Sdf::RoundedRect(68 * u, 68 * u, 13 * u, 13 * u, 4 * u));
}

Sdf::Field IconPainter::Facebook(float u) {
    const Sdf::Field stem =
        Sdf::Polyline({P(u, 47, 86), P(u, 47, 36), P(u, 52, 22), P(u, 66, 17), P(u, 72, 17)}, kStroke * 1.3f * u);
    const Sdf::Field bar = Sdf::Capsule(P(u, 33, 48), P(u, 66, 48), kStroke * u);
    return Sdf::Union(stem, bar);
}

Sdf::Field IconPainter::Twitter(float u) {
    const Sdf::Field body = Sdf::Ellipse(46 * u, 58 * u, 30 * u, 20 * u);
    const Sdf::Field head = Sdf::Circle(66 * u, 38 * u, 14 * u);
    // The beak's two rear corners lie inside the head, as the tail's do inside the body, so the
    // union shows no seam. Moving head or body means moving these too.
    const Sdf::Field beak = Sdf::Polygon({P(u, 76, 32), P(u, 90, 30), P(u, 78, 42)});
    const Sdf::Field tail = Sdf::Polygon({P(u, 20, 52), P(u, 8, 34), P(u, 28, 46)});
    const Sdf::Field wing = TurnedEllipse(40 * u, 48 * u, 18 * u, 8 * u, -25);
    return Sdf::Union(Sdf::Union(Sdf::Union(body, head), Sdf::Union(beak, tail)), wing);
}

}  // namespace zubo
