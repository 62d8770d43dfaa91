#pragma once

#include "board/FixedList.h"
#include "board/ZuboConst.h"

#include <optional>
#include <string>

namespace zubo {

// The bonus of one placement, from the number of clearing waves, the number of lines cleared
// over all waves and whether the board ended empty. The cell points (2 per distinct cleared
// slot) come first; the bonus parts follow in `steps()` in the order the board adds them, so
// the score label can be updated after each one.
class PlacementScore {
public:
    enum class Part { ComboStreak, ClearAll, MultiLine };
    struct Step {
        Part part = Part::ComboStreak;
        int points = 0;
        bool operator==(const Step&) const = default;
    };
    using Steps = FixedList<Step, 3>;

    // The banner's texts: `text` alone, or `text` above `comboText` when both parts are shown.
    struct Texts {
        std::string text;
        std::optional<std::string> comboText;
        bool operator==(const Texts&) const = default;
    };

    PlacementScore() = default;
    PlacementScore(int waves, int lines, bool boardEmpty, int clearedCells = 0);

    int waves() const { return waves_; }
    int lines() const { return lines_; }
    bool boardEmpty() const { return boardEmpty_; }

    int cellPoints() const { return clearedCells_ * ZuboConst::scorePerCell; }
    const Steps& steps() const { return steps_; }
    int comboBonus() const { return PointsOf(Part::ComboStreak); }
    int clearAllBonus() const { return PointsOf(Part::ClearAll); }
    int multiLineBonus() const { return PointsOf(Part::MultiLine); }
    int bonus() const;
    int total() const { return cellPoints() + bonus(); }

    // None when the placement needs no banner (nothing cleared, or one line on a board not emptied).
    std::optional<ZuboConst::NotificationType> notification() const { return type_; }
    // The device buzzes whenever the board is swept clean.
    bool vibrates() const { return clearAllBonus() > 0; }

    // Built from the localized "zubo_bonus_multiline", "zubo_bonus_combostreak" and
    // "zubo_bonus_clearall" words; empty texts when there is no banner.
    Texts NotificationTexts(const std::string& multiLineWord, const std::string& comboStreakWord,
                            const std::string& clearAllWord) const;

private:
    int PointsOf(Part part) const;

    int waves_ = 0;
    int lines_ = 0;
    bool boardEmpty_ = false;
    int clearedCells_ = 0;
    Steps steps_;
    std::optional<ZuboConst::NotificationType> type_;
};

}  // namespace zubo
