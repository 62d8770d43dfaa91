#pragma once

namespace zubo {

class Board;
class SpawnManager;

// The lessons' fixed boards and deals. Each board is laid on a grid already built; each deal fills
// all three trays, a tray without a shape standing as one already placed.
class TutorialDeals {
public:
    // A vertical pair 4 over 2, a 3 and a 1: the four make 10 in one column.
    static void DealColumn(SpawnManager& trays);
    // A 5 x 3 board whose middle row holds 1, 3, 2, 1 and one free slot; every other slot is taken.
    static void LayHatBoard(Board& board);
    // An L that fits nowhere, so the hat must turn it into the 3 the row needs.
    static void DealHat(SpawnManager& trays);
    // Slots taken around the two lines a turned L completes: the row 0 + 1 + 3 + 2 + 4 and the
    // column 3 + 3 + 4.
    static void LayRotationBoard(Board& board);
    // The L in the middle tray, which fits only once turned.
    static void DealRotation(SpawnManager& trays);

    // Slots of the hat board: its free one, and the row whose sum it completes.
    static constexpr int kHatRow = 1;
    static constexpr int kHatFreeColumn = 4;
};

}  // namespace zubo
