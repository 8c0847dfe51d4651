#pragma once

#include "engine/canvas/control.h"

namespace kovar {

class ToggleGroup;

class Toggle : public Control, public IPointerClickHandler {
public:
    /// Active exactly while it is on, and off. Either may be null.
    Handle<SceneObject> OnView;
    Handle<SceneObject> OffView;

    /// In a group, the toggle that goes off is raised before the one that comes on.
    Event<bool> ValueChanged;

    bool IsOn() const { return _isOn; }
    /// Does nothing if it is so already, or if its group must keep it on.
    void SetOn(bool isOn) { Set(isOn, true); }
    void SetOnWithoutNotify(bool isOn) { Set(isOn, false); }

    Handle<ToggleGroup> Group() const { return _group; }
    void SetGroup(Handle<ToggleGroup> group);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override { ShowState(); }

private:
    friend class ToggleGroup;

    void Set(bool isOn, bool notify);
    void Store(bool isOn, bool notify);
    void ShowState();

    Handle<ToggleGroup> _group;
    bool _isOn = false;
};

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    /// Whether the one that is on may be switched off.
    bool AllowSwitchOff = false;

    /// In the order in which they joined.
    std::vector<Handle<Toggle>> Toggles() const;
    /// The one that is on, or null.
    Handle<Toggle> ActiveToggle() const;
    /// Whatever AllowSwitchOff says.
    void SetAllTogglesOff();

private:
    friend class Toggle;

    std::vector<Handle<Toggle>> _toggles;
};

} // namespace kovar
