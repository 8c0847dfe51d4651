/*
 * Helpers for scene objects: setting layers by value or by name, searching a hierarchy, copying a
 * rectangle and writing out a path.
 */
#include "foundation/helpers/object_helpers.h"

#include "engine/canvas/rect_transform.h"
#include "foundation/layers.h"

#include <array>
#include <stdexcept>

namespace kovar {
namespace {

// Compares the name exactly, case included, with this fixed table. A new layer can be set by name
// only once it has a row here.
Layer LayerNamed(std::string_view name) {
    constexpr auto layers = std::to_array<std::pair<std::string_view, Layer>>({
        {"Default", Layers::Default},
        {"UI", Layers::UI},
        {"Player", Layers::Player},
        {"Terrain", Layers::Terrain},
        {"Particles", Layers::Particles},
    });
    for (const auto& [known, layer] : layers) {
        if (known == name) {
            return layer;
        }
    }
    throw std::invalid_argument("There is no layer named " + std::string(name));
}

} // namespace

void LayerUtils::ChangeLayersRecursively(SceneObject& object, Layer layer) {
    object.SetLayerRecursively(layer);
}

void LayerUtils::ChangeLayersRecursively(SceneObject& object, std::string_view layerName) {
    object.SetLayerRecursively(LayerNamed(layerName));
}

// Tests each child before that child's own descendants, and finishes its subtree before the next
// sibling. If `parent` has the children A and X, and A holds another X, the one inside A is found.
// `parent` itself is not tested, and no match gives null.
Handle<SceneObject> ExtensionMethods::FindInChildren(const SceneObject& parent, std::string_view name) {
    for (SceneObject* child : parent.Children()) {
        if (Handle<SceneObject> found = child->Name() == name ? child : FindInChildren(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

void ExtensionMethods::CopyFromRectTransform(RectTransform& target, RectTransform& source) {
    target.AnchorMin = source.AnchorMin;
    target.AnchorMax = source.AnchorMax;
    target.Pivot = source.Pivot;
    target.SizeDelta = source.SizeDelta;
    target.Object().SetLocalPosition(source.Object().LocalPosition()); // for the depth
    // Comes after the local position, so that the anchored position has the last word on where the
    // rectangle lies in its plane.
    target.SetAnchoredPosition(source.AnchoredPosition());
    target.Object().SetParent(source.Object().Parent());
}

std::string ExtensionMethods::FullPath(const SceneObject& object) {
    // Drops the leading slash: "/Root/Child" becomes "Root/Child". The path must not be empty, or
    // substr throws.
    return object.Path().substr(1);
}

} // namespace kovar
