/*
 * Reads and raises a level's digit in one stored string; keeping goes through the reading, so a
 * damaged digit counts as 0 and a valid grade replaces it.
 */
#include "game/core/BestStars.h"

#include <string>

#include "game/core/StoredKeys.h"

int BestStars::of(const engine::SettingsStore& store, int level) {
    if (level < 1 || level > kMaxLevel) return 0;
    const std::string kept = store.getString(StoredKeys::BestStars);
    if (static_cast<size_t>(level) > kept.size()) return 0;
    const char digit = kept[static_cast<size_t>(level - 1)];
    return digit >= '1' && digit <= '0' + kMaxStars ? digit - '0' : 0;
}

bool BestStars::keep(engine::SettingsStore& store, int level, int stars) {
    if (level < 1 || level > kMaxLevel || stars < 1 || stars > kMaxStars) return false;
    // An equal grade stops here too, so nothing is written.
    if (of(store, level) >= stars) return false;
    std::string kept = store.getString(StoredKeys::BestStars);
    // Levels not won yet read as none: a '0' each up to this one.
    if (kept.size() < static_cast<size_t>(level)) kept.resize(static_cast<size_t>(level), '0');
    // Keeping 2 stars for level 4 over "31" pads to "3100", then stores "3102".
    kept[static_cast<size_t>(level - 1)] = static_cast<char>('0' + stars);
    store.setString(StoredKeys::BestStars, kept);
    return true;
}
