/*
 * Compiles the two shaders, links them and keeps the uniforms of the resulting program. Build
 * creates the program object, Compile links it, and FindUniforms then looks up the locations,
 * which are known only after linking, and leaves the program in use. SetTargetSize and
 * SetAlphaTest write to whichever program is in use, so Use must come first when another has been
 * used since.
 */
#include "platform/native/GlProgram.h"

#include <GLES2/gl2.h>

#include <vector>

namespace zubo {

namespace {

// On a target 200 pixels wide, x = 50 becomes 50 / 200 * 2 - 1 = -0.5. y is mapped the same way,
// so 0 lands on GL's bottom edge.
const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uTargetSize;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Large atlases need more than mediump's 10 bits of texture coordinate where the GPU offers it.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
uniform float uAlphaTest;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec4 color = texture2D(uTexture, vUv) * vColor;
    if (uAlphaTest > 0.0 && color.a <= uAlphaTest) discard;
    gl_FragColor = color;
}
)";

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing null, so 1 is an empty log.
    if (length <= 1) return "no log";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint CompileShader(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    // The log has to be read before the shader is deleted. The 0 returned below is never a valid
    // shader name, so callers can test for it.
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string& error) {
    program_ = glCreateProgram();
    // After a failure program_ keeps its name, and the destructor deletes it.
    if (!Compile(error)) return false;
    FindUniforms();
    return true;
}

bool GlProgram::Compile(std::string& error) {
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader, error);
    if (vertex == 0) return false;
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (fragment == 0) {
        // The vertex shader is not attached to anything yet, so it must be deleted here.
        glDeleteShader(vertex);
        return false;
    }
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // These bindings take effect at the link below. GlQuadBuffers points its arrays at the same
    // numbers.
    glBindAttribLocation(program_, kPosition, "aPosition");
    glBindAttribLocation(program_, kUv, "aUv");
    glBindAttribLocation(program_, kColor, "aColor");
    glLinkProgram(program_);
    // An attached shader is only marked for deletion and goes with the program, so this is right
    // whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader program: " + InfoLog(program_, true);
        return false;
    }
    return true;
}

void GlProgram::FindUniforms() {
    targetSize_ = glGetUniformLocation(program_, "uTargetSize");
    alphaTest_ = glGetUniformLocation(program_, "uAlphaTest");
    glUseProgram(program_);
    // The sampler reads texture unit 0, the one the renderer makes active before it binds
    // textures.
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    // A new uniform holds 0 while alphaTestValue_ starts at -1. Writing it here makes the two
    // agree, which the early return in SetAlphaTest depends on.
    glUniform1f(alphaTest_, alphaTestValue_);
}

void GlProgram::Use() const { glUseProgram(program_); }

void GlProgram::SetTargetSize(float width, float height) const { glUniform2f(targetSize_, width, height); }

void GlProgram::SetAlphaTest(float threshold) {
    // A repeated threshold costs no GL call. That holds only while this method is the one place
    // that changes the uniform after Build.
    if (threshold == alphaTestValue_) return;
    alphaTestValue_ = threshold;
    glUniform1f(alphaTest_, threshold);
}

}  // namespace zubo
