#pragma once

#include "engine/core/console.h"
#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

template <class T>
class SingleObject;

/// Objects of which only the newest is active.
template <class T>
class SingleObjectStack {
public:
    using Item = Handle<SingleObject<T>>;

    /// Raised just before the object is switched on or off.
    Event<SingleObject<T>&, bool> OnObjectSwitched;

    Item TopObject() const { return _objects.empty() ? nullptr : _objects.back(); }

    /// One that is in the stack already moves to the top.
    void Push(const Item& object) {
        if (!object) {
            Console::Error("Can't push null to objects stack");
            return;
        }
        std::erase(_objects, object);
        SwitchTop(false);
        _objects.push_back(object);
        SwitchTop(true);
    }

    /// The last object stays.
    void Pop() {
        if (_objects.size() > 1) {
            SwitchTop(false);
            _objects.pop_back();
            SwitchTop(true);
        }
    }

    void RemoveObject(const Item& object) {
        if (_objects.size() > 1 && TopObject() == object) {
            Pop();
        } else {
            std::erase(_objects, object);
        }
    }

private:
    void SwitchTop(bool active) {
        if (const Item top = TopObject()) {
            OnObjectSwitched.Raise(*top, active);
            active ? top->Activate() : top->Deactivate();
        }
    }

    std::vector<Item> _objects;
};

/// Base of a component `T` that is in the container's SingleObjectStack<T> from its waking to its destruction.
template <class T>
class SingleObject : public Component, public Injectable {
public:
    virtual void Activate() { Object().SetActive(true); }
    virtual void Deactivate() { Object().SetActive(false); }

protected:
    /// Without a stack in the container the object is left as it is.
    void Wake() override {
        BuildUp();
        if (_stack) {
            _stack->Push(this);
        }
    }

    void OnDestroy() override {
        if (_stack) {
            _stack->RemoveObject(this);
        }
    }

    Dependency<SingleObjectStack<T>> _stack{this};
};

} // namespace kovar
