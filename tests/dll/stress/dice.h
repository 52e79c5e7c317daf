#pragma once

#include <climits>
#include <initializer_list>
#include <iterator>
#include <random>

namespace stress {

// The choices of one thread. The same seed gives the same throws with any standard library.
class Dice {
public:
    explicit Dice(unsigned seed = 0) : m_engine(seed) {}

    unsigned Bits() { return static_cast<unsigned>(m_engine()); }
    int Below(size_t count) { return static_cast<int>(Bits() % count); }
    int Between(int first, int last) { return first + Below(static_cast<size_t>(last - first + 1)); }
    bool OneIn(int times) { return Below(static_cast<size_t>(times)) == 0; }

    template <typename List>
    const auto& From(const List& list) {
        return std::begin(list)[Below(std::size(list))];
    }

    template <typename Value>
    Value OneOf(std::initializer_list<Value> values) {
        return From(values);
    }

    // Any int, with a taste for those at which arithmetic goes wrong.
    int Wild() {
        if (OneIn(4)) return static_cast<int>(Bits());
        return OneOf({0, 1, -1, 2, 255, 1023, 1024, 9999, 32767, -32768, 65536, INT_MAX, INT_MIN});
    }

    // In the range as a rule, and now and then wild.
    int Mostly(int first, int last) { return OneIn(5) ? Wild() : Between(first, last); }

private:
    std::mt19937 m_engine;
};

}  // namespace stress
