#pragma once

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec3.h"

#include <vector>

namespace zubo {

class Board;
class CellMold;
class GameObject;
class ParticleSystem;
class Template;

// What the player sees of a clearing: the slots of a line fall as copies and burst into particles,
// a light line sweeps along, a score sign rises over each cell; and the burst of a swept board.
class ClearingEffects {
public:
    explicit ClearingEffects(Board& board) : board_(board) {}

    // Empties a line's filled slots with their effects; returns how long the line takes to go.
    float DeleteListColumn(int c);
    float DeleteListRow(int r);
    void SendLightLine(Vec3 from, float rotation, bool vertical);
    GameObject& MakeFallingCopy(CellMold& slot, float gravityScale);
    ParticleSystem* CreateParticle(CellMold& slot, Template* particleTemplate);
    void DestroyParticle(ParticleSystem& ps);
    Routine DestroyCell(Ref<GameObject> copy, float delay, bool isRestart);
    int GetRandom();
    void ChangeCellMoldToDefault(CellMold& slot);
    void CreateEffectClearAll();

private:
    float DeleteLine(const std::vector<CellMold*>& line);

    Board& board_;
};

}  // namespace zubo
