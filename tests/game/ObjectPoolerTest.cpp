/*
 * Checks the object pool by itself and then at work on the board, where it supplies the score
 * signs that rise from cleared cells. An object's active flag is the pool's only record of use:
 * callers switch an object on to take it and off to return it. When none is free the pool makes
 * one more and raises its amount, so a request is never turned down in these tests.
 */
#include "BoardFixture.h"

#include "board/ClearingEffects.h"
#include "board/ObjectPooler.h"
#include "tests/platform/QuietEngine.h"

namespace zubo::test {
namespace {

class Pool : public ::testing::Test {
protected:
    Pool() : engine(Quiet()) {
        engine.resources().RegisterTemplate("Prefabs/Thing",
                                            [](GameObject& root) { root.AddComponent<SpriteRenderer>(); });
    }
    // The construction scope closes as this returns, so the pool wakes with its fields set and the
    // caller already finds its objects made.
    ObjectPooler& Make(int amount) {
        // Fields set before the pool wakes, as a scene's data would be.
        auto scope = engine.BeginConstruction();
        GameObject& object = engine.CreateObject("Pool");
        ObjectPooler& pool = object.AddComponent<ObjectPooler>();
        pool.pooledObject = engine.resources().FindTemplate("Prefabs/Thing");
        pool.pooledAmount = amount;
        return pool;
    }
    Engine engine;
};

TEST_F(Pool, MakesItsObjectsInAdvanceInactiveUnderItself) {
    ObjectPooler& pool = Make(3);
    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    for (const Ref<GameObject>& object : pool.pooledObjects) {
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(object->parent(), &pool.gameObject());
    }
    EXPECT_TRUE(pool.IsAllObjectDisable());
}

// Asking does not reserve an object. Until the caller activates it, the next request returns the
// same one and the pool does not grow.
TEST_F(Pool, AnEmptyPoolMakesItsFirstObjectOnRequest) {
    ObjectPooler& pool = Make(0);
    EXPECT_TRUE(pool.pooledObjects.empty());
    GameObject* first = pool.GetPooledObject();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool.pooledAmount, 1);
    // Not taken into use: the same one again.
    EXPECT_EQ(pool.GetPooledObject(), first);
    EXPECT_EQ(pool.pooledObjects.size(), 1u);
}

TEST_F(Pool, GrowsByOneWheneverAllAreInUseAndReusesReturnedOnes) {
    ObjectPooler& pool = Make(4);
    std::vector<GameObject*> taken;
    for (int i = 0; i < 6; ++i) {
        GameObject* object = pool.GetPooledObject();
        ASSERT_NE(object, nullptr);
        // Without this every round would get the same object. With it, the fifth and sixth
        // requests find all four in use and add one each.
        object->SetActive(true);
        taken.push_back(object);
    }
    EXPECT_EQ(pool.pooledObjects.size(), 6u);
    EXPECT_EQ(pool.pooledAmount, 6);
    EXPECT_FALSE(pool.IsAllObjectDisable());
    // The first one back is the first one handed out next.
    taken[2]->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), taken[2]);
    EXPECT_EQ(pool.pooledObjects.size(), 6u);
}

TEST_F(Pool, SetsOneSpriteOnAllItsObjects) {
    ObjectPooler& pool = Make(2);
    auto sprite = std::make_shared<Sprite>();
    pool.SetSpriteAllGround(sprite);
    for (const Ref<GameObject>& object : pool.pooledObjects)
        EXPECT_EQ(object->GetComponent<SpriteRenderer>()->sprite(), sprite);
}

using BoardEffects = BoardScene;

// The board's own pool is replaced by one of four, so that six signs at once force it to grow. The
// cell at (4, 4) belongs to neither column and gets no sign.
TEST_F(BoardEffects, SixClearedCellsGrowASignPoolOfFourToSix) {
    // The old pool is destroyed at once, not at the end of the frame, so it is gone before its
    // replacement is made.
    engine.DestroyImmediate(board->scoreSignPool->gameObject());
    GameObject* made = nullptr;
    {
        auto scope = engine.BeginConstruction();
        made = &engine.CreateObject("ScoreFlyingPooler");
        ScoreFlyingPooler& pool = made->AddComponent<ScoreFlyingPooler>();
        pool.pooledObject = engine.resources().FindTemplate(FlyingScoreManager::kTemplatePath);
        pool.pooledAmount = 4;
        // The board is pointed at the new pool before clearing starts, since that is where it
        // takes its signs from.
        board->scoreSignPool = &pool;
    }
    GameObject& object = *made;
    ASSERT_EQ(board->scoreSignPool.get(), object.GetComponent<ScoreFlyingPooler>());
    ASSERT_EQ(board->scoreSignPool->pooledObjects.size(), 4u);
    // Two columns of three cells clear together.
    FillAll({{0, 0, 2}, {0, 1, 5}, {0, 2, 3}, {3, 0, 1}, {3, 1, 3}, {3, 2, 6}, {4, 4, 1}});
    StartClearing();
    RunFor(0.3f);
    EXPECT_EQ(CountLive<FlyingScoreManager>(), 6);
    EXPECT_EQ(board->scoreSignPool->pooledAmount, 6);
    // Back in the pool once they have risen.
    RunFor(1.5f);
    EXPECT_EQ(CountLive<FlyingScoreManager>(), 0);
    EXPECT_TRUE(board->scoreSignPool->IsAllObjectDisable());
    // Signs made later must hang under the pool just like the first four.
    for (const Ref<GameObject>& sign : board->scoreSignPool->pooledObjects) EXPECT_EQ(sign->parent(), &object);
}

// The sign is still opaque at 0.6 s, mostly faded at 1.1 s and back in the pool by 1.3 s. It
// climbs 1.2 units in all, from 2 to 3.2.
TEST_F(BoardEffects, ScoreSignRisesAndFades) {
    GameObject* sign = board->scoreSignPool->GetPooledObject();
    ASSERT_NE(sign, nullptr);
    sign->transform().SetPosition({1, 2, -7});
    sign->SetActive(true);
    FlyingScoreManager& manager = *sign->GetComponent<FlyingScoreManager>();
    RunFor(0.6f);
    EXPECT_NEAR(manager.character->color().a, 1.0f, 1e-4f);
    EXPECT_GT(sign->transform().position().y, 2.0f);
    RunFor(0.5f);
    EXPECT_LT(manager.number->color().a, 0.5f);
    RunFor(0.2f);
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_NEAR(sign->transform().position().y, 3.2f, 1e-3f);
}

// The result is random, so many draws are checked. Both ranges include their lower end and leave
// out the upper: 100 and -400 may come up, 400 and -100 may not.
TEST_F(BoardEffects, FallingCopiesSpinOneWayOrTheOtherNeverSlowly) {
    for (int i = 0; i < 2000; ++i) {
        const int torque = board->effects().GetRandom();
        EXPECT_TRUE((torque >= 100 && torque < 400) || (torque >= -400 && torque < -100)) << torque;
    }
}

}  // namespace
}  // namespace zubo::test
