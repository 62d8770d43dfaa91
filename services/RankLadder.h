#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

class DebugLog;

// The six score thresholds a game is ranked against, each with the share of players it stands for.
// Medal 0 is below the first threshold, medal 6 above the last. Band k holds the scores in
// (T[k-1], T[k]], with T[-1] = 0.
class RankLadder {
public:
    static constexpr int kRanks = 6;
    static constexpr int kLastMedal = kRanks;

    // "share,threshold,flag|..." split into entries and their fields, as written.
    static std::vector<std::vector<std::string>> Parse(std::string_view text);

    // A ladder the game can rely on: a text with fewer than six entries, a threshold that is not a
    // whole number or does not rise, or a share that is not a number gives the built-in ladder
    // (and a line in `log` when one is given).
    explicit RankLadder(std::string_view text, DebugLog* log = nullptr);
    // The ladder of the remote setting in force.
    static RankLadder Current(DebugLog* log = nullptr);

    int Threshold(int rank) const;
    double Share(int rank) const;

    // 0 up to T0, k in band k, 6 above T5.
    int MedalOf(int score) const;
    // The medal after MedalOf, but 6 for every score above T4.
    int NextMedalOf(int score) const;
    // Points inside the score's band; above T5 the points past T5.
    int PointsInBand(int score) const;
    // Width and upper threshold of the score's band; every score above T4 counts as band 5.
    float BandWidth(int score) const;
    float BandTop(int score) const;
    // The share of players a score stands among: 100 up to T0, then the share of the rank below.
    double TopShare(int score) const;

    // A share in its shortest decimal form: 70, 0.1.
    static std::string ShareText(double share);
    // `message` with every "x" replaced by the score's share.
    std::string Describe(std::string_view message, int score) const;

private:
    bool Read(std::string_view text);
    int BandOf(int score) const;

    std::array<int, kRanks> thresholds_{};
    std::array<double, kRanks> shares_{};
};

}  // namespace zubo
