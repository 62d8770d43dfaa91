#pragma once

#include <string>
#include <string_view>

namespace zubo {

class Engine;

// What the panels ask of the services, each call safe when the service is absent.
class PanelServices {
public:
    static void Click();
    static void Whoosh();
    static void Decline();
    // The text for `key` in the player's language; the key itself when there is no table.
    static std::string Text(std::string_view key);
    static void Event(Engine& engine, std::string_view name);
    // Draws 1..100 and asks for an interstitial when `percent` is at least the draw.
    static void InterstitialChance(Engine& engine, int percent);
    static bool VideoReady();
    // Leaves for a scene; one this build does not have is named in the log and the player stays.
    static void LoadScene(Engine& engine, std::string_view scene);
};

}  // namespace zubo
