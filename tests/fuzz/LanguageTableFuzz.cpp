// A language table as the game reads it: any text loads or is refused, and a loaded table gives back the text
// of every item it lists.
#include "platform/Engine.h"
#include "platform/EngineOptions.h"
#include "services/LocalizationManager.h"
#include "tests/fuzz/FuzzCheck.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace zubo {
namespace {

constexpr const char* kTable = "fuzz_table";

EngineOptions Quiet() {
    EngineOptions o;
    o.echoLog = false;
    return o;
}

Engine& TheEngine() {
    static Engine engine(Quiet());
    return engine;
}

LocalizationManager& Manager() {
    static LocalizationManager& manager = *LocalizationManager::Create(TheEngine()).GetComponent<LocalizationManager>();
    return manager;
}

// What the table's items promise: each item with a text key and value, unless a key repeats.
void CheckTable(const nlohmann::json& items, const LocalizationManager& manager) {
    std::set<std::string> keys;
    for (const nlohmann::json& item : items) {
        if (!item.is_object()) continue;
        const auto key = item.find("key");
        const auto value = item.find("value");
        if (key == item.end() || value == item.end() || !key->is_string() || !value->is_string()) continue;
        FuzzCheck(keys.insert(key->get<std::string>()).second, "a table with a repeated key is not ready");
        FuzzCheck(manager.GetLocalizedValue(key->get<std::string>()) == value->get<std::string>(),
                  "a loaded table gives an item's text for its key");
    }
}

}  // namespace
}  // namespace zubo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zubo;
    Engine& engine = TheEngine();
    LocalizationManager& manager = Manager();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine.resources().RegisterText(std::string(LocalizationManager::kTableFolder) + kTable, text);
    manager.LoadLocalizedText(kTable);

    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    const bool table =
        !parsed.is_discarded() && parsed.is_object() && parsed.contains("items") && parsed["items"].is_array();
    if (!table) FuzzCheck(!manager.GetIsReady(), "text that is no table leaves the manager not ready");
    if (manager.GetIsReady()) CheckTable(parsed["items"], manager);
    manager.GetString(text);
    engine.log().Clear();
    return 0;
}
