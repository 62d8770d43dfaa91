#pragma once

namespace zubo {

class GameController;
class Shape;
class SpawnManager;

// What the session does with what the player does at the trays: the turn hears each step, the
// display's buttons and hint hand follow, a move is counted, a hat is spent, a landing starts the
// clearing, and a deal that has slid in hands the turn over.
class TraysListener {
public:
    static void Connect(GameController& session, SpawnManager& trays);

private:
    static void Picked(GameController& session);
    static void Dropped(GameController& session);
    static void Landed(GameController& session, Shape& shape);
    static void DroppedOnHat(GameController& session, Shape& shape);
    static void SpendHat(GameController& session);
    static void DealStarted(GameController& session, bool holdButtons);
    static void DealSettled(GameController& session, bool checkMoves, bool holdButtons);
};

}  // namespace zubo
