/*
 * Puts a map for each engine in front of the stored preferences: SetInt writes to both, and GetInt
 * asks the store only for a key the map lacks.
 */
#include "foundation/helpers/preferences_cached.h"

#include "engine/io/preferences.h"
#include "engine/scene/per_engine.h"

#include <map>

namespace kovar::PreferencesCached {
namespace {

const PerEngine<std::map<std::string, int>> IntCache;

} // namespace

void SetInt(const std::string& key, int value) {
    (*IntCache)[key] = value;
    Preferences::SetInt(key, value);
}

int GetInt(const std::string& key, int defaultValue) {
    // A default is cached like a stored value: if the first call for an absent key passes 5, a
    // later one passing 7 still gets 5.
    const auto [entry, isNew] = IntCache->try_emplace(key);
    if (isNew) {
        entry->second = Preferences::GetInt(key, defaultValue);
    }
    return entry->second;
}

} // namespace kovar::PreferencesCached
