/*
 * Creates scenes and objects and takes them down again. _objects owns the objects, while scenes
 * and parents hold plain pointers to them. Condemn only queues; FinishDestruction retires what is
 * due until the callbacks condemn nothing more, unlinks it from living parents, clears the call
 * lists and then frees the memory. Scene changes are queued too, and FinishSceneLoads runs them
 * one by one. UnloadScenes empties its scenes through the same Condemn and FinishDestruction.
 */
#include "engine/core/console.h"
#include "engine/scene/frame_timer.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace kovar {

// This relies on _scenes being declared before _activeScene: members are initialised in that
// order, and the vector has to exist before it is filled here.
World::World() : _activeScene(_scenes.emplace_back(std::make_unique<Scene>("")).get()) {}

std::vector<Scene*> World::ScenesInOrder() const {
    std::vector<Scene*> scenes;
    scenes.reserve(_scenes.size());
    for (const auto& scene : _scenes) {
        scenes.push_back(scene.get());
    }
    return scenes;
}

std::vector<SceneObject*> World::AllRoots() const {
    std::vector<SceneObject*> roots;
    for (const auto& scene : _scenes) {
        roots.insert(roots.end(), scene->_roots.begin(), scene->_roots.end());
    }
    roots.insert(roots.end(), _persistent._roots.begin(), _persistent._roots.end());
    return roots;
}

SceneLoad World::RequestSceneChange(std::function<void()> change) {
    return SceneLoad(_sceneChanges.emplace_back(std::make_shared<std::function<void()>>(std::move(change))));
}

void World::FinishSceneLoads() {
    // The queue is taken as a whole, so a change requested while these run waits for the next
    // call.
    for (auto& pending : std::exchange(_sceneChanges, {})) {
        Guarded(*pending);
        pending.reset();
        // The new components get their Start before the next change, which may unload them.
        RunStarts();
    }
}

void World::LoadScene(const std::string& name, const SceneBuilder& build, LoadMode mode) {
    if (mode == LoadMode::Single) {
        UnloadScenes(ScenesInOrder());
    }
    Scene& scene = *_scenes.emplace_back(std::make_unique<Scene>(name));

    // The scene is active while it is built, so that Instantiate inside a builder puts its objects there too.
    Scene* const activeBefore = std::exchange(_activeScene, &scene);
    scene._beingBuilt = true;
    Guarded([&] { build(scene); });
    scene._beingBuilt = false;
    if (mode == LoadMode::Single) {
        // The scene active before is the empty one that UnloadScenes put in place of the old
        // scenes. It can go now that another scene exists.
        UnloadScenes({activeBefore});
    } else {
        _activeScene = activeBefore;
    }

    std::vector<Component*> affected;
    for (SceneObject* root : AllRoots()) { // all of them: the builder may have made some persistent
        root->Visit(Search::IncludeInactive, [](SceneObject& object) { object._beingBuilt = false; });
        root->UpdateActiveFlags(affected);
    }
    SceneObject::Settle(affected);
    SceneLoaded.RaiseGuarded(scene, mode);
}

void World::UnloadScenes(const std::vector<Scene*>& scenes) {
    const auto isLeaving = [&](const Scene* scene) { return std::ranges::find(scenes, scene) != scenes.end(); };
    // Again and again, because an OnDestroy may create objects.
    while (std::ranges::any_of(scenes, [](const Scene* scene) { return !scene->_roots.empty(); })) {
        for (const Scene* scene : scenes) {
            for (SceneObject* root : scene->_roots) {
                Condemn(root, 0);
            }
        }
        FinishDestruction();
    }
    // Settled before the erase, which may free the scene that _activeScene points to.
    const bool activeLeaves = isLeaving(_activeScene);
    std::erase_if(_scenes, [&](const auto& scene) { return isLeaving(scene.get()); });
    // ActiveScene dereferences its pointer, so there has to be a scene at all times.
    if (_scenes.empty()) {
        _scenes.push_back(std::make_unique<Scene>(""));
    }
    if (activeLeaves) {
        _activeScene = _scenes.front().get();
    }
}

SceneObject& World::NewObject(std::string name, Scene* scene, SceneObject* parent, bool beingBuilt) {
    SceneObject& object = *_objects.emplace_back(new SceneObject(std::move(name), scene, parent, beingBuilt));
    // Free finds the object's place by this index, without a search.
    object._storageIndex = _objects.size() - 1;
    return object;
}

void World::Condemn(const Handle<SceneObject>& object, float delay) {
    // The delay runs in game time, so it stands still at time scale 0. Condemned at 12 with a
    // delay of 3, the object goes in the first FinishDestruction at 15 or later; a delay of 0
    // makes it due at once.
    _condemnedObjects.push_back({object, FrameTimer::Current().GameTime + delay});
}

