#pragma once

namespace zubo {

class Resources;

// Registers the templates of every panel in this folder.
class ScreenTemplates {
public:
    static void Register(Resources& resources);
};

}  // namespace zubo
