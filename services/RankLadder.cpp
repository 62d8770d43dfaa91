/*
 * Turns a settings text into six rising score thresholds with their shares, and answers where a
 * score stands among them. The constructor fills both arrays through Read, falling back to the
 * built-in text, and no method changes them afterwards. The score queries rest on MedalOf, which
 * finds the first threshold the score does not exceed; BandOf caps that at the last band for the
 * bar's width and top.
 */
#include "services/RankLadder.h"

#include "platform/DebugLog.h"
#include "services/FirebaseRemoteConfig.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zubo {

namespace {

// Empty parts are kept, so "a,,b" gives three parts and an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool ReadInt(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, out);
    // The end test refuses trailing characters, as in "12a"; from_chars itself reports an empty
    // text, a leading space or a value too big for int.
    return error == std::errc() && end == last;
}

bool ReadDecimal(const std::string& text, double& out) {
    // strtod takes nothing from an empty text, which would leave end at the text's end and pass as
    // a number.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

}  // namespace

std::vector<std::vector<std::string>> RankLadder::Parse(std::string_view text) {
    std::vector<std::vector<std::string>> entries;
    for (const std::string& entry : Split(text, '|')) entries.push_back(Split(entry, ','));
    return entries;
}

RankLadder::RankLadder(std::string_view text, DebugLog* log) {
    if (Read(text)) return;
    if (log) log->Log("Rankings setting not usable, the built-in ladder stands: " + std::string(text));
    // A failed Read may already have overwritten some ranks; this one starts again from rank 0.
    Read(FirebaseRemoteConfig::kBuiltInRankingsInfo);
}

RankLadder RankLadder::Current(DebugLog* log) { return RankLadder(FirebaseRemoteConfig::rankingsInfo, log); }

bool RankLadder::Read(std::string_view text) {
    const auto entries = Parse(text);
    // Entries past the sixth are ignored, as are fields past the second.
    if (entries.size() < static_cast<std::size_t>(kRanks)) return false;
    for (int i = 0; i < kRanks; ++i) {
        const auto& fields = entries[static_cast<std::size_t>(i)];
        auto& threshold = thresholds_[static_cast<std::size_t>(i)];
        auto& share = shares_[static_cast<std::size_t>(i)];
        if (fields.size() < 2 || !ReadDecimal(fields[0], share) || !ReadInt(fields[1], threshold)) return false;
        // A band must hold at least one score, or the bar would divide by its zero width.
        const int below = i == 0 ? 0 : thresholds_[static_cast<std::size_t>(i - 1)];
        // After a threshold of 100, another 100 is refused and 101 accepted; the first must be at
        // least 1.
        if (threshold <= below) return false;
    }
    return true;
}

int RankLadder::Threshold(int rank) const {
    // BandWidth asks for rank -1 when the score is in band 0, and this floor makes that band T0
    // wide.
    if (rank < 0) return 0;
    return thresholds_[static_cast<std::size_t>(rank < kRanks ? rank : kRanks - 1)];
}

double RankLadder::Share(int rank) const {
    if (rank < 0) return 100.0;
    return shares_[static_cast<std::size_t>(rank < kRanks ? rank : kRanks - 1)];
}

// Thresholds are inclusive: with T0 = 100 and T1 = 250, a score of 100 gives medal 0, while 101
// and 250 give 1.
int RankLadder::MedalOf(int score) const {
    for (int k = 0; k < kRanks; ++k)
        if (score <= Threshold(k)) return k;
    return kLastMedal;
}

int RankLadder::NextMedalOf(int score) const {
    // Above T5 MedalOf is already 6, and adding one would go past the last medal.
    if (score > Threshold(kRanks - 2)) return kLastMedal;
    return MedalOf(score) + 1;
}

int RankLadder::BandOf(int score) const {
    const int medal = MedalOf(score);
    return medal < kRanks ? medal : kRanks - 1;
}

int RankLadder::PointsInBand(int score) const {
    const int medal = MedalOf(score);
    // With T0 = 100 and T1 = 250, a score of 180 is 80 points into a band 150 wide.
    return medal == 0 ? score : score - Threshold(medal - 1);
}

float RankLadder::BandWidth(int score) const {
    const int band = BandOf(score);
    return static_cast<float>(Threshold(band) - Threshold(band - 1));
}

float RankLadder::BandTop(int score) const { return static_cast<float>(Threshold(BandOf(score))); }

double RankLadder::TopShare(int score) const {
    const int medal = MedalOf(score);
    return medal == 0 ? 100.0 : Share(medal - 1);
}

std::string RankLadder::ShareText(double share) {
    // The shortest text that reads back as the same number: 70, 0.1, 12.5.
    char buffer[32];
    // For 0.1 the first try, "0", reads back as 0 and the second, "0.1", matches. If no try
    // matches, the last one stays.
    for (int decimals = 0; decimals <= 15; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, share);
        if (std::strtod(buffer, nullptr) == share) break;
    }
    return buffer;
}

std::string RankLadder::Describe(std::string_view message, int score) const {
    const std::string share = ShareText(TopShare(score));
    std::string out;
    for (char c : message) {
        if (c == 'x')
            out += share;
        else
            out += c;
    }
    return out;
}

}  // namespace zubo
