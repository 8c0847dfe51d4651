#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "engine/scene/started_routine.h"

#include <array>

namespace kovar {

/// The bookkeeping behind scenes, objects, components and routines. Private to this folder.
///
/// Memory is freed only by FinishDestruction, which never runs inside a callback. That is why the lists here may hold
/// plain pointers while user code runs.
class World {
public:
    World();

    static World& Current();

    // Scenes

    Scene& ActiveScene() const { return *_activeScene; }
    void SetActiveScene(Scene& scene) { _activeScene = &scene; }
    Scene& PersistentScene() { return _persistent; }
    std::span<const std::unique_ptr<Scene>> LoadedScenes() const { return _scenes; }
    std::vector<SceneObject*> AllRoots() const;

    SceneLoad RequestSceneChange(std::function<void()> change);
    void FinishSceneLoads();
    void LoadScene(const std::string& name, const SceneBuilder& build, LoadMode mode);
    void UnloadScenes(const std::vector<Scene*>& scenes);

    Event<Scene&, LoadMode> SceneLoaded;

    // Objects

    SceneObject& NewObject(std::string name, Scene* scene, SceneObject* parent, bool beingBuilt);
    void Condemn(const Handle<SceneObject>& object, float delay);
    void Condemn(const Handle<Component>& component);
    void FinishDestruction();
    void DestroyEverything();

    // Callbacks

    static bool IsEarlier(const Component* a, const Component* b);
    static void SortByExecutionOrder(std::vector<Component*>& components);
    /// Queues the Start of a component that has just been enabled, and puts it on the per-frame passes.
    void Enlist(Component& component);
    void RunStarts();
    void RunPass(ComponentPass pass);
    /// A component has stopped being live, or has left a pass: the passes have members to drop.
    void NoteDeparture() { ++_departures; }
    void Schedule(std::shared_ptr<detail::StartedRoutine> routine);
    void ResumeRoutines(RoutinePhase phase);

    void AnnounceFocus(bool focused);
    void AnnouncePause(bool paused);
    void AnnounceQuit();

private:
    struct PassList {
        std::vector<Component*> Members;
        /// The members before this are in execution order; those after it joined since.
        std::size_t SortedCount = 0;
        /// The departures counted when the idle members were last dropped: until it changes, none are idle.
        std::uint64_t DeparturesSeen = 0;
    };

    struct Condemned {
        Handle<SceneObject> Object;
        double Time;
    };

    void DropIdleMembers(ComponentPass pass);
    void Announce(const std::function<void(Component&)>& call);

    std::vector<Scene*> ScenesInOrder() const;
    std::vector<Handle<SceneObject>> TakeDueObjects();
    static void Retire(SceneObject& object);
    void Unlink(SceneObject& object);
    void Free(SceneObject& object);

    Scene _persistent{"Persistent"};
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene;
    std::vector<std::shared_ptr<std::function<void()>>> _sceneChanges;

    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Condemned> _condemnedObjects;
    std::vector<Handle<Component>> _condemnedComponents;

    std::vector<Component*> _starting;
    std::array<PassList, static_cast<size_t>(ComponentPass::Count)> _passes;
    std::uint64_t _passNumber = 1;
    std::uint64_t _departures = 0;
    std::vector<std::shared_ptr<detail::StartedRoutine>> _routines;
};

} // namespace kovar
