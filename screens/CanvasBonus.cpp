/*
 * Plays the bonus panel, in which a hat appears, flies to the HUD's hat button and bursts there.
 * Templates registered up front describe the pieces; PlayAnimation finds the destination and makes
 * a fresh set, and PlayPass chains the hat's tweens, whose start callbacks (Appear, Bounce,
 * TakeOff, Pop) move the other pieces in step. PassDone then either plays a second pass or hides
 * the panel and gives the turn back. The turn is told of the opening in Start and of the closing
 * in HandBack, so each way through the animation has to reach PassDone.
 */
#include "screens/CanvasBonus.h"

#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/RotateTween.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/BonusPainter.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/CanvasMainGame.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "services/AudioManager.h"
#include "services/FirebaseLogEvent.h"
#include "session/GameController.h"
#include "session/MagicHatManager.h"
#include "session/Turn.h"

namespace zubo {

namespace {

constexpr Color kGold{1.0f, 0.86f, 0.35f, 1.0f};
constexpr float kBadgeStartY = 40.0f;
// Reference pixels of the pieces.
constexpr float kHatSide = 190.0f;
constexpr float kLightSide = 620.0f;
constexpr float kCircleSide = 150.0f;
constexpr float kBombSide = 220.0f;
// The hat button's place on the display, from the top-left corner.
constexpr Vec2 kHatButtonAnchor{0, 1};
constexpr Vec2 kHatButtonPosition{70, -70};

UIRect& LayoutRect(GameObject& object, Vec2 size) {
    UIRect& rect = object.AddComponent<UIRect>();
    rect.size = size;
    rect.raycastTarget = false;
    return rect;
}

// Returns the image so that a template can go on to set its type or aspect.
Image& Picture(GameObject& object, const char* sprite, Vec2 size, Color tint) {
    LayoutRect(object, size);
    Image& image = object.AddComponent<Image>();
    image.SetSprite(object.engine().resources().FindSprite(sprite));
    image.SetColor(tint);
    return image;
}

// Every piece's alpha goes through a group, so a piece with a caption fades as one.
CanvasGroup* GroupOf(const Ref<GameObject>& piece) {
    GameObject* object = piece.get();
    return object ? object->GetComponent<CanvasGroup>() : nullptr;
}

// The starting states must match the animation. Light, badge and hat begin at alpha 0 and are
// faded in; circle and bomb begin opaque at scale 0, so they stay unseen until Pop grows them.
void RegisterPieces(Resources& resources) {
    resources.RegisterTemplate(CanvasBonus::kLightPath, [](GameObject& root) {
        Picture(root, PictureBank::kRaysPath, {kLightSide, kLightSide}, kGold);
        root.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    });
    resources.RegisterTemplate(CanvasBonus::kParticleStarPath, [](GameObject& root) {
        LayoutRect(root, {10, 10});
        auto& stars = root.AddComponent<ParticleSystem>();
        stars.SetSprite(root.engine().resources().FindSprite(PictureBank::kStarPath));
        stars.SetLoop(true);
        stars.SetDuration(1.0f);
        stars.SetStartLifetime(1.1f);
        stars.SetRateOverTime(18.0f);
        // The burst fills the first moment; after it, 18 a second living 1.1 seconds keep about 20
        // stars in the air.
        stars.AddBurst(0.0f, 10);
        // Reference pixels; the panel scales them to the screen.
        stars.SetStartSpeedRange(90.0f, 230.0f);
        stars.SetStartSize(30.0f);
        stars.SetEndSizeFactor(0.15f);
        stars.SetStartColor(kGold);
        stars.SetColorOverLifetime(kGold.WithAlpha(0.0f));
    });
    resources.RegisterTemplate(CanvasBonus::kBadgePath, [](GameObject& root) {
        Picture(root, PanelPictures::kHeader, {250, 70}, Color(0.93f, 0.33f, 0.36f, 1.0f)).SetType(Image::Type::Sliced);
        // The badge rests at 40, rises to 120 in Appear and sinks back to 40 in TakeOff.
        root.transform().SetLocalPosition({0, kBadgeStartY, 0});
        root.AddComponent<CanvasGroup>().SetAlpha(0.0f);
        GameObject& caption = root.engine().CreateObject("Caption", &root);
        LayoutRect(caption, {230, 60});
        Text& text = caption.AddComponent<Text>();
        text.SetText(PanelServices::Text("zubo_bonuspanel_badge"));
        text.SetFontSize(34);
        text.SetBold(true);
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetColor(Color::White());
    });
    resources.RegisterTemplate(CanvasBonus::kHatPath, [](GameObject& root) {
        Picture(root, PictureBank::kMagicHatPath, {kHatSide, kHatSide}, Color::White()).SetPreserveAspect(true);
        root.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    });
    resources.RegisterTemplate(CanvasBonus::kCirclePath, [](GameObject& root) {
        Picture(root, BonusPainter::kCirclePath, {kCircleSide, kCircleSide}, Color::White());
        root.AddComponent<CanvasGroup>();
        root.transform().SetLocalScale({0, 0, 0});
    });
    resources.RegisterTemplate(CanvasBonus::kBombPath, [](GameObject& root) {
        Picture(root, BonusPainter::kBurstPath, {kBombSide, kBombSide}, Color::White());
        root.AddComponent<CanvasGroup>();
        root.transform().SetLocalScale({0, 0, 0});
    });
}

}  // namespace

void CanvasBonus::RegisterTemplates(Resources& resources) {
    RegisterPieces(resources);
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasBonus& panel = root.AddComponent<CanvasBonus>();
        // The pieces appear where they play: a sliding content would carry the pop at the hat
        // button along with it.
        panel.appearanceFrom = AppearanceFrom::None;
        PanelBuilder build(root);
        // The content covers the screen, so the pieces can fly anywhere on it.
        build.Frame(panel, {576, 1024});
        GameObject& target = root.engine().CreateObject("Btn", panel.panelMain.get());
        UIRect& rect = LayoutRect(target, {96, 96});
        // Anchored to the top-left corner, 70 right and 70 down. This place is the hat's
        // destination when the HUD has no hat button to copy the position from.
        rect.SetAnchors(kHatButtonAnchor, kHatButtonAnchor);
        rect.SetAnchoredPosition(kHatButtonPosition);
        panel.btn = &target;
    });
}

