#pragma once

#include "engine/scene/component.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/scenes.h"

#include <algorithm>

namespace kovar {

/// Something in a scene that is on or off according to the screen in front of it. It only tells its subscribers, and
/// does so also while its object is inactive.
class SceneStateView : public Component {
public:
    Event<bool> OnValueChanged;

    virtual void SetOn() { OnValueChanged.Raise(true); }
    virtual void SetOff() { OnValueChanged.Raise(false); }
    void SetValueFlag(bool value) { value ? SetOn() : SetOff(); }

    /// Those of all loaded scenes, active or not.
    static std::vector<Handle<SceneStateView>> FindAll();
};

/// A view that is on in some values of the enumeration `State`.
template <class State>
class SceneStateViewOf : public SceneStateView {
public:
    std::vector<State> ActiveOnStates;

    bool IsStateOf(State state) const { return std::ranges::find(ActiveOnStates, state) != ActiveOnStates.end(); }
};

/// Splits the changes of the SceneStateView on its object into two events.
class SceneStateViewDispatcher : public Component {
public:
    Event<> On;
    Event<> Off;

protected:
    void Wake() override;
};

/// The current value of `State`. From the first SetState on, it is also applied to every scene that loads.
template <class State>
class SceneStateViewSwitcher {
public:
    static State CurrentState() { return Shared->Current; }

    static void SetState(State state) {
        if (!std::exchange(Shared->Inited, true)) {
            Scenes::Loaded().Subscribe(&*Shared, UpdateStateView);
        }
        if (std::exchange(Shared->Current, state) != state) {
            UpdateStateView();
        }
    }

private:
    struct Memory : Tracked {
        State Current{};
        bool Inited = false;
    };

    static void UpdateStateView() {
        for (const Handle<SceneStateView>& any : SceneStateView::FindAll()) {
            if (const auto view = any.As<SceneStateViewOf<State>>()) {
                view->SetValueFlag(view->IsStateOf(CurrentState()));
            }
        }
    }

    static inline const PerEngine<Memory> Shared;
};

} // namespace kovar
