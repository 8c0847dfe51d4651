/*
 * Lays pages of definitions sent by the backend over the ones in use, and keeps the last set in a
 * file for the next run. An update is first turned into a map from page name to JSON, then tried
 * on a scratch object and only then applied to the real one. The version number decides whether an
 * update is tried at all, so it has to be set before the saved file is looked at.
 */
#include "metaclient/backend/definitions_updater.h"

#include "engine/core/console.h"
#include "engine/io/files.h"
#include "engine/io/message_pack.h"
#include "engine/scene/platform.h"
#include "foundation/config/config.h"
#include "sharedlogic/definitions/definitions.h"

#include <map>

namespace kovar {
namespace {

using Pages = std::map<std::string_view, std::string_view>;

// The map holds views into `defData`, which must outlive it. Names and pages are matched by index:
// three names with two pages throw at index 2, while surplus pages are ignored. If a name occurs
// twice, the later page wins.
Pages PagesOf(const S::DefsData& defData) {
    Pages pages;
    for (size_t i = 0; defData.PageName && i < defData.PageName->size(); ++i) {
        if (!defData.Json || i >= defData.Json->size()) {
            throw SerializationError("There are more page names than pages");
        }
        pages[(*defData.PageName)[i]] = (*defData.Json)[i];
    }
    return pages;
}

void Apply(const Pages& pages, IGameDefinitions& defs) {
    for (const auto& [name, json] : pages) {
        defs.ReplacePage(name, json);
    }
    // Runs once, after the last page is in place, and also when there were no pages.
    defs.OnAfterDeserialize();
}

} // namespace

void DefinitionsUtils::UpdateDefinitions(const S::DefsData& defData, IGameDefinitions& defs) {
    const Pages pages = PagesOf(defData);
    // The scratch object takes the pages first, so a page that throws does so before `defs` has
    // been touched.
    Definitions rehearsal;
    Apply(pages, rehearsal);

    // An update may be partial: a page that it lacks is logged and keeps its present content.
    for (const std::string& name : defs.PageNames()) {
        if (!pages.contains(name)) {
            Console::Info("Can't find page: attr.PageName {}", name);
        }
    }
    Apply(pages, defs);
}

DefinitionsUpdater::DefinitionsUpdater() {
    BuildUp();
    if (_config->SharedConfig) {
        // Set before the saved file is tried, so a file from an earlier run counts only if it is
        // newer than the build: with a build at 12, a saved 12 is skipped and a saved 13 is
        // applied.
        DefinitionsVersion = static_cast<int>(_config->SharedConfig->DefinitionsVersion);
    }
    TryUpdateDefinitions();
}

void DefinitionsUpdater::SaveDefinitions(const S::DefsData& defsData) {
    Guarded([&] { Files::WriteAtomically(DefinitionsPath(), AsText(ToMessagePack(defsData))); });
}

void DefinitionsUpdater::TryUpdateDefinitions() {
    if (const std::optional<S::DefsData> saved = ReadDefsData()) {
        TryUpdateDefinitions(*saved);
    }
}

void DefinitionsUpdater::TryUpdateDefinitions(const S::DefsData& defsData) {
    if (!IsDefsNewer(defsData)) {
        return;
    }
    if (!_gameDefinitions) {
        Console::Warning("Cannot resolve instance of IGameDefinitions - skip definitions update");
        // Leaves before the version is raised, so the same data can be tried again later.
        return;
    }
    try {
        DefinitionsUtils::UpdateDefinitions(defsData, *_gameDefinitions);
    } catch (const std::exception& error) {
        Console::Error("Invalid definitions data: {} ", error.what());
    }
    // Also reached after a failed update. If version 13 was bad, 13 > 13 is false from now on and
    // the same data is not tried again.
    DefinitionsVersion = defsData.Version;
}

std::optional<S::DefsData> DefinitionsUpdater::ReadDefsData() {
    const std::filesystem::path path = DefinitionsPath();
    try {
        if (std::filesystem::exists(path)) {
            return FromMessagePack<std::optional<S::DefsData>>(AsBytes(Files::Read(path)));
        }
    } catch (const std::exception& error) {
        Console::Error("Ignoring {}: {}", path.string(), error.what());
    }
    return std::nullopt;
}

std::filesystem::path DefinitionsUpdater::DefinitionsPath() {
    return Platform::Current().DataFolder / "definitions_mp.bin";
}

} // namespace kovar
