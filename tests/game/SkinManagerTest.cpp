/*
 * Checks how cell and slot pictures are chosen and how small helpers change game objects. The skin
 * manager takes its skin from the stored preference, falls back to the first skin when the number
 * is out of range, and looks up a picture by skin and cell value. Sprites are made in memory and
 * named after their place, so a test can tell by the name which one came back. The tests build
 * their own engines, register pictures before creating the component that uses them, and search
 * the log for complaints about bad values.
 */
#include "platform/Engine.h"
#include "platform/MemoryPreferences.h"
#include "platform/SpriteRenderer.h"
#include "services/CellMoldImageList.h"
#include "services/ExtensionMethod.h"
#include "services/SkinManager.h"
#include "services/SpriteHelper.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zubo {
namespace {

std::shared_ptr<const Sprite> Named(std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    return s;
}

// Pictures for all four skins, named "k/v".
void RegisterSkinPictures(Engine& engine) {
    // Skins count from 1 and cell values from 0, so the last picture is named 4/6.
    for (int k = 1; k <= 4; ++k)
        for (int v = 0; v < 7; ++v)
            engine.resources().RegisterSprite(SkinManager::CellSpritePath(k, v),
                                              Named(std::to_string(k) + "/" + std::to_string(v)));
}

// The component lives in the engine's scene, so the reference must not be used after the engine
// passed in is gone.
SkinManager& MakeSkins(Engine& engine) { return *SkinManager::Create(engine).GetComponent<SkinManager>(); }

TEST(SkinManager, StoredSkinChoosesPicturesNameAndType) {
    struct Case {
        int stored;
        int current;
        SkinType type;
        SkinStyle name;
        const char* eventName;
    };
    // The type names skip from SkinB to SkinD, so skin 3 is SkinD and skin 4 is SkinE. The last
    // four rows hold numbers outside 1 to 4 and must end as skin 1.
    const Case cases[] = {
        {1, 1, SkinType::SkinA, SkinStyle::Wooden, "wooden"},
        {2, 2, SkinType::SkinB, SkinStyle::Color, "color"},
        {3, 3, SkinType::SkinD, SkinStyle::Engraving, "engraving"},
        {4, 4, SkinType::SkinE, SkinStyle::Leather, "leather"},
        {0, 1, SkinType::SkinA, SkinStyle::Wooden, "wooden"},
        {7, 1, SkinType::SkinA, SkinStyle::Wooden, "wooden"},
        {9, 1, SkinType::SkinA, SkinStyle::Wooden, "wooden"},
        {-1, 1, SkinType::SkinA, SkinStyle::Wooden, "wooden"},
    };
    for (const Case& c : cases) {
        // A new engine for each row keeps logs and preferences apart; with a shared log, one
        // complaint would still be found in the rows after it.
        Engine engine(Quiet());
        RegisterSkinPictures(engine);
        // The number has to be stored before the manager is created, because the checks expect it
        // to be in effect with no step in between.
        engine.preferences().SetInt("skin_number", c.stored);
        SkinManager& skins = MakeSkins(engine);
        EXPECT_EQ(skins.currentSkin, c.current) << c.stored;
        EXPECT_EQ(skins.GetCurrentSkinType(), c.type) << c.stored;
        EXPECT_EQ(skins.GetCurrentSkinName(), c.name) << c.stored;
        EXPECT_EQ(SkinManager::SkinEventName(skins.GetCurrentSkinName()), c.eventName) << c.stored;
        ASSERT_EQ(skins.GetCurrentSkin().size(), 7u) << c.stored;
        for (int v = 0; v < 7; ++v)
            EXPECT_EQ(skins.CellSprite(v)->name, std::to_string(c.current) + "/" + std::to_string(v)) << c.stored;
        // The complaint must appear exactly when the fallback replaced the stored number, and stay
        // away for the four real skins.
        EXPECT_EQ(engine.log().Contains("is no skin"), c.stored != c.current) << c.stored;
        EXPECT_EQ(engine.preferences().GetInt("skin_number", 0), c.stored) << "reading never rewrites the store";
    }
}

TEST(SkinManager, SetSkinByNumberStoresOnlyRealSkins) {
    Engine engine(Quiet());
    RegisterSkinPictures(engine);
    SkinManager& skins = MakeSkins(engine);
    skins.SetSkin(3);
    EXPECT_EQ(skins.currentSkin, 3);
    EXPECT_EQ(engine.preferences().GetInt("skin_number", 0), 3);
    // 0 and 5 are the nearest numbers outside the range. A refused number must leave both the
    // running skin and the stored one at 3.
    for (int bad : {0, 5, -2}) {
        skins.SetSkin(bad);
        EXPECT_EQ(skins.currentSkin, 3) << bad;
        EXPECT_EQ(engine.preferences().GetInt("skin_number", 0), 3) << bad;
    }
    EXPECT_EQ(skins.CellSprite(2)->name, "3/2");
}

TEST(SkinManager, SetSkinByTypeLastsOnlyUntilARestart) {
    // Lives outside the block so that the copied values survive the first engine, and sits in a
    // unique_ptr because the options of the second engine take it over.
    auto carried = std::make_unique<MemoryPreferences>();
    {
        Engine engine(Quiet());
        RegisterSkinPictures(engine);
        engine.preferences().SetInt("skin_number", 2);
        SkinManager& skins = MakeSkins(engine);
        // Choosing by type switches the running skin to 4 but leaves the stored 2 alone, unlike
        // choosing by number, which writes the store. That is why the restart finds 2 again.
        const SkinManager::SpriteList* list = skins.SetSkin(SkinType::SkinE);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list, &skins.skin4);
        EXPECT_EQ(skins.GetCurrentSkinName(), SkinStyle::Leather);
        EXPECT_EQ(skins.CellSprite(0)->name, "4/0");
        // SkinE selects skin number 4, yet the bare value 4 is refused: the values of the enum are
        // not skin numbers and must not be cast from them.
        EXPECT_EQ(skins.SetSkin(static_cast<SkinType>(4)), nullptr);
        EXPECT_EQ(skins.currentSkin, 4) << "a value that is no skin changes nothing";
        // What a store on disk would carry into the next run.
        for (const PreferenceEntry& e : engine.preferences().Entries())
            if (const int* v = std::get_if<int>(&e.value)) carried->SetInt(e.key, *v);
    }
    EngineOptions next = Quiet();
    next.preferences = std::move(carried);
    Engine restarted(std::move(next));
    // This engine has no pictures registered, which does not matter because only the skin number
    // is compared.
    EXPECT_EQ(MakeSkins(restarted).currentSkin, 2);
}

