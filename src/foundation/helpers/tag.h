#pragma once

#include "engine/scene/component.h"

namespace kovar {

/// Gives an object any number of tags of the game's own. It is found by them from its waking to its destruction, even
/// while it is inactive.
class Tag final : public Component {
public:
    std::vector<std::string> Tags;

private:
    void Wake() override;
    void OnDestroy() override;
};

/// A search that finds nothing logs a warning.
namespace TagRegistry {

void AddObject(Tag& tag);
void RemoveObject(Tag& tag);

/// The one that woke first.
Handle<SceneObject> GetObjectByTag(std::string_view text);
/// Null only for a tag that no object has ever had.
const std::vector<Handle<Tag>>* GetObjectsByTag(std::string_view text);

namespace detail {
Handle<SceneObject> GetObjectForComponent(std::string_view text);
}

template <class T>
Handle<T> GetObjectByTag(std::string_view text) {
    const Handle<SceneObject> object = detail::GetObjectForComponent(text);
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace TagRegistry
} // namespace kovar
