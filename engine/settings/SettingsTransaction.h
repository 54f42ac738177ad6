#pragma once
// Groups the changes made during its lifetime into one transaction of a settings store, so
// that they are saved together or not at all (a purchase: the coins paid and the boat owned).

#include "engine/settings/SettingsStore.h"

namespace engine {

class SettingsTransaction {
public:
    explicit SettingsTransaction(SettingsStore& store) : store_(store) { store_.beginTransaction(); }
    ~SettingsTransaction() { store_.commitTransaction(); }
    SettingsTransaction(const SettingsTransaction&) = delete;
    SettingsTransaction& operator=(const SettingsTransaction&) = delete;

private:
    SettingsStore& store_;
};

}  // namespace engine