TEST(SkinManager, CellValueWithoutAPictureGivesNone) {
    Engine engine(Quiet());
    SkinManager& skins = MakeSkins(engine);  // no pictures registered
    EXPECT_EQ(skins.GetCurrentSkin().size(), 7u) << "a missing picture keeps its place";
    // Value 0 has an entry that is empty, while 7 and -1 lie outside the seven entries. The result
    // is null in both situations, so a caller has to be ready for it.
    EXPECT_EQ(skins.CellSprite(0), nullptr);
    EXPECT_EQ(skins.CellSprite(7), nullptr);
    EXPECT_EQ(skins.CellSprite(-1), nullptr);
    EXPECT_TRUE(engine.log().Contains("no cell picture for value 7"));
    // currentSkin is a public field, so a bad number can arrive without passing through SetSkin.
    // GetCurrentSkin must then answer with the first list instead of failing; comparing addresses
    // shows it is that very list and no copy.
    skins.currentSkin = 12;  // set from outside the manager
    EXPECT_EQ(&skins.GetCurrentSkin(), &skins.skin1);
}

TEST(CellMoldImageList, LoadsTheTwentyFiveSlotPictures) {
    Engine engine(Quiet());
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            engine.resources().RegisterSprite(CellMoldImageList::ImagePath(i, j),
                                              Named(std::to_string(i) + "-" + std::to_string(j)));
    const CellMoldImageList& images = *CellMoldImageList::Create(engine).GetComponent<CellMoldImageList>();
    EXPECT_EQ(CellMoldImageList::ImagePath(3, 1), "Textures/ZUBO_Play/cells/cell_3-1");
    ASSERT_EQ(images.listImage.size(), 5u);
    for (const auto& row : images.listImage) EXPECT_EQ(row.size(), 5u);
    // The first index picks the outer list and also comes first in the picture's path, so [1][4]
    // and 4-1 would be different slots.
    EXPECT_EQ(images.listImage[1][4]->name, "1-4");
    EXPECT_EQ(images.GetImage(4, 0)->name, "4-0");
    // The indices run from 0 to 4, and one outside that range must give null rather than read past
    // the lists.
    EXPECT_EQ(images.GetImage(5, 0), nullptr);
    EXPECT_EQ(images.GetImage(0, -1), nullptr);
}

