/*
 * The parts of the engine providers that need no template parameter beyond a TypeId. The Report
 * functions only log, and the provider carries on; the others throw a ContainerException, which
 * Container::Resolve turns into a report and null.
 */
#include "foundation/injection/engine_providers.h"

#include "engine/core/console.h"

namespace kovar::detail {

// Built from Name, not FullName, so classes that share a Name share a path.
std::string SingletonPath(TypeId type) {
    return fmt::format("Singleton/{}", type.Name());
}

void ReportDuplicateSingleton(TypeId type) {
    Console::Error("[Singleton] Something went really wrong  - there should never be more than 1 singleton with type "
                   "{} Reopenning the scene might fix it.",
                   type.Name());
}

void ReportMissingResource(TypeId type, std::string_view path) {
    Console::Warning("Loading \"{}\" failed. Creating a new {}.", path, type.Name());
}

// The result is never empty, so a caller whose loop finds nothing knows that the component is
// missing, not the tag.
std::vector<Handle<SceneObject>> ObjectsWithTag(std::string_view tag) {
    std::vector<Handle<SceneObject>> tagged = Scenes::FindObjectsWithTag(tag);
    if (tagged.empty()) {
        throw ContainerException(fmt::format("Can't find game object with tag \"{}\"", tag));
    }
    return tagged;
}

void ThrowMissingComponent(TypeId type, std::string_view where) {
    // `where` follows the closing quote directly and must bring its own space.
    throw ContainerException(fmt::format("Can't find component \"{}\"{}", type.FullName(), where));
}

} // namespace kovar::detail
