/*
 * Copies the two text tables built into the program into the resource registry, each under a fixed
 * path.
 */
#include "resources/LocalizationTables.h"

#include "platform/Resources.h"

#include <string>
#include <string_view>

namespace zubo {
namespace embedded {
// Generated from the JSON files by resources/CMakeLists.txt.
extern const std::string_view LocalizationData_localization_en;
extern const std::string_view LocalizationData_localization_jp;
}  // namespace embedded

void RegisterLocalizationTables(Resources& resources) {
    // The view's length bounds the copy, so the embedded data needs no terminating zero.
    resources.RegisterText("LocalizationData/localization_en", std::string(embedded::LocalizationData_localization_en));
    resources.RegisterText("LocalizationData/localization_jp", std::string(embedded::LocalizationData_localization_jp));
}

}  // namespace zubo
