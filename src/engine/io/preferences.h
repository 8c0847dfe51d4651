#pragma once

#include <string>
#include <string_view>

/// The player's small local values, kept in "preferences.json" in the data folder.
///
/// A key holds one value; asked for as another type, it gives the fallback. Changes are saved on quit and on loss of
/// focus. A damaged file is set aside.
namespace kovar::Preferences {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Writes the file now, if anything has changed. A failure is logged, and the next save tries again.
void Save();

} // namespace kovar::Preferences
