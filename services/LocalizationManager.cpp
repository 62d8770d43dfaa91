/*
 * Loads a table of key and value texts chosen by the device language and answers lookups from it.
 * Awake settles which copy stays, and Start then loads the table through the engine's resources
 * into localizedText. Each load empties the table first and raises isReady only when it runs to
 * its end. Two further helpers log the distinct characters of a text and read a setup text from
 * the resources.
 */
#include "services/LocalizationManager.h"

#include "platform/DeviceInfo.h"
#include "platform/Engine.h"
#include "platform/JsonBounds.h"
#include "services/KeepFirstInstance.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace zubo {
namespace {

// The bytes of one UTF-8 character starting at text[i]; a stray byte counts as one character.
std::size_t CharacterLength(std::string_view text, std::size_t i) {
    // The lead byte alone gives the length: 0xE3 means 3 bytes. The result is cut to what is left
    // of the text, so a truncated last character cannot reach past the end, and it is at least 1,
    // which keeps GetString's loop moving.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    return std::min(length, text.size() - i);
}

// The pointer refers into the parsed document and is valid only as long as that lives.
const std::string* TextMember(const nlohmann::json& item, const char* name) {
    if (!item.is_object()) return nullptr;
    const auto it = item.find(name);
    return it != item.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// The tables hold a few hundred short texts; one far past these is damaged.
constexpr JsonBounds kTableBounds{.maxBytes = 1u << 20, .maxDepth = 8, .maxElements = 50000};

std::string WithoutJsonExtension(std::string path) {
    // The search resumes where the erased piece began, so "a.json.json" ends as "a".
    for (std::size_t at = path.find(".json"); at != std::string::npos; at = path.find(".json", at)) path.erase(at, 5);
    return path;
}

}  // namespace

Ref<LocalizationManager> LocalizationManager::instance;

GameObject& LocalizationManager::Create(Engine& engine) {
    return MakeServiceObject<LocalizationManager>(engine, "LocalizationManager");
}

std::string_view LocalizationManager::TableForDevice() {
    return DeviceInfo::language() == SystemLanguage::Japanese ? kJapaneseTable : kEnglishTable;
}

void LocalizationManager::Awake() { KeepFirstInstance(instance, *this); }

// Loading waits for Start because a later copy is removed in Awake and so never loads a table.
void LocalizationManager::Start() { LoadLocalizedText(TableForDevice()); }

void LocalizationManager::LoadLocalizedText(std::string_view fileName) {
    DebugLog& log = engine().log();
    log.Log("LoadLocalizedText: " + std::string(fileName));
    // Cleared before anything can fail, so texts of the previous language do not survive a refused
    // table.
    localizedText.clear();
    isReady = false;
    // A table that is not found skips the whole block below: the load still ends ready, with no
    // texts, and each lookup gives missingTextString.
    const std::string* text = engine().resources().FindText(std::string(kTableFolder) + std::string(fileName));
    std::string why;
    if (text && !kTableBounds.Admit(*text, &why)) {
        log.Log("LoadLocalizedText: '" + std::string(fileName) + "' is not a language table (" + why + ")");
        return;
    }
    if (text) {
        log.Log(*text);
        const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
        const auto items = data.is_object() ? data.find("items") : data.end();
        // The iterator is compared with end() before it is dereferenced for the array test, so the
        // order of these conditions matters.
        if (data.is_discarded() || !data.is_object() || items == data.end() || !items->is_array()) {
            log.Log("LoadLocalizedText: '" + std::string(fileName) + "' is not a language table");
            return;
        }
        for (const nlohmann::json& item : *items) {
            const std::string* key = TextMember(item, "key");
            const std::string* value = TextMember(item, "value");
            if (!key || !value) {
                // The replace handler keeps dump from throwing on invalid UTF-8.
                log.Log("LoadLocalizedText: skipped an item without a text key and value: " +
                        item.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
                continue;
            }
            if (localizedText.contains(*key)) {
                log.Log("LoadLocalizedText: the key '" + *key + "' occurs twice; the load stops there");
                // Entries read so far stay usable, but isReady remains false.
                return;
            }
            localizedText.emplace(*key, *value);
        }
    }
    isReady = true;
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
    const auto it = localizedText.find(key);
    return it != localizedText.end() ? it->second : missingTextString;
}

void LocalizationManager::GetString(std::string_view value) const {
    // Views into `value` are compared as whole characters, so multi-byte ones are not split;
    // "banana" logs "____ban".
    std::vector<std::string_view> seen;
    std::string line = "____";
    for (std::size_t i = 0; i < value.size();) {
        const std::string_view character = value.substr(i, CharacterLength(value, i));
        i += character.size();
        if (std::find(seen.begin(), seen.end(), character) != seen.end()) continue;
        seen.push_back(character);
        line += character;
    }
    engine().log().Log(line);
}

// A missing resource and an empty one both give an empty string.
std::string LocalizationManager::LoadResourceTextfile(std::string_view path) const {
    const std::string* text = engine().resources().FindText("SetupData/" + WithoutJsonExtension(std::string(path)));
    return text ? *text : std::string();
}

}  // namespace zubo