void CanvasBonus::Start() {
    CanvasGame::Start();
    // Announced before the animation starts; HandBack makes the matching BonusClosed call.
    if (Turn* t = PlayTurn()) t->BonusOpened();
    PlayAnimation();
    FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "bonus_1000_score");
}

void CanvasBonus::TapToHidePanel() {
    // The overlay takes the tap and does nothing: the panel closes only when its animation is done.
    SetOverlayTap([] {});
}

// Runs once per pass, so it first clears what the pass before left behind.
void CanvasBonus::PlayAnimation() {
    ++passes;
    GameObject* target = btn.get();
    const CanvasMainGame* hud = Display();
    if (target && hud && hud->buttonMagicHat) {
        engine().log().Log("Set Position button");
        // The real button's position replaces the template's, so the hat lands on it whatever the
        // HUD's layout.
        target->transform().SetPosition(hud->buttonMagicHat->transform().position());
    }
    // Below the canvas world positions are screen pixels: the target needs no camera.
    const Vec3 to = target ? target->transform().position() : ScreenCentre();
    for (const Ref<GameObject>& old : made_)
        if (GameObject* o = old.get()) engine().Destroy(*o);
    // Emptied before MakePieces, which records the new set in the same list.
    made_.clear();
    PlayPass(MakePieces(), to);
}

