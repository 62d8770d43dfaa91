#pragma once

namespace zubo {

class Resources;

// Registers the built-in language tables as the text resources "LocalizationData/localization_en"
// and "LocalizationData/localization_jp".
void RegisterLocalizationTables(Resources& resources);

}  // namespace zubo
