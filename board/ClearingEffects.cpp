/*
 * Plays out the clearing of lines and the burst for a cleared board. DeleteLine swaps each filled
 * slot for a falling copy and a particle burst, puts the slot back to its empty state at once, and
 * leaves the copy to a DestroyCell routine that staggers the falls along the line. The grid is
 * therefore already empty while copies are still dropping. Slots, templates, pools and the running
 * of routines all come from the board.
 */
#include "board/ClearingEffects.h"

#include "board/Board.h"
#include "board/BoardLayout.h"
#include "board/LightLinePooler.h"
#include "board/ScoreFlyingPooler.h"
#include "board/SumLabels.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "services/ExtensionMethod.h"

#include <memory>

namespace zubo {

namespace {

constexpr float kCopyZ = -7.0f;
constexpr float kParticleZ = -5.0f;
constexpr const char* kGamePlayLayer = "GamePlay";
constexpr int kCopyOrder = 2;
constexpr float kCopyMass = 7.0f;
constexpr float kCopyAngularDrag = 0.05f;
constexpr float kClearGravity = 4.0f;
constexpr float kCopyLifetime = 1.5f;
constexpr float kLightLineTarget = 4.0f;
constexpr float kLightLineSeconds = 0.8f;

}  // namespace

float ClearingEffects::DeleteListColumn(int c) { return DeleteLine(board_.SlotsOfColumn(c)); }

float ClearingEffects::DeleteListRow(int r) { return DeleteLine(board_.SlotsOfRow(r)); }

float ClearingEffects::DeleteLine(const std::vector<CellMold*>& line) {
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (CellMold* slot : line)
        if (slot && slot->IsFilledByCell) {
            const SpriteRenderer* renderer = slot->gameObject().GetComponent<SpriteRenderer>();
            sprites.push_back(renderer ? renderer->sprite() : nullptr);
        }
    const float t = 0.1f * static_cast<float>(sprites.size());
    std::size_t next = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        CellMold* slot = line[k];
        if (slot == nullptr || !slot->IsFilledByCell) continue;
        ParticleSystem* ps = CreateParticle(*slot, board_.ParticleSquarePrefab);
        if (ps) ps->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
        BoardLayout::SetSlotSprite(*slot, sprites[next++]);
        BoardLayout::SetSlotTint(*slot, Color::White());
        // Must come before the reset below, because the copy takes over the picture and tint the
        // slot has at this moment.
        GameObject& copy = MakeFallingCopy(*slot, kClearGravity);
        // The copy is what the player sees fall; the slot itself shows nothing until it is reset.
        BoardLayout::SetSlotTint(*slot, Color(1, 1, 1, 0));
        // The delay follows the place in the line, not the number of filled slots: index 0 drops
        // after 0.08 s, index 4 after 0.40 s.
        board_.StartRoutine(DestroyCell(copy, static_cast<float>(k + 1) * 0.08f, false));
        ChangeCellMoldToDefault(*slot);
        if (ps) DestroyParticle(*ps);
    }
    board_.labels().UpdateCounter();
    return t;
}

// Clones the slot under the board, strips its slot component and moves it to the copies' own
// depth. The body starts unsimulated, so the copy hangs in place until DestroyCell releases it.
GameObject& ClearingEffects::MakeFallingCopy(CellMold& slot, float gravityScale) {
    Engine& engine = board_.engine();
    const Vec3 world = slot.transform().position();
    GameObject& copy = engine.Instantiate(slot.gameObject(), &board_.gameObject());
    // A copy is no slot: only the board's grid holds slots.
    if (CellMold* mold = copy.GetComponent<CellMold>()) engine.DestroyImmediate(*mold);
    copy.transform().SetPosition({world.x, world.y, kCopyZ});
    auto& body = copy.AddComponent<Rigidbody2D>();
    body.SetSimulated(false);
    body.SetMass(kCopyMass);
    body.SetAngularDrag(kCopyAngularDrag);
    body.SetGravityScale(gravityScale);
    return copy;
}

// The sweep ends at a fixed coordinate, not a fixed distance, so the start point decides how far
// the line travels in its 0.8 s. Without a pool or a free line the sweep is skipped.
void ClearingEffects::SendLightLine(Vec3 from, float rotation, bool vertical) {
    LightLinePooler* pool = board_.lightLinePool.get();
    GameObject* line = pool ? pool->GetPooledObject() : nullptr;
    if (line == nullptr) return;
    line->transform().SetPosition(from);
    line->transform().SetRotation(rotation);
    ExtensionMethod::EnableAndSetParent(*line, board_.gameObject().parent());
    TweenEngine& tweens = board_.engine().tweens();
    Tween& sweep = vertical ? tweens.MoveY(line->transform(), kLightLineTarget, kLightLineSeconds)
                            : tweens.MoveX(line->transform(), kLightLineTarget, kLightLineSeconds);
    // Weak handles let the callback cope with a line or pool that is gone by the time the sweep
    // ends.
    const Ref<GameObject> ref(line);
    const Ref<LightLinePooler> home(pool);
    sweep.OnComplete([ref, home] {
        GameObject* l = ref.get();
        if (l == nullptr) return;
        if (LightLinePooler* lines = home.get())
            ExtensionMethod::DisableAndSetParent(*l, &lines->gameObject());
        else
            l->SetActive(false);
    });
}

