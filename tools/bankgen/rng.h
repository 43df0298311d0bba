#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// The generator's random draws. The Mersenne Twister's raw output is fixed by
// the C++ standard (unlike the standard distributions), so a seed gives the
// same banks with every compiler and library.
class Rng
{
public:
    explicit Rng(std::uint32_t seed)
        : Engine(seed)
    {
    }

    // A whole number from 0 to n - 1 (0 when n is below 1).
    int Below(int n)
    {
        if (n < 1)
            return 0;
        return static_cast<int>(Engine() % static_cast<std::uint32_t>(n));
    }
    // A whole number from low to high, both included.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // True in `percent` cases out of a hundred.
    bool Chance(int percent) { return Below(100) < percent; }
    // An index drawn with the given weights.
    int Weighted(const std::vector<int> &weights)
    {
        int total = 0;
        for (int weight : weights)
            total += weight;
        int draw = Below(total);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (draw < weights[i])
                return static_cast<int>(i);
            draw -= weights[i];
        }
        return 0;
    }
    template <typename T> const T &Pick(const std::vector<T> &items)
    {
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }
    template <typename T> void Shuffle(std::vector<T> &items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<std::size_t>(Below(static_cast<int>(i)))]);
    }

private:
    std::mt19937 Engine;
};
