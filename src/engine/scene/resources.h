#pragma once

#include "engine/core/type_id.h"
#include "engine/scene/scene_object.h"

/// Templates and data assets by resource path, such as "Screens/HUD". A path is only ever looked up in these tables.
/// A later registration replaces an earlier one.
namespace kovar::Resources {

void AddTemplate(std::string path, Template build);
/// Empty if there is none. What it builds is named after the last part of the path, unless it names itself.
Template FindTemplate(std::string_view path);
/// The registered template paths that begin with `prefix`, sorted.
std::vector<std::string> TemplatePaths(std::string_view prefix);

namespace detail {
void AddAsset(TypeId type, std::string path, std::function<std::shared_ptr<void>()> make);
std::shared_ptr<void> GetAsset(TypeId type, std::string_view path, bool shared);
} // namespace detail

/// `make` runs only when the asset is asked for.
template <class T>
void AddAsset(std::string path, std::function<std::shared_ptr<T>()> make) {
    detail::AddAsset(TypeId::Of<T>(), std::move(path), std::move(make));
}

/// The one shared instance, made on the first call. Null if there is no such asset.
template <class T>
std::shared_ptr<T> LoadAsset(std::string_view path) {
    return std::static_pointer_cast<T>(detail::GetAsset(TypeId::Of<T>(), path, true));
}

/// A fresh instance for the caller alone. Null if there is no such asset.
template <class T>
std::shared_ptr<T> CreateAsset(std::string_view path) {
    return std::static_pointer_cast<T>(detail::GetAsset(TypeId::Of<T>(), path, false));
}

} // namespace kovar::Resources