CanvasBonus::Pieces CanvasBonus::MakePieces() {
    Pieces pieces;
    GameObject* content = panelMain.get();
    // Every piece goes into made_ as well as into the returned set: the set drives this pass, the
    // list lets the next one destroy it. A template that gives no object leaves an empty Ref,
    // which the later steps check for.
    auto make = [&](const char* path) {
        GameObject* piece = engine().Instantiate(path, content);
        made_.push_back(Ref<GameObject>(piece));
        return Ref<GameObject>(piece);
    };
    pieces.light = make(kLightPath);
    pieces.stars = make(kParticleStarPath);
    pieces.badge = make(kBadgePath);
    pieces.hat = make(kHatPath);
    pieces.circle = make(kCirclePath);
    pieces.bomb = make(kBombPath);
    // The template's speeds and sizes are in reference pixels, so they are multiplied by the scale
    // the canvas gives this object.
    if (GameObject* stars = pieces.stars.get())
        if (ParticleSystem* system = stars->GetComponent<ParticleSystem>())
            system->Scale(stars->transform().lossyScale().y);
    return pieces;
}

// The hat's steps run one after another: fade in 0.5, punch 1.0, flight 0.5, shrink 0.3 and fade
// out 0.5, together 2.8 seconds. The other pieces have tweens of their own, started when a step
// begins, so a changed duration here shifts their cues too.
void CanvasBonus::PlayPass(const Pieces& p, Vec3 to) {
    TweenEngine& tweens = engine().tweens();
    // Circle and bomb go to the destination at once, while their scale of 0 hides the move, and
    // wait there for Pop.
    for (const Ref<GameObject>& piece : {p.circle, p.bomb})
        if (GameObject* o = piece.get()) tweens.Move(o->transform(), to, 0.1f);
    GameObject* hat = p.hat.get();
    CanvasGroup* hatAlpha = GroupOf(p.hat);
    // Without a hat there is no sequence to complete, so a timer calls PassDone instead; otherwise
    // the panel would stay open and the turn would never come back.
    if (hat == nullptr || hatAlpha == nullptr) {
        engine().log().Log("The bonus panel has no hat to fly");
        Invoke("PassDone", kPassSeconds, [this] { PassDone(); });
        return;
    }
    Transform& hatT = hat->transform();
    Sequence& sequence = tweens.NewSequence();
    // The callbacks run long after this method has returned, so they copy the Refs of `p`. The
    // hat's transform is held by reference, so the hat must live until the sequence has started
    // this step.
    sequence.Append(tweens.Fade(*hatAlpha, 1.0f, 0.5f).OnStart([this, p, &hatT] { Appear(p, hatT); }));
    sequence.Append(tweens.PunchPosition(hatT, {0, 20, 0}, 1.0f, 3, 0.0f).OnStart([this, p] { Bounce(p); }));
    sequence.Append(tweens.Move(hatT, to, 0.5f).OnStart([this, p] { TakeOff(p); }));
    sequence.Append(tweens.Scale(hatT, 0.59f, 0.3f).SetEase(Ease::OutExpo));
    sequence.Append(tweens.Fade(*hatAlpha, 0.0f, 0.5f).OnStart([this, p] { Pop(p); }));
    // Only the hat's own steps decide when the pass ends; the tweens started by the callbacks are
    // not waited for.
    sequence.OnComplete([this] { PassDone(); });
    sequence.SetTarget(gameObject());
}

void CanvasBonus::Appear(const Pieces& p, Transform& hat) {
    TweenEngine& t = engine().tweens();
    // A plain rotation to 360 degrees would end where it began and show nothing; FastBeyond360
    // makes it a full turn.
    t.Rotate(hat, 360.0f, 0.5f, RotateMode::FastBeyond360);
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioMystery);
    if (CanvasGroup* g = GroupOf(p.light)) t.Fade(*g, 1.0f, 0.5f);
    if (CanvasGroup* g = GroupOf(p.badge)) t.Fade(*g, 1.0f, 0.3f);
    if (GameObject* badge = p.badge.get()) t.LocalMoveY(badge->transform(), 120.0f, 0.5f);
}

