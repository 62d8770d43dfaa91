#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

namespace zubo {

// A list with a fixed capacity that lives on the stack: the rule queries run on every drag
// update and inside the move search, so they must not allocate. Pushing past the capacity is
// ignored (the board is at most 5 x 5, so every capacity below is a hard bound).
template <typename T, std::size_t N>
class FixedList {
public:
    constexpr FixedList() = default;
    constexpr FixedList(std::initializer_list<T> items) {
        for (const T& item : items) push_back(item);
    }

    constexpr void push_back(const T& item) {
        if (size_ < N) items_[size_++] = item;
    }
    constexpr void clear() { size_ = 0; }

    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    static constexpr std::size_t capacity() { return N; }

    constexpr T& operator[](std::size_t i) { return items_[i]; }
    constexpr const T& operator[](std::size_t i) const { return items_[i]; }

    constexpr T* data() { return items_.data(); }
    constexpr const T* data() const { return items_.data(); }
    constexpr T* begin() { return items_.data(); }
    constexpr T* end() { return items_.data() + size_; }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + size_; }

    constexpr bool contains(const T& item) const {
        for (const T& own : *this)
            if (own == item) return true;
        return false;
    }

    constexpr bool operator==(const FixedList& o) const {
        if (size_ != o.size_) return false;
        for (std::size_t i = 0; i < size_; ++i)
            if (!(items_[i] == o.items_[i])) return false;
        return true;
    }

private:
    std::array<T, N> items_{};
    std::size_t size_ = 0;
};

}  // namespace zubo
