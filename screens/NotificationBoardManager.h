#pragma once

#include "board/PlacementScore.h"
#include "board/ZuboConst.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace zubo {

class Board;
class Resources;
class TextMesh;

// The banner that flies across the board to announce a multi-line clear, a streak or a cleared board.
// It only plays; whoever asked for it hears when it starts and when it has gone.
class NotificationBoardManager : public Component {
public:
    static float width;

    Ref<TextMesh> textMessage;  // scene data
    Ref<Board> board;           // scene data: the board it flies over
    std::function<void()> onStarted;
    // Whether a cleared board was announced.
    std::function<void(bool clearAll)> onFinished;
    bool isClearAll = false;
    float yPosition = 0.45f;
    // The kind of the banner asked for last, for whoever inspects the board's state.
    std::optional<ZuboConst::NotificationType> lastShown;

    static constexpr const char* kTemplatePath = "Prefabs/NotificationBoard";
    static constexpr const char* kSequenceId = "show_noti";
    // Every banner shown is also a debug-log line on this channel: {"type": n, "texts": [...]}.
    static constexpr const char* kLogChannel = "notification";
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kDepth = -8.0f;
    // The text grows with the screen's width over its height from the play scene's layout shape
    // (9:16) up to a 3:4 tablet's. Beyond those the text would shrink to a thread on a tall screen
    // or grow out of its one-unit strip on a wide one.
    static constexpr float kWidestTextAspect = 0.75f;
    // The banner: a sprite with one line of text.
    static void RegisterTemplates(Resources& resources);

    Vec3 LeftPlace() const { return {-width, yPosition, kDepth}; }
    Vec3 CentrePlace() const { return {0.0f, yPosition, kDepth}; }
    Vec3 RightPlace() const { return {width, yPosition, kDepth}; }
    // True from a call of ShowNotification until its last move has ended.
    bool isShowing() const;

    void SetUpNotificationBoard();
    // A placement's banner: one text, or the multi-line text followed by the streak's.
    void ShowPlacement(const PlacementScore::Texts& texts, ZuboConst::NotificationType notiType);
    void ShowNotification(const std::string& textMsg, ZuboConst::NotificationType notiType, int tempScore);
    void ShowNotification(const std::string& textMsgMultipleLine, const std::string& textMsgComboStreak,
                          ZuboConst::NotificationType notiType, int tempScore);

protected:
    void Start() override;

private:
    enum class Curve { Default, OutBack, InBack };
    // One leg of the banner's flight: from where it is to `to`, 0.3 s long. Default: the tweens' own ease.
    struct Move {
        Vec3 to;
        Curve ease = Curve::Default;
        std::function<void()> onStart;
        std::function<void()> onComplete;
    };
    using Flight = std::vector<Move>;

    void Record(ZuboConst::NotificationType type, std::initializer_list<std::string> texts);
    void Begin();
    void Play(Flight flight);
    void Finish();
    void AppendMessage(Flight& flight, std::function<void()> onCentreStart);
    void AppendClearAll(Flight& flight);
    void JumpLeft();
    void SetText(const std::string& text);
    void PlaySound(bool streak);
    void PlayClearAllEffect();
    std::string ClearAllText() const;
    std::string Localized(const char* key) const;
};

}  // namespace zubo
