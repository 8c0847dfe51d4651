#pragma once

#include "engine/core/event.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace kovar {

/// A set of root objects that are loaded and unloaded together.
class Scene final : public Tracked {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    std::span<SceneObject* const> Roots() const { return _roots; }

    /// An empty root object.
    SceneObject& Add(std::string name);

private:
    friend class SceneObject;
    friend class World;
    friend SceneObject& Instantiate(const Template& build, SceneObject* parent);

    std::string _name;
    std::vector<SceneObject*> _roots;
    bool _beingBuilt = false;
};

/// Fills a scene. Nothing in it wakes until the function returns.
using SceneBuilder = std::function<void(Scene& scene)>;

enum class LoadMode {
    /// Unloads every other scene first, and makes this one the active scene.
    Single,
    Additive
};

/// A requested load or unload. A routine can `co_await` it.
class SceneLoad {
public:
    /// One that is done.
    SceneLoad() = default;
    explicit SceneLoad(Lifetime pending) : _pending(std::move(pending)) {}

    bool IsDone() const { return _pending.expired(); }
    operator WaitUntil() const {
        return {[*this] { return IsDone(); }};
    }

private:
    Lifetime _pending;
};

/// The current engine's scenes, and searches through all that are loaded.
namespace Scenes {

void Register(std::string name, SceneBuilder build);
bool IsRegistered(std::string_view name);

/// Requests are carried out in order at the start of the next frame, once everything older has started.
/// An unknown name logs an error and changes nothing.
SceneLoad Load(std::string_view name, LoadMode mode = LoadMode::Single);
SceneLoad Unload(std::string_view name);

/// Raised after the scene's objects have woken and before they start.
Event<Scene&, LoadMode>& Loaded();

/// Where new root objects go. There is always one; before the first load it has no name.
Scene& Active();
void SetActive(Scene& scene);
/// Null unless it is loaded.
Handle<Scene> Find(std::string_view name);

/// The active root objects of all scenes, the persistent ones last.
std::vector<SceneObject*> ActiveRoots();

/// The first active object with this name, or at this path; a leading "/" starts the path at a root.
Handle<SceneObject> FindObject(std::string_view path);
std::vector<Handle<SceneObject>> FindObjectsWithTag(std::string_view tag);

/// Among active objects. These walk every scene: not for each frame.
template <class T>
Handle<T> FindComponent() {
    for (const SceneObject* root : ActiveRoots()) {
        if (Handle<T> found = root->GetComponentInChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<Handle<T>> FindComponents() {
    std::vector<Handle<T>> all;
    for (const SceneObject* root : ActiveRoots()) {
        const std::vector<Handle<T>> found = root->GetComponentsInChildren<T>();
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

} // namespace Scenes
} // namespace kovar
