#pragma once

#include <string>

namespace zubo {

// The one shader program every quad is drawn with (GLSL ES 1.00, so WebGL 1 runs it too): target
// pixels to clip space, a texture sampled bilinearly and multiplied by the vertex tint, which
// arrives straight and is premultiplied here, as the textures are on upload. A positive alpha test
// drops fragments at or below it, which is how mask batches write the stencil only where opaque.
class GlProgram {
public:
    // Where the vertex attributes are bound, fixed before linking.
    static constexpr unsigned int kPosition = 0;
    static constexpr unsigned int kUv = 1;
    static constexpr unsigned int kColor = 2;

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links on the current context; false with the compiler's words in `error`. The
    // drivers keep compiled shaders themselves (Mesa's shader cache), so a later start finds them.
    bool Build(std::string& error);
    void Use() const;
    void SetTargetSize(float width, float height) const;
    // 0 or less turns the test off.
    void SetAlphaTest(float threshold);

private:
    unsigned int program_ = 0;
    int targetSize_ = -1;
    int alphaTest_ = -1;
    float alphaTestValue_ = -1.0f;

    bool Compile(std::string& error);
    void FindUniforms();
};

}  // namespace zubo
