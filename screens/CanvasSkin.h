#pragma once

#include "platform/Ref.h"
#include "screens/CanvasGame.h"

#include <string>
#include <vector>

namespace zubo {

class Button;
class Resources;
class Text;

// The skin picker: one button per cell skin, each showing a few cells as that skin draws them on the
// board. The skin in use cannot be chosen again; its button wears a frame and a check mark.
class CanvasSkin : public CanvasGame {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/CanvasSkin";
    static constexpr int kSkinCount = 4;
    static void RegisterTemplate(Resources& resources);
    // "ButtonSelectSkin1" ... "ButtonSelectSkin4": position k stands for skin k + 1.
    static std::string SelectOperation(int index);

    // In skin order.
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<Text>> txtNames;
    // The frame and check mark of each button, two per button, shown on the skin in use.
    std::vector<Ref<GameObject>> marks;

    void SetUpButtonSelect();
    void SetUpSkinName();
    void ButtonSelectSkin(int index);
    void ButtonOk();
    void HidePanelMain() override;

protected:
    void Start() override;

private:
    void SetSelected(int index);
    bool hiding_ = false;
};

}  // namespace zubo
