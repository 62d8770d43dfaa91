/*
 * Hands out slots for live objects, reusing the most recently freed one before growing the table.
 */
#include "platform/ObjectRegistry.h"

namespace zubo {

ObjectRegistry::Id ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    std::uint32_t index;
    if (free.empty()) {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    } else {
        index = free.back();
        free.pop_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(Id id) {
    auto& slots = Slots();
    // A stale id stops here, so unregistering twice, as Retire and then the destructor do, puts
    // the slot on the free list once.
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].object = nullptr;
    ++slots[id.index].generation;
    FreeList().push_back(id.index);
}

std::size_t ObjectRegistry::LiveCount() { return Slots().size() - FreeList().size(); }

}  // namespace zubo
