#pragma once

#include "engine/canvas/pointer.h"
#include "engine/scene/component.h"

#include <optional>

namespace kovar {

class UiToggleGroup;

/// An on/off control with an id. It draws nothing itself, and is clicked through whatever catches the pointer on or
/// below its object.
class UiToggle : public Component, public IPointerClickHandler {
public:
    bool Interactable = true;
    /// These two are read once, at the latest when it wakes. An empty id becomes "#" and a number of its own.
    std::string ToggleId;
    Handle<UiToggleGroup> ToggleGroup;

    /// After every SetOn that is not refused, and after the group's event.
    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    /// SetOn, but only if that is a change.
    void SetIsOn(bool isOn);
    /// Switching off the selection of a group that must have one is refused. The group hears only of a toggle that is
    /// active and enabled.
    void SetOn(bool isOn);

    const std::string& Id();
    const Handle<UiToggleGroup>& Group();
    void CheckInit();
    /// Frees its id in its group, as destruction does.
    void LeaveGroup();

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Wake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override { LeaveGroup(); }

private:
    std::string _id;
    Handle<UiToggleGroup> _group;
    bool _isOn = false;
};

/// Keeps at most one of its UiToggles on.
class UiToggleGroup : public Component {
public:
    /// When the toggles tell the group their state by themselves. With OnEnabled, disabling the group also clears its
    /// selection, silently.
    enum class InvokeModes { Default, OnStart, OnEnabled };

    InvokeModes InvokeMode = InvokeModes::Default;
    bool AllowSwitchOff = false;

    Event<const std::optional<std::string>&> OnSelectedItemChanged;

    const std::optional<std::string>& SelectedItemId() const { return _selectedItemId; }
    /// Each is null if there is no such toggle.
    Handle<UiToggle> GetToggle(std::string_view id) const;
    Handle<UiToggle> GetSelectedItem() const { return _selectedItemId ? GetToggle(*_selectedItemId) : nullptr; }
    Handle<UiToggle> SelectToggle(std::string_view id);
    /// In order of registration.
    void Foreach(const std::function<void(UiToggle&)>& action) const;

    /// Neither changes the selection. What they cannot do is a warning.
    void RegisterToggle(const Handle<UiToggle>& toggle);
    void UnregisterToggle(const Handle<UiToggle>& toggle);
    void NotifyToggleOn(UiToggle& toggle);
    void NotifyToggleOff(UiToggle& toggle);

protected:
    void OnDisable() override;

private:
    std::vector<Handle<UiToggle>> _toggles;
    std::optional<std::string> _selectedItemId;
};

} // namespace kovar
