/*
 * Loads the balance tables and the localized texts from JSON files in the assets folder. The
 * tables are read in full when the template is built; the texts wait for the first request and are
 * then kept.
 */
#include "content/definitions/definitions_container.h"

#include "engine/io/files.h"
#include "engine/io/json_record.h"
#include "engine/scene/platform.h"
#include "engine/scene/resources.h"
#include "sharedlogic/definitions/localization_def_container.h"

namespace kovar {

std::shared_ptr<LocalizationDefContainer> DefinitionsContainer::LocalizationDefContainer() {
    if (!_localizationDefContainer) {
        std::vector<LocalizationDef> texts;
        for (const std::string& file : Assets::List("texts", ".json")) {
            ReadAtField(file, [&] {
                // Unknown members are errors, so a misspelled field does not pass unnoticed.
                auto rows = FromJson<std::vector<LocalizationDef>>(Assets::Read(file), {.RejectUnknownMembers = true});
                std::ranges::move(rows, std::back_inserter(texts));
            });
        }
        // Assigned only after the last file was read, so a failure leaves nothing half-filled.
        // `kovar::` is needed because the plain name means this method here.
        _localizationDefContainer = std::make_shared<kovar::LocalizationDefContainer>(std::move(texts));
    }
    return _localizationDefContainer;
}

std::shared_ptr<Definitions> LoadDefinitions(const std::filesystem::path& assetsFolder) {
    auto definitions = std::make_shared<Definitions>();
    for (const std::string& page : definitions->PageNames()) {
        definitions->ReplacePage(page, Files::Read(assetsFolder / "balance" / (page + ".json")));
    }
    // Comes after the loop, so that it finds the pages all in place.
    definitions->OnAfterDeserialize();
    return definitions;
}

void RegisterDefinitionsTemplate() {
    Resources::AddTemplate("Singleton/DefinitionsContainer", [](SceneObject& root) {
        root.Add<DefinitionsContainer>().Defs = LoadDefinitions(Platform::Current().AssetsFolder);
    });
}

} // namespace kovar
