/*
 * Opens real windows through GLFW and checks their size, context, damage and failure messages,
 * then checks the default-size arithmetic without opening one. Most tests pass options and an
 * error string to Open, which returns either a window or null with the reason in that string. Only
 * one window may exist at a time, so each test's window has to be gone before the next test opens
 * its own. Apart from the arithmetic, the tests need a display.
 */
#include "platform/native/NativeWindow.h"
#include "tests/platform/TempFolder.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace zubo {
namespace {

using testing::EnvOverride;

TEST(NativeWindow, OpensAtTheAskedSizeWithAnOpenGlEsContext) {
    WindowOptions options;
    options.size = {300, 500};
    std::string error;
    auto window = NativeWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->windowSize(), Vec2(300, 500));
    EXPECT_EQ(window->framebufferSize(), Vec2(300, 500));  // no HiDPI scale on a virtual display
    EXPECT_NE(window->description().find("OpenGL ES"), std::string::npos) << window->description();
    EXPECT_FALSE(window->closeRequested());
}

// The sizes are kept from the resize events rather than asked of the display each frame, so a
// resize from outside must still come through once the events are polled.
TEST(NativeWindow, AResizeFromOutsideShowsInItsSizesOnceTheEventsArePolled) {
    WindowOptions options;
    options.size = {300, 500};
    options.resizable = true;
    std::string error;
    auto window = NativeWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    // Taking the first damage here clears it, so the check at the end sees only damage reported
    // since.
    ASSERT_TRUE(window->TakeDamage());  // a new window is drawn in full
    // Resizes through GLFW, past the window object; the handle is found by its context, which must
    // still be current on this thread.
    glfwSetWindowSize(glfwGetCurrentContext(), 420, 260);
    // The new size may arrive several polls later. The deadline turns a lost event into a failed
    // check instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (window->framebufferSize() != Vec2(420, 260) && std::chrono::steady_clock::now() < deadline) {
        window->PollEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(window->framebufferSize(), Vec2(420, 260));
    EXPECT_EQ(window->windowSize(), Vec2(420, 260));
    EXPECT_TRUE(window->TakeDamage());
}

TEST(NativeWindow, WithoutASizeOpensAPortraitThatFitsTheScreen) {
    std::string error;
    auto window = NativeWindow::Open({}, error);
    ASSERT_TRUE(window) << error;
    const Vec2 size = window->windowSize();
    EXPECT_NEAR(size.x / size.y, 9.0f / 16.0f, 0.01f);
    EXPECT_GT(size.y, 0.0f);
    // The bound assumes a screen at most 1024 high: 85% is 870.4, plus one pixel for rounding.
    EXPECT_LE(size.y, 1024.0f * 0.85f + 1.0f);
}

TEST(NativeWindow, WithoutADisplayOpenFailsWithAOneLineReasonAndLaterOpensWork) {
    std::string error;
    {
        // Both variables are overridden only inside this block, because the second Open needs the
        // display back.
        EnvOverride noDisplay("DISPLAY", std::nullopt);
        EnvOverride noWayland("WAYLAND_DISPLAY", std::nullopt);
        EXPECT_FALSE(NativeWindow::Open({}, error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;

    WindowOptions options;
    options.size = {64, 64};
    options.visible = false;
    error.clear();
    EXPECT_TRUE(NativeWindow::Open(options, error)) << error;
}

TEST(NativeWindow, OnlyOneWindowOpensAtATime) {
    WindowOptions options;
    options.size = {64, 64};
    options.visible = false;
    std::string error;
    auto first = NativeWindow::Open(options, error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(NativeWindow::Open(options, error));
    EXPECT_FALSE(error.empty());
    first.reset();
    EXPECT_TRUE(NativeWindow::Open(options, error)) << error;
}

TEST(NativeWindow, DefaultSizeIsANineBySixteenPortraitInsideTheWorkArea) {
    struct Case {
        Vec2 workArea, expected;
    };
    // The height is rounded before the width is taken from it: 1024 * 0.85 = 870.4 gives 870, and
    // 870 * 9 / 16 = 489.4 gives 489, where the unrounded height would give 490. In the narrow
    // area the width comes first: 500 * 0.85 = 425, and 425 * 16 / 9 = 755.6 gives 756.
    const Case cases[] = {
        {{1280, 1024}, {489, 870}},                               // 85% of the height
        {{1920, 1050}, {502, 893}},                               // a desktop with a panel
        {{3840, 2100}, {1004, 1785}}, {{500, 2000}, {425, 756}},  // a narrow area limits the width instead
        {{0, 0}, {540, 960}},                                     // no monitor known
    };
    for (const Case& c : cases) {
        const Vec2 size = NativeWindow::DefaultSize(c.workArea);
        EXPECT_EQ(size, c.expected) << c.workArea.x << "x" << c.workArea.y << " gave " << size.x << "x" << size.y;
    }
}

}  // namespace
}  // namespace zubo