TEST(SpriteHelper, ChangesTheRendererAndLeavesObjectsWithoutOneAlone) {
    Engine engine(Quiet());
    GameObject& drawn = engine.CreateObject("drawn");
    SpriteRenderer& renderer = drawn.AddComponent<SpriteRenderer>();
    SpriteHelper::ChangeSprite(drawn, Named("a"));
    SpriteHelper::SetColor(drawn, Color::Red());
    SpriteHelper::SetMaterialColor(drawn, Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(SpriteHelper::GetSprite(drawn)->name, "a");
    EXPECT_EQ(renderer.color(), Color::Red());
    EXPECT_EQ(renderer.materialColor(), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(SpriteHelper::GetRerender(drawn), &renderer);

    // Without a renderer the setters must return normally, the getters give null, and the log
    // names the object concerned.
    GameObject& bare = engine.CreateObject("bare");
    SpriteHelper::ChangeSprite(bare, Named("b"));
    SpriteHelper::SetColor(bare, Color::Red());
    EXPECT_EQ(SpriteHelper::GetSprite(bare), nullptr);
    EXPECT_EQ(SpriteHelper::GetRerender(bare), nullptr);
    EXPECT_TRUE(engine.log().Contains("'bare' has no sprite renderer"));
}

// Notes the parent its object has when it is switched on or off.
class ParentProbe : public Component {
public:
    // Not owned. It stays null until the test sets it, so switches that happen while the component
    // is being added go unrecorded.
    std::vector<std::string>* journal = nullptr;

protected:
    void OnEnable() override { Note("on"); }
    void OnDisable() override { Note("off"); }

private:
    void Note(const char* what) {
        if (!journal) return;
        // The parent is read at the moment of the switch, which lets the journal show whether the
        // object was moved before or after it.
        GameObject* parent = gameObject().parent();
        journal->push_back(std::string(what) + " under " + (parent ? parent->name() : "nothing"));
    }
};

TEST(ExtensionMethod, PooledObjectsNeverShowUnderTheWrongParent) {
    // Declared before the engine and therefore destroyed after it, so the probe's pointer still
    // holds if the object is switched off during shutdown.
    std::vector<std::string> journal;
    Engine engine(Quiet());
    GameObject& pool = engine.CreateObject("pool");
    GameObject& board = engine.CreateObject("board");
    GameObject& item = engine.CreateObject("item", &pool);
    item.AddComponent<ParentProbe>().journal = &journal;
    item.SetActive(false);
    // Drops what switching the item off during setup has written, leaving only the entries made by
    // the two helpers.
    journal.clear();

    ExtensionMethod::EnableAndSetParent(item, &board);
    EXPECT_EQ(item.parent(), &board);
    EXPECT_TRUE(item.activeSelf());
    ExtensionMethod::DisableAndSetParent(item, &pool);
    EXPECT_EQ(item.parent(), &pool);
    EXPECT_FALSE(item.activeSelf());
    // Switched on while still in the (hidden) pool, switched off once back there.
    EXPECT_EQ(journal, (std::vector<std::string>{"on under pool", "off under pool"}));
}

}  // namespace
}  // namespace zubo
