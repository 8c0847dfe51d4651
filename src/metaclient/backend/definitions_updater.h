#pragma once

#include "foundation/injection/dependency.h"
#include "metaclient/contract/envelope.h"

#include <filesystem>

namespace kovar {

class Config;
class IGameDefinitions;

namespace DefinitionsUtils {

/// Replaces the pages that `defData` holds. If any of them is bad it throws and `defs` stays as it was.
void UpdateDefinitions(const S::DefsData& defData, IGameDefinitions& defs);

} // namespace DefinitionsUtils

/// Keeps the newest balance data that the backend has sent in a file, and lays it over the build's.
class DefinitionsUpdater : public Injectable {
public:
    /// Applies the file of an earlier run.
    DefinitionsUpdater();

    /// The version that the client claims: the build's, or that of the last update it tried, good or bad.
    int DefinitionsVersion = 0;

    bool IsDefsNewer(const S::DefsData& defsData) const { return defsData.Version > DefinitionsVersion; }
    /// A failure is logged.
    static void SaveDefinitions(const S::DefsData& defsData);
    /// Applies the saved update if it is newer.
    void TryUpdateDefinitions();
    void TryUpdateDefinitions(const S::DefsData& defsData);

    /// Empty if there is no file, or none that can be decoded.
    static std::optional<S::DefsData> ReadDefsData();
    static std::filesystem::path DefinitionsPath();

private:
    Dependency<Config> _config{this};
    Dependency<IGameDefinitions> _gameDefinitions{this};
};

} // namespace kovar