void World::Condemn(const Handle<Component>& component) {
    _condemnedComponents.push_back(component);
}

std::vector<Handle<SceneObject>> World::TakeDueObjects() {
    const double now = FrameTimer::Current().GameTime;
    std::vector<Handle<SceneObject>> due;
    // Entries whose object is already gone are dropped along with the due ones; the rest wait for
    // a later call.
    std::erase_if(_condemnedObjects, [&](const Condemned& entry) {
        if (entry.Object && entry.Time <= now) {
            due.push_back(entry.Object);
        }
        return !entry.Object || entry.Time <= now;
    });
    return due;
}

void World::FinishDestruction() {
    // First all callbacks, which may condemn more, and only then the memory.
    std::vector<Handle<SceneObject>> objects;
    std::vector<Handle<Component>> components;
    for (bool more = true; more;) {
        more = false;
        for (const Handle<Component>& component : std::exchange(_condemnedComponents, {})) {
            if (component) {
                component->Retire();
                components.push_back(component);
                more = true;
            }
        }
        for (const Handle<SceneObject>& object : TakeDueObjects()) {
            Retire(*object);
            objects.push_back(object);
            more = true;
        }
    }
    if (objects.empty() && components.empty()) {
        return;
    }
    // Unlink can retire more components, so it is done for all objects before the call lists are
    // cleared.
    for (const Handle<SceneObject>& object : objects) {
        Unlink(*object);
    }

    // The filters here and in DropIdleMembers read the components themselves, so they have to run
    // while the memory is still there.
    std::erase_if(_starting, [](const Component* component) { return !component->_live; });
    for (size_t pass = 0; pass < _passes.size(); ++pass) {
        DropIdleMembers(static_cast<ComponentPass>(pass));
    }
    for (const Handle<Component>& component : components) {
        // A component condemned twice is in the list twice, and its handle is empty by the second
        // time.
        if (component) {
            ++component->Object()._componentsVersion;
            component->Object()._moveListenersStale = true;
            auto& siblings = component->Object()._components;
            const auto place = std::ranges::find(siblings, component.Get(), &std::unique_ptr<Component>::get);
            // The component is destroyed at the end of this block, when it has already left its
            // object's list.
            const std::unique_ptr<Component> owned = std::move(*place);
            siblings.erase(place);
        }
    }
    for (const Handle<SceneObject>& object : objects) {
        // The handle is empty if the object went with its parent or was listed twice.
        if (object) {
            Free(*object);
        }
    }
}

// Runs when the object falls due and again from Unlink, so its steps have to bear repeating.
void World::Retire(SceneObject& object) {
    object._dying = true;
    object.RefreshActive(); // an OnDisable may still move a child to safety
    // Marks only what is still below after those callbacks, so a child that was moved away lives
    // on.
    object.Visit(Search::IncludeInactive, [](SceneObject& below) { below._dying = true; });
    for (const Handle<Component>& component : object.GetComponentsInChildren<Component>(Search::IncludeInactive)) {
        component->Retire();
    }
}

void World::Unlink(SceneObject& object) {
    Retire(object); // whatever a callback has put under it meanwhile
    SceneObject* const parent = object._parent;
    // Below a dying parent the object stays linked, and the parent's Free takes it along. A living
    // parent has to lose it here and be told.
    if (parent && !parent->_dying) {
        object.Relink(&object.GetScene(), nullptr);
        parent->NotifyChildrenChanged();
    }
}

void World::Free(SceneObject& object) {
    // Each nested call removes itself from _children, which is what ends this loop.
    while (!object._children.empty()) {
        Free(*object._children.back());
    }
    std::vector<SceneObject*>& siblings = object.Siblings();
    // The search starts at the back, where the loop above takes its children from. base() is one
    // past the match, hence the - 1; the object has to be in the list.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), &object).base() - 1);

    const size_t index = object._storageIndex;
    // The last object fills the gap, so nothing else moves: freeing index 1 of 5 brings the object
    // at 4 to 1 and gives it that index. For the last object itself the swap changes nothing.
    std::swap(_objects[index], _objects.back());
    _objects[index]->_storageIndex = index;
    const std::unique_ptr<SceneObject> owned = std::move(_objects.back());
    _objects.pop_back();
}

void World::DestroyEverything() {
    _sceneChanges.clear();
    // Repeated because an OnDestroy may create objects, in a scene or among the persistent ones.
    while (!_objects.empty()) {
        // Scenes go before the persistent services that their objects use, and those go newest first.
        UnloadScenes(ScenesInOrder());
        // Condemn only queues, so the roots stay put under this loop, and TakeDueObjects keeps
        // their order.
        for (auto root = _persistent._roots.rbegin(); root != _persistent._roots.rend(); ++root) {
            Condemn(*root, 0);
        }
        FinishDestruction();
    }
    _routines.clear();
}

} // namespace kovar
