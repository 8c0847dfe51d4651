#pragma once

#include "foundation/injection/dependency.h"
#include "ui/framework/gui_screen.h"

namespace kovar {

class Gui;

/// Shows pop-up screens one at a time, outside the screen manager's records. Those of one class come in order, and
/// all before those of the next class.
class NotificationGui : public Component, public Injectable {
public:
    /// Makes the screen at once; it stays inactive until its turn. Null if there is no such template.
    template <class T>
    Handle<T> Show() {
        const Handle<SceneObject> screen = Enqueue(TypeId::Of<T>());
        return screen ? screen->GetComponent<T>() : nullptr;
    }

    template <class T>
    void Close(T& screen) {
        Close(screen.Object(), TypeId::Of<T>());
    }

    /// Those that wait, in order, and then the visible one if it is a `T`.
    template <class T>
    std::vector<Handle<T>> GetQueued() {
        std::vector<Handle<T>> screens;
        for (const Handle<SceneObject>& object : WaitingAndVisible(TypeId::Of<T>())) {
            if (const Handle<T> screen = object ? object->GetComponent<T>() : nullptr) {
                screens.push_back(screen);
            }
        }
        return screens;
    }

protected:
    void Wake() override { BuildUp(); }

private:
    struct Queue {
        TypeId Class;
        std::vector<Handle<SceneObject>> Waiting;
    };

    Handle<SceneObject> Enqueue(TypeId screenClass);
    void Close(SceneObject& screen, TypeId screenClass);
    std::vector<Handle<SceneObject>> WaitingAndVisible(TypeId screenClass);
    void ShowNext(TypeId screenClass);
    std::vector<Queue>::iterator QueueOf(TypeId screenClass);

    /// One for each class that has a visible or waiting screen, oldest first.
    std::vector<Queue> _queues;
    Dependency<Gui> _gui{this};
    Handle<SceneObject> _activeScreen;
};

} // namespace kovar
