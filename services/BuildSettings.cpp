/*
 * Answers each query from what the build supplies: the version is asked of DeviceInfo at run time,
 * the identifiers are ZUBO_ macros fixed at compile time.
 */
#include "services/BuildSettings.h"

#include "platform/DeviceInfo.h"

namespace zubo {

std::string BuildSettings::Version() { return DeviceInfo::appVersion(); }
std::string BuildSettings::PackageId() { return ZUBO_PACKAGE_ID; }
std::string BuildSettings::StoreHost() { return ZUBO_STORE_HOST; }
std::string BuildSettings::FacebookHost() { return ZUBO_FACEBOOK_HOST; }
std::string BuildSettings::TwitterHost() { return ZUBO_TWITTER_HOST; }

}  // namespace zubo
