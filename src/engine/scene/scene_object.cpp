/*
 * Links objects into trees and decides which of them are awake. An object sits in one sibling
 * list, its parent's or its scene's; Siblings picks the list, so linking and reordering need no
 * separate cases for roots. A change of switch, parent or build state goes through RefreshActive,
 * which first corrects the flags of the whole subtree and then settles the affected components in
 * execution order. The parent is told of its changed children only after that. Component searches
 * work with a type test and raw pointers, which the header's templates turn into handles.
 */
#include "engine/scene/scene_object.h"

#include "engine/core/borrowed_list.h"
#include "engine/core/console.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace kovar {
namespace {

bool Enters(Search search, const SceneObject& child) {
    // The child's own switch, so that a search also works inside a template.
    return search == Search::IncludeInactive || child.IsActiveSelf();
}

} // namespace

// Needs a parent or a scene, since Siblings picks the list from them. The active flag is set
// directly, without RefreshActive, as there are no components or children to tell yet.
SceneObject::SceneObject(std::string name, Scene* scene, SceneObject* parent, bool beingBuilt)
    : _name(std::move(name)), _scene(scene), _parent(parent), _layer(parent ? parent->_layer : Layer::Default),
      _beingBuilt(beingBuilt) {
    Siblings().push_back(this);
    _active = ShouldBeActive();
}

SceneObject::~SceneObject() {
    // The newest component goes first, and each leaves the list before its destructor runs, so
    // that a destructor looking through the list does not meet the component being destroyed.
    while (!_components.empty()) {
        const std::unique_ptr<Component> newest = std::move(_components.back());
        _components.pop_back();
    }
}

SceneObject& SceneObject::Create(std::string name) {
    return Scenes::Active().Add(std::move(name));
}

SceneObject& SceneObject::AddChild(std::string name) {
    // The child is not marked as being built even if this object is: ShouldBeActive sees the
    // inactive parent, and that keeps the child asleep.
    SceneObject& child = World::Current().NewObject(std::move(name), nullptr, this, false);
    NotifyChildrenChanged();
    return child;
}

std::string SceneObject::Path() const {
    return (_parent ? _parent->Path() : "") + "/" + _name;
}

void SceneObject::SetLayer(Layer layer) {
    if (std::exchange(_layer, layer) != layer) {
        for (const std::unique_ptr<Component>& component : _components) {
            component->OnLayerChanged();
        }
    }
}

void SceneObject::SetLayerRecursively(Layer layer) {
    Visit(Search::IncludeInactive, [layer](SceneObject& object) { object.SetLayer(layer); });
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) == active) {
        return;
    }
    RefreshActive();
    if (_parent) {
        _parent->NotifyChildrenChanged();
    }
}

void SceneObject::MakePersistent() {
    SceneObject& root = Root();
    Scene& persistent = World::Current().PersistentScene();
    // Only a root holds a scene pointer, so moving the root takes the whole tree along. It has no
    // parent before or after, so pose and active flags stay valid.
    if (root._scene != &persistent && !root._dying) {
        root.Relink(&persistent, nullptr);
    }
}

SceneObject& SceneObject::Root() const {
    return _parent ? _parent->Root() : const_cast<SceneObject&>(*this);
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    if (parent == _parent || _dying) {
        return;
    }
    // Tested before anything changes, so a throw leaves the tree as it was. IsWithin is true of
    // the object itself, which rules out becoming one's own parent.
    if (parent && parent->IsWithin(*this)) {
        throw std::invalid_argument(Path() + " can't become a child of " + parent->Path());
    }
    // Read while the old parent is still linked, since world values are computed through it.
    const Transform world{Position(), Rotation(), Scale()};
    SceneObject* const oldParent = _parent;
    // GetScene is evaluated before the links change, so an object that becomes a root stays in the
    // scene of its old root.
    Relink(parent ? nullptr : &GetScene(), parent);
    InvalidatePose();
    if (keep == Keep::WorldPose) {
        SetPose(world.Position, world.Rotation);
        const Vec3 inherited = parent ? parent->Scale() : Vec3(1);
        // World scale 6 under a parent of scale 3 gives a local 2. If the parent's scale is 0 on
        // any axis there is nothing to divide by, and the local scale stays as it was.
        if (inherited.x * inherited.y * inherited.z != 0) {
            SetLocalScale(world.Scale / inherited);
        }
    }

    RefreshActive();
    // Collected into a list first, because a callback under Visit must not add or move objects.
    for (const Handle<Component>& component : GetComponentsInChildren<Component>()) {
        if (component->_live) {
            Guarded([&] { component->OnParentChanged(); });
        }
    }
    for (SceneObject* changed : {oldParent, parent}) {
        if (changed) {
            changed->NotifyChildrenChanged();
        }
    }
}

