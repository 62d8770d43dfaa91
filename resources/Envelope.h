#pragma once

namespace zubo {

// The loudness of one note over its life. Every shape reaches 0 at the note's end, so notes that stop
// inside a clip do not click.
class Envelope {
public:
    // Attack, decay to the sustain level, hold, release over the last `release` seconds.
    static Envelope Adsr(float attack, float decay, float sustain, float release);
    // A struck sound: a short rise, then an exponential fall with time constant `tau`.
    static Envelope Hit(float attack, float tau);

    // Level 0..1 at `t` seconds into a note `length` seconds long.
    float At(float t, float length) const;

private:
    float Body(float t) const;

    bool struck_ = false;
    float attack_ = 0.002f;
    float decay_ = 0.0f;
    float sustain_ = 1.0f;
    float release_ = 0.005f;
    float tau_ = 0.05f;
};

}  // namespace zubo
