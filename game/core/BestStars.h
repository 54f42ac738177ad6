#pragma once
// The best grade each level has been won with, one to three stars (0: not
// won since stars were kept). Kept apart from the rest of the progress, under
// a key of its own (StoredKeys::BestStars), as one digit a level from level 1.

#include "engine/settings/SettingsStore.h"

class BestStars {
public:
    static constexpr int kMaxStars = 3;
    static constexpr int kMaxLevel = 999;

    // The best stars of `level` (1 and up); 0 when none are kept or the text is damaged there.
    static int of(const engine::SettingsStore& store, int level);
    // Keeps `stars` (1 to 3) for `level` when it beats the best kept; true when it did.
    static bool keep(engine::SettingsStore& store, int level, int stars);
};
