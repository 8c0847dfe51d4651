#pragma once

#include "engine/scene/component.h"
#include "sharedlogic/definitions/definitions.h"

#include <filesystem>

namespace kovar {

struct LocalizationDefContainer;

/// Holds the balance data and the texts that ship with the game.
class DefinitionsContainer final : public Component {
public:
    /// Filled by the template.
    std::shared_ptr<Definitions> Defs;

    /// Read at the first call, which a dedicated server need never make.
    std::shared_ptr<kovar::LocalizationDefContainer> LocalizationDefContainer();

private:
    std::shared_ptr<kovar::LocalizationDefContainer> _localizationDefContainer;
};

/// Reads "balance/<page name>.json" for every page. Throws, naming the page, if one is missing or bad.
std::shared_ptr<Definitions> LoadDefinitions(const std::filesystem::path& assetsFolder);

void RegisterDefinitionsTemplate();

} // namespace kovar
