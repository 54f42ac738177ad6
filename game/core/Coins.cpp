/*
 * Reads, adds and writes back even for 0, so an out-of-range stored count is corrected.
 */
#include "game/core/Coins.h"

#include "engine/settings/SettingsStore.h"

namespace Coins {

int addStored(engine::SettingsStore& store, std::string_view key, long long added) {
    const int sum = add(store.getInt(key), added);
    store.setInt(key, sum);
    return sum;
}

}  // namespace Coins
