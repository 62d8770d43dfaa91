#pragma once

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/DebugLog.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/SceneDrawer.h"
#include "platform/Texture.h"
#include "platform/native/GlRenderer.h"
#include "platform/native/NativeWindow.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zubo {

// The screenshot tests draw into a hidden window through its GL renderer, 360 x 640 unless the
// fixture asks for another size. A fixture that does more calls this SetUp first and stops on a
// fatal failure.
template <typename Base = ::testing::Test>
class HiddenWindowFixture : public Base {
protected:
    virtual Vec2 WindowSize() const { return {360, 640}; }

    void SetUp() override {
        log.SetEcho(false);
        WindowOptions options;
        options.size = WindowSize();
        options.visible = false;
        window = NativeWindow::Open(options, error);
        ASSERT_NE(window, nullptr) << error;
        renderer = GlRenderer::Create(log, error);
        ASSERT_NE(renderer, nullptr) << error;
    }

    // Draws the engine's frame into the window and shows it, as the game's window does.
    void Present(Engine& engine) {
        engine.graphics().SetBackend(renderer.get());
        engine.graphics().drawer().Build(engine, frame_, window->framebufferSize());
        renderer->Present(frame_);
        window->SwapBuffers();
        ++framesPresented;
    }

    // Plays a script at the window's size, showing every frame; `atEnd` runs once the steps are
    // done, then the screen is captured.
    Texture PlayInWindow(const std::string& text, const std::function<void(Engine&)>& atEnd = {}) {
        std::optional<Script> script = Script::Parse(text, error);
        EXPECT_TRUE(script) << error;
        if (!script) return {};
        ScriptRunner runner(std::move(*script));
        runner.OverrideScreen(window->framebufferSize());
        runner.SetPresenter([this](Engine& engine) { Present(engine); });
        Texture shot;
        runner.SetOnFinished([&](Engine& engine) {
            if (atEnd) atEnd(engine);
            shot = engine.graphics().CaptureScreen();
            engine.graphics().SetBackend(nullptr);
        });
        nlohmann::ordered_json outcome;
        EXPECT_TRUE(runner.Run(outcome, error)) << error;
        return shot;
    }

    DebugLog log;
    std::string error;
    std::unique_ptr<NativeWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    int framesPresented = 0;

private:
    DrawList frame_;
};

}  // namespace zubo