Handle<SceneObject> SceneObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    for (SceneObject* child : _children) {
        if (child->_name != path.substr(0, slash)) {
            continue;
        }
        // Siblings may share a name: for "Arm/Hand", if the first "Arm" has no "Hand", the loop
        // goes on to the next "Arm".
        if (Handle<SceneObject> found = slash == path.npos ? child : child->FindChild(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

int SceneObject::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<SceneObject*>& siblings = Siblings();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (siblings[index] == this) {
        return;
    }
    // With this object taken out first, the index is its final position: moving A to 2 in A B C D
    // leaves B C D and then gives B C A D.
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + index, this);
    if (_parent) {
        _parent->NotifyChildrenChanged();
    }
}

// The starting object is visited without a test; a child that is not entered is skipped with
// everything below it.
void SceneObject::Visit(Search search, const std::function<void(SceneObject&)>& visit) const {
    visit(const_cast<SceneObject&>(*this));
    for (const SceneObject* child : _children) {
        if (Enters(search, *child)) {
            child->Visit(search, visit);
        }
    }
}

Lifetime SceneObject::LifetimeOf(const Component& component) {
    return component.GetLifetime();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->_object = this;
    ++_componentsVersion;
    _moveListenersStale = true;
    // Settle comes last because it may run callbacks, which must find the component attached and
    // the lookup cache outdated.
    _components.emplace_back(std::move(component))->Settle();
}

// Remembers the last two different lookups, misses included, until a component comes or goes. The
// address of the filter function serves as the key for the type.
Component* SceneObject::FirstComponent(Filter filter) const {
    if (_foundVersion != _componentsVersion) {
        _found = {};
        _foundVersion = _componentsVersion;
    }
    for (const Found& found : _found) {
        if (found.Test == filter) {
            return found.Result;
        }
    }
    const auto found = std::ranges::find_if(_components, [filter](const auto& c) { return filter(*c); });
    Component* const component = found == _components.end() ? nullptr : found->get();
    std::shift_right(_found.begin(), _found.end(), 1); // the newest first, as the oldest goes
    _found.front() = {filter, component};
    return component;
}

Component* SceneObject::FirstComponentBelow(Filter filter, Search search) const {
    Component* found = FirstComponent(filter);
    for (auto child = _children.begin(); !found && child != _children.end(); ++child) {
        found = Enters(search, **child) ? (*child)->FirstComponentBelow(filter, search) : nullptr;
    }
    return found;
}

// Ancestors are searched whether or not they are active.
Component* SceneObject::FirstComponentAbove(Filter filter) const {
    Component* found = FirstComponent(filter);
    return found || !_parent ? found : _parent->FirstComponentAbove(filter);
}

void SceneObject::CollectComponents(Filter filter, std::vector<Component*>& found) const {
    for (const auto& component : _components) {
        if (filter(*component)) {
            found.push_back(component.get());
        }
    }
}

void SceneObject::CollectComponentsBelow(Filter filter, Search search, std::vector<Component*>& found) const {
    Visit(search, [&](const SceneObject& object) { object.CollectComponents(filter, found); });
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
    return _parent ? _parent->_children : _scene->_roots;
}

// Siblings is evaluated twice on purpose: before the assignments it is the old list, after them
// the new one. Pose, active flags and notifications are left to the caller.
void SceneObject::Relink(Scene* scene, SceneObject* parent) {
    std::erase(Siblings(), this);
    _scene = scene;
    _parent = parent;
    Siblings().push_back(this);
}

// The active flag is tested again on every turn, since a callback may switch this object off.
void SceneObject::NotifyChildrenChanged() {
    // By index: a callback may add components.
    for (size_t i = 0; _active && i < _components.size(); ++i) {
        if (Component& component = *_components[i]; component._live) {
            Guarded([&] { component.OnChildrenChanged(); });
        }
    }
}

// Looks at the parent's stored flag instead of climbing to the root, so a parent must be updated
// before its children.
bool SceneObject::ShouldBeActive() const {
    return _activeSelf && !_beingBuilt && !_dying && (!_parent || _parent->_active);
}

void SceneObject::RefreshActive() {
    BorrowedList<Component*> affected; // a callback of the settling may switch another object
    UpdateActiveFlags(*affected);
    Settle(*affected);
}

void SceneObject::UpdateActiveFlags(std::vector<Component*>& affected) {
    // If this flag is already right, so are those below, and the walk stops. A child with its own
    // switch off therefore stays untouched when its parent wakes.
    if (_active == ShouldBeActive()) {
        return;
    }
    _active = !_active;
    for (const auto& component : _components) {
        affected.push_back(component.get());
    }
    for (SceneObject* child : _children) {
        child->UpdateActiveFlags(affected);
    }
}

void SceneObject::Settle(std::vector<Component*>& affected) {
    // The whole tree has its new state before any callback runs, so a component that wakes finds the others.
    World::SortByExecutionOrder(affected);
    // Routines stop in a pass of their own, before the first component settles, so this pass can't
    // stop one that a settling callback starts.
    for (Component* component : affected) {
        if (!component->Object().IsActive()) {
            component->StopAllRoutines();
        }
    }
    for (Component* component : affected) {
        component->Settle();
    }
}

SceneObject& Instantiate(const Template& build, SceneObject* parent) {
    if (!build) {
        throw std::invalid_argument("Can't instantiate an empty template");
    }
    SceneObject& root = World::Current().NewObject("Object", parent ? nullptr : &Scenes::Active(), parent, true);
    try {
        build(root);
    } catch (...) {
        Destroy(root); // it has never woken, and now never will
        throw;
    }
    // A root made while its scene is being built stays asleep with the rest of that scene. Under a
    // parent the scene pointer is null, and the parent's flag decides.
    root._beingBuilt = root._scene && root._scene->_beingBuilt;
    root.RefreshActive();
    if (root._parent) {
        root._parent->NotifyChildrenChanged();
    }
    return root;
}

SceneObject& Instantiate(const Template& build, Vec3 position, Quat rotation, SceneObject* parent) {
    // Runs as part of the build, so the pose overrides the template's own before anything wakes.
    // An empty template is passed on as empty; wrapped, it would get past the check for one.
    const auto placed = [&](SceneObject& root) {
        build(root);
        root.SetPose(position, rotation);
    };
    return Instantiate(build ? Template(placed) : Template(), parent);
}

void Destroy(const Handle<SceneObject>& object, float delay) {
    World::Current().Condemn(object, delay);
}

} // namespace kovar
