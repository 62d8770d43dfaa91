#pragma once

#include "board/ZuboConst.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace zubo {

class TextMesh;

// The banner that flies across the board to announce a multi-line clear, a streak or a cleared board,
// and then decides what follows: a bonus panel, the ranking pop-up, or the player's turn.
class NotificationBoardManager : public Component {
public:
    static Ref<NotificationBoardManager> instance;
    static float width;

    Ref<TextMesh> textMessage;  // scene data
    bool isClearAll = false;
    float yPosition = 0.45f;

    void SetUpNotificationBoard();
    void ShowNotification(const std::string& textMsg, ZuboConst::NotificationType notiType, int tempScore);
    void ShowNotification(const std::string& textMsgMultipleLine, const std::string& textMsgComboStreak,
                          ZuboConst::NotificationType notiType, int tempScore);
    void PlayEffect1000Score();
    void ShowYourRank();
    void CallCheckGameContinue();

protected:
    void Awake() override;
    void Start() override;

private:
    class Sequence& BeginSequence();
    void SetText(const std::string& text);
};

}  // namespace zubo
