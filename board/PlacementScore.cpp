/*
 * Works out the bonus of one placement once, in the constructor, as a short ordered list of steps
 * plus the banner kind. The point queries search or add up those steps, and the banner texts draw
 * on the same state. A placement that matches no bonus case leaves the list empty and the kind
 * unset.
 */
#include "board/PlacementScore.h"

namespace zubo {

namespace {

using Type = ZuboConst::NotificationType;

// Grows faster than n: 2 gives 10 * 3 = 30 and 3 gives 10 * 6 = 60.
int Bonus(int n) { return ZuboConst::bonusScore * ZuboConst::Triangular(n); }

}  // namespace

PlacementScore::PlacementScore(int waves, int lines, bool boardEmpty, int clearedCells)
    : waves_(waves), lines_(lines), boardEmpty_(boardEmpty), clearedCells_(clearedCells) {
    if (waves_ >= 2) {
        steps_.push_back({Part::ComboStreak, Bonus(waves_)});
        if (boardEmpty_) steps_.push_back({Part::ClearAll, ZuboConst::clearAll});
        Type type = boardEmpty_ ? Type::ComboStreakWithClearAll : Type::ComboStreak;
        // More lines than waves earns the multi-line part as well. With 2 waves and 3 lines on a
        // board not emptied, the steps are 30 and 60 and the type goes from 3 to 6; on an emptied
        // board it goes from 4 to 7.
        if (lines_ - waves_ >= 1) {
            steps_.push_back({Part::MultiLine, Bonus(lines_)});
            // Each streak kind has its multi-line kind three further on.
            type = static_cast<Type>(static_cast<int>(type) + 3);
        }
        type_ = type;
    } else if (waves_ == 1 && lines_ >= 2) {
        steps_.push_back({Part::MultiLine, Bonus(lines_)});
        type_ = Type::MultipleLine;
        if (boardEmpty_) {
            steps_.push_back({Part::ClearAll, ZuboConst::clearAll});
            type_ = Type::MultipleLineWithClearAll;
        }
    } else if (waves_ == 1 && lines_ == 1 && boardEmpty_) {
        steps_.push_back({Part::ClearAll, ZuboConst::clearAll});
        type_ = Type::ClearAll;
    }
}

int PlacementScore::PointsOf(Part part) const {
    for (const Step& step : steps_)
        if (step.part == part) return step.points;
    // A part that was not earned counts as 0, which NotificationTexts relies on to leave out the
    // multi-line text.
    return 0;
}

int PlacementScore::bonus() const {
    int sum = 0;
    for (const Step& step : steps_) sum += step.points;
    return sum;
}

PlacementScore::Texts PlacementScore::NotificationTexts(const std::string& multiLineWord,
                                                        const std::string& comboStreakWord,
                                                        const std::string& clearAllWord) const {
    if (!type_) return {};
    if (waves_ >= 2) {
        std::string comboText = std::to_string(waves_) + " " + comboStreakWord + " +" + std::to_string(comboBonus());
        if (multiLineBonus() == 0) return {std::move(comboText), std::nullopt};
        // The clear-all banner spaces the plus sign on both sides.
        const char* separator = boardEmpty_ ? " + " : " +";
        return {multiLineWord + separator + std::to_string(multiLineBonus()), std::move(comboText)};
    }
    if (*type_ == Type::ClearAll) return {clearAllWord + " +" + std::to_string(ZuboConst::clearAll), std::nullopt};
    return {multiLineWord + " +" + std::to_string(multiLineBonus()), std::nullopt};
}

}  // namespace zubo
