#pragma once

#include "engine/scene/component.h"

namespace kovar {

class RectTransform;

namespace LayerUtils {

/// Layer numbers wrap round at 32.
constexpr bool IsIntersect(LayerMask mask, int layer) {
    return mask.Contains(static_cast<Layer>(layer & (LayerCount - 1)));
}

void ChangeLayersRecursively(SceneObject& object, Layer layer);
/// Throws std::invalid_argument for a name that is not in foundation/layers.h.
void ChangeLayersRecursively(SceneObject& object, std::string_view layerName);

} // namespace LayerUtils

namespace ExtensionMethods {

/// The first object of that name below `parent`, depth first, active or not.
Handle<SceneObject> FindInChildren(const SceneObject& parent, std::string_view name);
/// Gives `target` the source's rectangle, and then its parent.
void CopyFromRectTransform(RectTransform& target, RectTransform& source);
/// "Root/Child/Name".
std::string FullPath(const SceneObject& object);

} // namespace ExtensionMethods

namespace EngineObjectExtension {

template <class T>
Handle<T> GetInterface(const SceneObject& object) {
    return object.GetComponent<T>();
}

template <class T>
std::vector<Handle<T>> GetInterfaces(const SceneObject& object) {
    return object.GetComponents<T>();
}

} // namespace EngineObjectExtension
} // namespace kovar
