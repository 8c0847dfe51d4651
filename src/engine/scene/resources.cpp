/*
 * Keeps two tables for each engine, one of template builders by path and one of asset makers by
 * type and path. Adding an asset only stores its maker; GetAsset runs it, and keeps the result
 * when a shared one is asked for.
 */
#include "engine/scene/resources.h"

#include "engine/scene/per_engine.h"

#include <map>

namespace kovar::Resources {
namespace {

struct Asset {
    std::function<std::shared_ptr<void>()> Make;
    std::shared_ptr<void> Shared;
};

const PerEngine<std::map<std::string, Template, std::less<>>> templates;
const PerEngine<std::map<std::pair<TypeId, std::string>, Asset>> assets;

} // namespace

void AddTemplate(std::string path, Template build) {
    // "Screens/HUD" gives "HUD". Without a slash, rfind returns npos, which plus 1 is 0, so the
    // whole path is the name.
    std::string name = path.substr(path.rfind('/') + 1);
    (*templates)[std::move(path)] = [name = std::move(name), build = std::move(build)](SceneObject& root) {
        root.SetName(name);
        build(root);
    };
}

Template FindTemplate(std::string_view path) {
    const auto found = templates->find(path);
    return found == templates->end() ? Template() : found->second;
}

std::vector<std::string> TemplatePaths(std::string_view prefix) {
    std::vector<std::string> paths;
    // The map is sorted, so the matches stand side by side from the lower bound on; an empty
    // prefix lists everything.
    for (auto it = templates->lower_bound(prefix); it != templates->end() && it->first.starts_with(prefix); ++it) {
        paths.push_back(it->first);
    }
    return paths;
}

void detail::AddAsset(TypeId type, std::string path, std::function<std::shared_ptr<void>()> make) {
    (*assets)[{type, std::move(path)}] = {std::move(make), nullptr};
}

std::shared_ptr<void> detail::GetAsset(TypeId type, std::string_view path, bool shared) {
    const auto found = assets->find({type, std::string(path)});
    if (found == assets->end()) {
        return nullptr;
    }
    Asset& asset = found->second;
    if (!shared) {
        return asset.Make();
    }
    if (!asset.Shared) {
        // A null result is not remembered as an answer: the next call runs the maker again.
        asset.Shared = asset.Make();
    }
    return asset.Shared;
}

} // namespace kovar::Resources