// The badge is punched as far and as long as the hat, 20 up over 1 second, so the two move
// together.
void CanvasBonus::Bounce(const Pieces& p) {
    if (GameObject* badge = p.badge.get())
        engine().tweens().PunchPosition(badge->transform(), {0, 20, 0}, 1.0f, 5, 1.0f);
}

void CanvasBonus::TakeOff(const Pieces& p) {
    TweenEngine& t = engine().tweens();
    // The badge's fade takes 0.2 of these 0.5 seconds, so it is gone well before it is back down.
    if (GameObject* badge = p.badge.get()) t.LocalMoveY(badge->transform(), 40.0f, 0.5f);
    if (CanvasGroup* g = GroupOf(p.badge)) t.Fade(*g, 0.0f, 0.2f);
    if (CanvasGroup* g = GroupOf(p.light)) t.Fade(*g, 0.0f, 0.2f);
    if (GameObject* stars = p.stars.get())
        if (ParticleSystem* system = stars->GetComponent<ParticleSystem>()) system->Stop();
}

// Circle and bomb grow and fade at the same time. The bomb trails by 0.1 seconds, so the circle is
// gone at 0.6 and the bomb at 0.7.
void CanvasBonus::Pop(const Pieces& p) {
    TweenEngine& t = engine().tweens();
    if (GameObject* overlay = panelBgr.get())
        if (Image* image = overlay->GetComponent<Image>()) t.Fade(*image, 0.0f, 0.3f);
    if (GameObject* circle = p.circle.get()) t.Scale(circle->transform(), 1.0f, 0.5f);
    if (GameObject* bomb = p.bomb.get()) t.Scale(bomb->transform(), 1.0f, 0.5f).SetDelay(0.1f);
    if (CanvasGroup* g = GroupOf(p.circle)) t.Fade(*g, 0.0f, 0.6f);
    if (CanvasGroup* g = GroupOf(p.bomb)) t.Fade(*g, 0.0f, 0.6f).SetDelay(0.1f);
}

void CanvasBonus::PassDone() {
    CanvasMainGame* hud = Display();
    if (isClearAll) {
        if (hud) hud->CreateParticleBonusScore();
        // Cleared before replaying, so a cleared board gets exactly one extra pass and the next
        // PassDone goes on to close the panel.
        isClearAll = false;
        PlayAnimation();
        return;
    }
    const MagicHatManager* hats = MagicHatManager::instance.get();
    // The count changes only after the last pass, when the hat has reached its button.
    if (hud && hats) hud->SetTextQuantityMagicHat(hats->GetNumOfMagicHat());
    HidePanelMain();
    // Called right after the hiding starts, so the turn goes on while the panel is still sliding
    // away.
    HandBack();
}

void CanvasBonus::HandBack() {
    if (Turn* t = PlayTurn()) t->BonusClosed();
}

// Both branches reach DidHidePanelMain after kHideSeconds; without content there is no tween to
// complete, so a timer stands in.
void CanvasBonus::HidePanelMain() {
    TweenEngine& tweens = engine().tweens();
    if (GameObject* content = panelMain.get())
        tweens.Move(content->transform(), hidePos, kHideSeconds).SetEase(transitionInType).OnComplete([this] {
            DidHidePanelMain();
        });
    else
        Invoke("DidHidePanelMain", kHideSeconds, [this] { DidHidePanelMain(); });
    // Pop has already faded the overlay in a pass with a hat; after a pass without one, this is
    // the fade that clears it.
    if (GameObject* overlay = panelBgr.get())
        if (Image* image = overlay->GetComponent<Image>()) tweens.Fade(*image, 0.0f, kHideSeconds);
}

}  // namespace zubo
