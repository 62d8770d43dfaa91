/*
 * Reduces a draw list to its distinct drawing states and makes a tiny clear texture for each kind
 * of texture they draw with. The constructor turns each batch into a state and keeps the first of
 * equal ones; StandIn strips a state to its texture part and reuses a texture already made for
 * that kind. The textures belong to this object, so StandIn, and the destructor once one was made,
 * need the GL context current.
 */
#include "platform/native/GlDrawStates.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>

namespace zubo {

namespace {

// A power of two has one bit set, so clearing the lowest leaves zero: 8 & 7 is 0, but 6 & 5 is 4.
// Zero and negative sizes answer false.
bool PowerOfTwo(int size) { return size > 0 && (size & (size - 1)) == 0; }

GlDrawStates::State StateOf(const DrawBatch& batch) {
    GlDrawStates::State state;
    state.blend = batch.blend;
    state.stencil = batch.stencil;
    // No texture draws with the renderer's 1x1 white one.
    if (const Texture* texture = batch.texture) {
        state.luminanceAlpha = texture->whiteWithAlpha;
        state.potWidth = PowerOfTwo(texture->width);
        state.potHeight = PowerOfTwo(texture->height);
    }
    return state;
}

// Only the texture's part of a state.
GlDrawStates::State KindOf(GlDrawStates::State state) {
    // Fixed values here let states that differ only in blending or stencil compare equal and share
    // one texture.
    state.blend = BlendMode::Alpha;
    state.stencil = StencilMode::Off;
    return state;
}

}  // namespace

GlDrawStates::GlDrawStates(const DrawList& list) {
    for (const DrawBatch& batch : list.batches()) {
        const State state = StateOf(batch);
        if (std::find(states_.begin(), states_.end(), state) == states_.end()) states_.push_back(state);
    }
}

GlDrawStates::~GlDrawStates() {
    for (const StandInTexture& texture : standIns_) glDeleteTextures(1, &texture.name);
}

unsigned int GlDrawStates::StandIn(const State& state) {
    const State kind = KindOf(state);
    for (const StandInTexture& texture : standIns_)
        if (texture.kind == kind) return texture.name;
    StandInTexture made{kind, 0};
    glGenTextures(1, &made.name);
    glBindTexture(GL_TEXTURE_2D, made.name);
    // The sampling the texture cache gives every picture: the driver's code depends on it too.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum format = kind.luminanceAlpha ? GL_LUMINANCE_ALPHA : GL_RGBA;
    // 1 is the smallest power of two and 3 the smallest side that is not one.
    const GLsizei width = kind.potWidth ? 1 : 3;
    const GLsizei height = kind.potHeight ? 1 : 3;
    // Room for the largest case, 3x3 texels of 4 bytes; smaller textures read only the front of
    // it.
    const std::array<unsigned char, 3 * 3 * 4> clear{};
    // Rows are packed tightly: three luminance-alpha texels take 6 bytes, which the default
    // alignment of 4 would pad to 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                 clear.data());
    standIns_.push_back(made);
    return made.name;
}

}  // namespace zubo
