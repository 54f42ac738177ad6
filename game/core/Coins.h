#pragma once
// Adding coins. Every count of coins the player earns (the balance "Available
// Coins", the running total "TotalCoins", a level's kill coins and its
// reward) stays between 0 and kCeiling: a sum or product past the ceiling
// stops at it, one below nought stops at 0, and a stored value already
// outside that range (a damaged row, or one written before the ceiling
// existed) is brought inside it before anything is added.

#include <string_view>

namespace engine {
class SettingsStore;
}

namespace Coins {

// 999,999,999 coins: nine digits on every coin plate, well inside the int
// the store keeps; the sums and products below are worked in 64 bits.
inline constexpr int kCeiling = 999'999'999;

// `held` brought within 0 to kCeiling.
constexpr int clamp(long long held) {
    return held < 0 ? 0 : held > kCeiling ? kCeiling : static_cast<int>(held);
}

// `held` + `added` (which may be negative, for a spend), within 0 to kCeiling.
constexpr int add(long long held, long long added) {
    // Both sides are first held within the ceiling, so the sum cannot overflow.
    const long long a = clamp(held);
    const long long b = added < -kCeiling ? -kCeiling : added > kCeiling ? kCeiling : added;
    return clamp(a + b);
}

// `held` x `factor` (a count of kills, or the triple-coins factor), within 0 to kCeiling.
constexpr int times(long long held, int factor) {
    const long long a = clamp(held);
    if (a == 0 || factor <= 0) return 0;
    return a > kCeiling / factor ? kCeiling : clamp(a * factor);
}

// Adds `added` to the stored integer under `key` and stores the result,
// within 0 to kCeiling; returns what was stored.
int addStored(engine::SettingsStore& store, std::string_view key, long long added);

}  // namespace Coins
