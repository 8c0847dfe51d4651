#pragma once

#include <string>

/// Integer preferences that are read from the store only once: a later change there by other code is not seen.
namespace kovar::PreferencesCached {

void SetInt(const std::string& key, int value);
int GetInt(const std::string& key, int defaultValue = 0);

} // namespace kovar::PreferencesCached
