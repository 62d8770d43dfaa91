// The least a window can cost here: GLFW opens an OpenGL ES 2.0 window through EGL, and every
// frame only clears and presents. The game's own window figures are read against these. Prints
// the time from process start to the first presented frame, the median and 95th percentile time
// of a clear and present with vsync off, and the peak resident memory. With --sound it also opens
// the default OpenAL device after the first frame, as the game does, so launch memory compares alike.
#define GLFW_INCLUDE_ES2
#include <AL/alc.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int width = 540;
    int height = 960;
    int frames = 600;
    bool sound = false;
};

bool ParseArgs(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return false;
        } else if (arg == "--frames" && i + 1 < argc) {
            options.frames = std::atoi(argv[++i]);
        } else if (arg == "--sound") {
            options.sound = true;
        } else {
            return false;
        }
    }
    return options.width > 0 && options.height > 0 && options.frames > 0;
}

// The kernel's record of when this process started, in seconds since boot (to its clock tick).
double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // The state is field 3; the start time is field 22.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const double started = std::strtod(field.c_str(), nullptr) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

long PeakRssKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

GLFWwindow* OpenWindow(const Options& options) {
    glfwSetErrorCallback([](int, const char* description) { std::fprintf(stderr, "gl_baseline: %s\n", description); });
    if (glfwInit() != GLFW_TRUE) return nullptr;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    GLFWwindow* window = glfwCreateWindow(options.width, options.height, "gl_baseline", nullptr, nullptr);
    if (!window) return nullptr;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    return window;
}

struct Sound {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    void Open() {
        device = alcOpenDevice(nullptr);
        context = device ? alcCreateContext(device, nullptr) : nullptr;
        if (context) alcMakeContextCurrent(context);
    }
    std::string Name() const {
        const ALCchar* name = context ? alcGetString(device, ALC_DEVICE_SPECIFIER) : nullptr;
        return name ? name : "none";
    }
    ~Sound() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

void ClearAndPresent(GLFWwindow* window, int frame) {
    const float shade = static_cast<float>(frame % 64) / 64.0f;
    glClearColor(shade, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glfwSwapBuffers(window);
    glfwPollEvents();
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point mainStart = Clock::now();
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        std::fprintf(stderr, "usage: gl_baseline [--size WxH] [--frames N] [--sound]\n");
        return 2;
    }
    GLFWwindow* window = OpenWindow(options);
    if (!window) {
        glfwTerminate();
        return 1;
    }
    ClearAndPresent(window, 0);
    glFinish();
    // A launcher timing the start reads this line the moment it comes.
    std::printf("first frame presented\n");
    std::fflush(stdout);
    const double startupMs = SecondsSinceProcessStart() * 1000.0;
    const double mainMs = std::chrono::duration<double, std::milli>(Clock::now() - mainStart).count();
    Sound sound;
    if (options.sound) sound.Open();

    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(options.frames));
    for (int i = 1; i <= options.frames; ++i) {
        const Clock::time_point start = Clock::now();
        ClearAndPresent(window, i);
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    glFinish();
    int fbWidth = 0, fbHeight = 0;
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    std::printf("gl_baseline %dx%d (framebuffer %dx%d), %d frames, %s\n", options.width, options.height, fbWidth,
                fbHeight, options.frames, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("  process start to first presented frame: %.1f ms (main() to it: %.1f ms)\n", startupMs, mainMs);
    std::printf("  clear + present: median %.3f ms, p95 %.3f ms\n", Percentile(frameMs, 0.5),
                Percentile(frameMs, 0.95));
    if (options.sound) std::printf("  sound device: %s\n", sound.Name().c_str());
    std::printf("  peak RSS: %ld KiB\n", PeakRssKiB());
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
