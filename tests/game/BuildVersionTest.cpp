/*
 * Checks that the device and the build settings both report the version the project was built
 * with.
 */
#include "platform/DeviceInfo.h"
#include "services/BuildSettings.h"

#include <gtest/gtest.h>

namespace zubo {
namespace {

TEST(BuildVersion, TheDeviceAndTheBuildReportTheProjectVersion) {
    EXPECT_EQ(DeviceInfo::appVersion(), ZUBO_PROJECT_VERSION);
    EXPECT_EQ(BuildSettings::Version(), ZUBO_PROJECT_VERSION);
}

}  // namespace
}  // namespace zubo
