#include "foundation/injection/scene_object_finders.h"

#include "engine/core/strings.h"
#include "engine/scene/scenes.h"
#include "foundation/injection/provider.h"

#include <fmt/format.h>

#include <algorithm>

namespace kovar {
namespace {

[[noreturn]] void ThrowNotFound(std::string_view path) {
    throw ContainerException(fmt::format("Can't find game object \"{}\"", path));
}

Handle<SceneObject> FirstActiveChild(const SceneObject& parent) {
    const auto found = std::ranges::find_if(parent.Children(), &SceneObject::IsActive);
    return found == parent.Children().end() ? nullptr : *found;
}

} // namespace

SceneObject& EngineDefaultFinder::Find(std::string_view path) const {
    const Handle<SceneObject> found = Scenes::FindObject(path);
    if (!found) {
        ThrowNotFound(path);
    }
    return *found;
}

SceneObject& EngineMaskFinder::Find(std::string_view path) const {
    const std::string root = path.starts_with(PathSeparator) ? "/" : "";
    const std::vector<std::string> parts = Strings::Split(path.substr(root.size()), PathSeparator);
    if (std::ranges::any_of(parts, &std::string::empty)) {
        throw ContainerException(fmt::format("Invalid path: {}", path));
    }
    if (parts.front() == AnyActiveMask) {
        throw ContainerException(fmt::format("Path can't start with symbol \"{}\"!", AnyActiveMask));
    }

    SceneObject* node = &EngineDefaultFinder().Find(root + parts.front());
    for (const std::string& part : std::span(parts).subspan(1)) {
        const Handle<SceneObject> child = part == AnyActiveMask ? FirstActiveChild(*node) : node->FindChild(part);
        if (!child) {
            ThrowNotFound(node->Path() + PathSeparator + part);
        }
        node = child.Get();
    }
    return *node;
}

} // namespace kovar