// Returns null when there is no template or the instance carries no particle system; in the second
// case the instance is destroyed again. Callers have to check the result.
ParticleSystem* ClearingEffects::CreateParticle(CellMold& slot, Template* particleTemplate) {
    if (particleTemplate == nullptr) return nullptr;
    Engine& engine = board_.engine();
    GameObject& object = engine.Instantiate(*particleTemplate, &board_.gameObject());
    const Vec3 world = slot.transform().position();
    object.transform().SetPosition({world.x, world.y, kParticleZ});
    object.transform().SetRotation(0.0f);
    ParticleSystem* ps = object.GetComponent<ParticleSystem>();
    if (ps == nullptr) {
        engine.log().Log("Particle template " + particleTemplate->path() + " carries no particle system");
        engine.Destroy(object);
    }
    return ps;
}

void ClearingEffects::DestroyParticle(ParticleSystem& ps) {
    // Waits until the last particle can have died, plus 0.4 s: a duration of 0.05 s, a lifetime of
    // 1 s and no start delay give 1.45 s.
    board_.engine().Destroy(ps.gameObject(), ps.duration() + ps.startLifetime() + ps.startDelay() + 0.4f);
}

Routine ClearingEffects::DestroyCell(Ref<GameObject> copy, float delay, bool isRestart) {
    if (GameObject* c = copy.get())
        if (auto* renderer = c->GetComponent<SpriteRenderer>()) {
            renderer->SetSortingLayerName(kGamePlayLayer);
            renderer->SetSortingOrder(kCopyOrder);
        }
    co_await WaitRealSeconds(delay);
    // Looked up again because the copy may have been destroyed during the wait.
    GameObject* c = copy.get();
    if (c == nullptr) co_return;
    Engine& engine = board_.engine();
    const Vec3 world = c->transform().position();
    if (!isRestart && !board_.TutorialMode()) {
        ScoreFlyingPooler* pool = board_.scoreSignPool.get();
        if (GameObject* sign = pool ? pool->GetPooledObject() : nullptr) {
            sign->transform().SetPosition({world.x, world.y, kCopyZ});
            ExtensionMethod::EnableAndSetParent(*sign, &board_.gameObject());
        }
    }
    // A body that is already simulated keeps its motion and gets no second push.
    if (auto* body = c->GetComponent<Rigidbody2D>(); body && !body->simulated()) {
        body->SetSimulated(true);
        const int fx = engine.random().Range(-100, 100);
        const int fy = engine.random().Range(300, 400);
        // Scaling by the mass cancels it out, so the sideways and upward kick stays the same if
        // kCopyMass changes; the torque is not scaled this way.
        body->AddForce(Vec2(static_cast<float>(fx), static_cast<float>(fy)) * kCopyMass);
        body->AddTorque(static_cast<float>(GetRandom()));
    }
    engine.Destroy(*c, kCopyLifetime);
}

// The first draw picks the direction of spin, the second its strength. The result is never near
// zero, so each released copy gets a clear turn one way or the other.
int ClearingEffects::GetRandom() {
    Random& random = board_.engine().random();
    const int r = random.Range(0, 100);
    return r > 49 ? random.Range(100, 400) : random.Range(-400, -100);
}

// Resets picture and state together, so a slot marked empty does not keep an old number or scale.
void ClearingEffects::ChangeCellMoldToDefault(CellMold& slot) {
    BoardLayout::SetSlotSprite(slot, board_._sprite);
    // An emptied slot looks like every other empty slot again.
    BoardLayout::SetSlotTint(slot, Color::White());
    slot.transform().SetLocalScale(Vec3::One());
    slot.IsFilledByCell = false;
    slot.value = 0;
}

void ClearingEffects::CreateEffectClearAll() {
    if (board_.ParticleClearBoard == nullptr) return;
    Engine& engine = board_.engine();
    GameObject& effect = engine.Instantiate(*board_.ParticleClearBoard, &board_.gameObject());
    const GameObject* parent = board_.gameObject().parent();
    effect.transform().SetPosition(parent ? parent->transform().position() : Vec3());
    effect.transform().SetPosition({0, 0, kParticleZ});
    // The burst grows with the board width: 5 gives scale 1, 4 gives 0.8.
    effect.transform().SetLocalScale(Vec3::One() * (board_.boardSize.x / 5.0f));
    board_.PlaySound(Board::Sound::Mystery);
    engine.Destroy(effect, 8.0f);
}

}  // namespace zubo
