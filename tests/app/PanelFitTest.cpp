// The panels' parts stay inside the boxes drawn for them, measured on the real pictures and the
// glyphs the installed fonts lay out: the magic-hat panel's message in its well, in every language,
// and the game-over offers' "No thanks" on their card.
#include "SessionFixture.h"

#include "screens/CanvasBuyMagicHat.h"
#include "screens/CanvasGameoverAds.h"
#include "screens/CanvasGameoverAsk.h"
#include "services/AdsControl.h"
#include "services/LocalizationManager.h"
#include "services/SimulatedAdsClient.h"
#include "tests/app/DrawnParts.h"

namespace zubo::test {
namespace {

using testing::InkBounds;
using testing::Inside;
using testing::SeenScreenRect;
using testing::Show;

class PanelFit : public PlaySession {
protected:
    void SetUp() override { Launch(); }
    // Opens a panel over the game and lets it slide in.
    GameObject& Open(const char* path) {
        GameObject* panel = hud().OpenPanel(path);
        EXPECT_NE(panel, nullptr) << path;
        RunFor(0.6f);
        return *panel;
    }
    static GameObject& Part(GameObject& panel, const char* path) {
        GameObject* part = panel.FindChild(path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
};

TEST_F(PanelFit, TheHatPanelsMessageStaysInsideItsWellInEveryLanguage) {
    for (const char* table : {"localization_en", "localization_jp"}) {
        SCOPED_TRACE(table);
        LocalizationManager::instance->LoadLocalizedText(table);
        GameObject& panel = Open(CanvasBuyMagicHat::kTemplatePath);
        GameObject& message = Part(panel, "PanelMain/Message");
        const Rect well = SeenScreenRect(*Part(panel, "PanelMain/Inset").GetComponent<Image>());
        const Rect area = message.GetComponent<UIRect>()->ScreenRect();
        const std::optional<Rect> ink = InkBounds(engine(), *message.GetComponent<Text>());
        ASSERT_TRUE(ink.has_value()) << "the message is drawn";
        // Five lines: the block is far taller than one line of its size.
        EXPECT_GT(ink->height(), area.height() * 0.6f);
        EXPECT_TRUE(Inside(*ink, area)) << "ink " << Show(*ink) << " in the text's area " << Show(area);
        EXPECT_TRUE(Inside(area, well)) << "the text's area " << Show(area) << " in the well " << Show(well);
        engine().Destroy(panel);
        engine().Step();
    }
}

TEST_F(PanelFit, NoThanksStandsOnTheCardOfBothOffers) {
    static_cast<SimulatedAdsClient&>(AdsControl::Instance()->client()).rewardReady = true;
    for (const char* path : {CanvasGameoverAsk::kTemplatePath, CanvasGameoverAds::kTemplatePath}) {
        SCOPED_TRACE(path);
        GameObject& panel = Open(path);
        const Rect card = SeenScreenRect(*Part(panel, "PanelMain/Box").GetComponent<Image>());
        const Rect button = Part(panel, "PanelMain/Box/ButtonNoThanks").GetComponent<UIRect>()->ScreenRect();
        EXPECT_TRUE(Inside(button, card)) << "the button " << Show(button) << " on the card " << Show(card);
        engine().Destroy(panel);
        engine().Step();
    }
}

}  // namespace
}  // namespace zubo::test
