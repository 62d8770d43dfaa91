#pragma once

#include "platform/Sprite.h"

#include <chrono>
#include <memory>
#include <string_view>

namespace zubo {

// The pictures of the catalogue without an archive: a sprite looked up by path has its size at
// once, and its texture is painted when it is first drawn. The play scene's pictures can be
// painted ahead, a few at a time (PaintAhead), so entering it does not paint them all in one frame.
// The game's thread only.
class LazyPictures {
public:
    using Clock = std::chrono::steady_clock;

    LazyPictures();
    LazyPictures(const LazyPictures&) = delete;
    LazyPictures& operator=(const LazyPictures&) = delete;
    // The one every engine of the process shares.
    static LazyPictures& Shared();

    // Kept once asked for; null for a path the catalogue lacks.
    std::shared_ptr<const Sprite> FindSprite(std::string_view path);
    // Paints the play scene's pictures not painted yet, of its cells those of `skin` only, until
    // `deadline` passes, at least one. False once none is left.
    bool PaintAhead(Clock::time_point deadline, int skin);
    // How many pictures were painted so far, ahead or when drawn.
    int painted() const;

private:
    struct State;
    const std::shared_ptr<const Texture>& TextureOf(std::size_t entry);
    std::shared_ptr<State> state_;
};

}  // namespace zubo
