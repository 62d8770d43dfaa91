#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <map>
#include <string>
#include <string_view>

namespace zubo {

class Engine;
class GameObject;

// The texts the game builds at run time, by key, from the language table of the device's language
// (Japanese, else English), loaded when the manager starts. One for the whole run; a copy that arrives
// with a later scene removes its own object.
class LocalizationManager : public Component {
public:
    static Ref<LocalizationManager> instance;
    static constexpr std::string_view kTableFolder = "LocalizationData/";
    static constexpr std::string_view kJapaneseTable = "localization_jp";
    static constexpr std::string_view kEnglishTable = "localization_en";

    // The object "LocalizationManager" carrying the manager, as a scene holds it.
    static GameObject& Create(Engine& engine);
    // The table for the device's language: Japanese for Japanese, English for every other language.
    static std::string_view TableForDevice();

    // Replaces the table with the text resource kTableFolder + fileName: {"items": [{"key", "value"}...]}.
    // A missing resource leaves an empty table; text that is no table, or a repeated key, stops the load
    // there and leaves the manager not ready. An item without a text key and value is skipped.
    void LoadLocalizedText(std::string_view fileName);
    // "Localized text not found" for a key the table lacks, also before any table was loaded.
    std::string GetLocalizedValue(std::string_view key) const;
    bool GetIsReady() const { return isReady; }
    // Logs "____" and the distinct characters of value in order of first appearance: the glyphs a
    // font for these texts must hold.
    void GetString(std::string_view value) const;
    // The text resource "SetupData/" + path with ".json" removed; empty when absent.
    std::string LoadResourceTextfile(std::string_view path) const;

protected:
    void Awake() override;
    void Start() override;

private:
    std::map<std::string, std::string, std::less<>> localizedText;
    bool isReady = false;
    std::string missingTextString = "Localized text not found";
};

}  // namespace zubo
