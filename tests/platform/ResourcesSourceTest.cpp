/*
 * Checks that a sprite lookup tries registered pictures first and then a callback whose answer is
 * remembered, and that a path neither can supply ends up in the debug log.
 */
#include "platform/DebugLog.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zubo {
namespace {

TEST(ResourcesSpriteSource, AskedOnceForAnUnregisteredPathAndKeptAfterwards) {
    DebugLog log;
    log.SetEcho(false);
    Resources resources(log);
    auto registered = std::make_shared<Sprite>();
    resources.RegisterSprite("Textures/registered", registered);
    int asked = 0;
    resources.SetSpriteSource([&](std::string_view path) -> std::shared_ptr<const Sprite> {
        ++asked;
        // Only this one path yields a picture, and each call makes a new one, so the pointer
        // comparison below would fail if the answer were not kept.
        return path == "Textures/lazy" ? std::make_shared<Sprite>() : nullptr;
    });
    EXPECT_EQ(resources.FindSprite("Textures/registered"), registered);
    EXPECT_EQ(asked, 0) << "registered pictures never reach the source";
    const auto lazy = resources.FindSprite("Textures/lazy");
    ASSERT_NE(lazy, nullptr);
    EXPECT_EQ(resources.FindSprite("Textures/lazy"), lazy) << "the same picture each time";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(resources.FindSprite("Textures/none"), nullptr);
    EXPECT_TRUE(log.Contains("Textures/none"));
}

}  // namespace
}  // namespace zubo
