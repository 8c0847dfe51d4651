/*
 * Keeps the scene builders by name and offers the engine's scenes through free functions that
 * forward to the current World. Load and Unload only queue a closure, which looks up what it needs
 * when the World runs it. The searches start from ActiveRoots and walk down with Visit.
 */
#include "engine/scene/scenes.h"

#include "engine/core/console.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/world.h"

#include <map>

namespace kovar {

SceneObject& Scene::Add(std::string name) {
    // Passing the flag on keeps objects asleep that a builder adds to its scene.
    return World::Current().NewObject(std::move(name), this, nullptr, _beingBuilt);
}

namespace Scenes {
namespace {

const PerEngine<std::map<std::string, SceneBuilder, std::less<>>> builders;

} // namespace

void Register(std::string name, SceneBuilder build) {
    (*builders)[std::move(name)] = std::move(build);
}

bool IsRegistered(std::string_view name) {
    return builders->contains(name);
}

SceneLoad Load(std::string_view name, LoadMode mode) {
    const auto found = builders->find(name);
    // An unknown name is caught now, not when the load is due; the returned SceneLoad already
    // counts as done, so a routine awaiting it is not stuck.
    if (found == builders->end()) {
        Console::Error("There is no scene named \"{}\"", name);
        return {};
    }
    // The builder is looked up when the load happens, so that one registered in between is the one that builds.
    return World::Current().RequestSceneChange([name = found->first, mode] {
        // The lookup can't fail, as Register only adds or replaces entries.
        const SceneBuilder build = builders->find(name)->second; // a copy: building may register scenes
        World::Current().LoadScene(name, build, mode);
    });
}

SceneLoad Unload(std::string_view name) {
    // The name is copied because the caller's text may be gone by then. If no such scene is loaded
    // at that time, nothing happens.
    return World::Current().RequestSceneChange([name = std::string(name)] {
        if (const Handle<Scene> scene = Find(name)) {
            World::Current().UnloadScenes({scene.Get()});
        }
    });
}

Event<Scene&, LoadMode>& Loaded() {
    return World::Current().SceneLoaded;
}

Scene& Active() {
    return World::Current().ActiveScene();
}

void SetActive(Scene& scene) {
    World::Current().SetActiveScene(scene);
}

Handle<Scene> Find(std::string_view name) {
    for (const auto& scene : World::Current().LoadedScenes()) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> ActiveRoots() {
    std::vector<SceneObject*> roots = World::Current().AllRoots();
    // Visit does not test the object it starts from, so inactive roots must be dropped here.
    std::erase_if(roots, [](const SceneObject* root) { return !root->IsActive(); });
    return roots;
}

Handle<SceneObject> FindObject(std::string_view path) {
    const bool fromRoot = path.starts_with('/');
    path.remove_prefix(fromRoot ? 1 : 0);
    const size_t slash = path.find('/');
    Handle<SceneObject> found;
    for (const SceneObject* root : ActiveRoots()) {
        root->Visit(Search::ActiveOnly, [&](SceneObject& start) {
            // Visit can't be cut short, so after a hit the remaining calls just return. For
            // "/Player/Hand" the start must be a parentless "Player", and "Hand" is sought below
            // it.
            if (found || (fromRoot && start.Parent()) || start.Name() != path.substr(0, slash)) {
                return;
            }
            const Handle<SceneObject> end = slash == path.npos ? &start : start.FindChild(path.substr(slash + 1));
            // FindChild also passes through inactive children, hence the test of the end; if it
            // fails, the search goes on from the next start.
            found = end && end->IsActive() ? end : nullptr;
        });
    }
    return found;
}

std::vector<Handle<SceneObject>> FindObjectsWithTag(std::string_view tag) {
    std::vector<Handle<SceneObject>> found;
    for (const SceneObject* root : ActiveRoots()) {
        root->Visit(Search::ActiveOnly, [&](SceneObject& object) {
            if (object.Tag() == tag) {
                found.emplace_back(object);
            }
        });
    }
    return found;
}

} // namespace Scenes
} // namespace kovar
