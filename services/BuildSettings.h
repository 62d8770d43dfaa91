#pragma once

#include <string>

namespace zubo {

// What a build is configured with (CMake cache variables, see services/CMakeLists.txt): the version the
// project declares and the hosts of the store and share pages. Not settings a player changes.
class BuildSettings {
public:
    // The project version, "0.4.1".
    static std::string Version();
    // The app's own package identifier in the store.
    static std::string PackageId();
    // Hosts only, no scheme: "play.google.com", "www.facebook.com", "twitter.com".
    static std::string StoreHost();
    static std::string FacebookHost();
    static std::string TwitterHost();
};

}  // namespace zubo
