#pragma once

#include <cstdint>
#include <vector>

namespace zubo {

class Object;

// Generation-counted table of every live engine object. A handle is (index, generation);
// destroying an object bumps the generation of its slot, so every handle to it reads as absent.
class ObjectRegistry {
public:
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

    struct Id {
        std::uint32_t index = kNoIndex;
        std::uint32_t generation = 0;
        bool operator==(const Id&) const = default;
    };

    static Id Register(Object* object);
    static void Unregister(Id id);
    static Object* Lookup(Id id) {
        const auto& slots = Slots();
        if (id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    // Every weak reference asks here, many times a frame: kept inline, without a guarded local static.
    static std::vector<Slot>& Slots() { return slots_; }
    static std::vector<std::uint32_t>& FreeList() { return free_; }
    static inline std::vector<Slot> slots_;
    static inline std::vector<std::uint32_t> free_;
};

}  // namespace zubo
