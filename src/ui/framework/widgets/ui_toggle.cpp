/*
 * Implements toggles with ids and a group that keeps one of them selected. A click or a call ends
 * in SetOn, which stores the state, tells the group, and raises the toggle's own event last. The
 * group remembers the selection by id and switches the others off through the same SetOn, so the
 * two classes call each other, and the order in which state is written keeps that from looping.
 */
#include "ui/framework/widgets/ui_toggle.h"

#include "engine/core/console.h"
#include "engine/scene/per_engine.h"

#include <algorithm>

namespace kovar {

namespace {

const PerEngine<int> UnnamedToggles;

} // namespace

void UiToggle::SetIsOn(bool isOn) {
    if (isOn != _isOn) {
        SetOn(isOn);
    }
}

void UiToggle::SetOn(bool isOn) {
    // Not Group(): a template that sets the first state may not have filled in the id yet.
    if (_group && !_group->AllowSwitchOff && _group->SelectedItemId() == _id && _isOn && !isOn) {
        return;
    }
    _isOn = isOn;
    if (_group && IsActiveAndEnabled()) {
        isOn ? _group->NotifyToggleOn(*this) : _group->NotifyToggleOff(*this);
    }
    OnValueChanged.Raise(_isOn);
}

const std::string& UiToggle::Id() {
    CheckInit();
    return _id;
}

const Handle<UiToggleGroup>& UiToggle::Group() {
    CheckInit();
    return _group;
}

void UiToggle::CheckInit() {
    // A filled _id marks the toggle as initialised, so later changes to ToggleId or ToggleGroup
    // have no effect.
    if (!_id.empty()) {
        return;
    }
    if (ToggleId.empty()) {
        ToggleId = fmt::format("#{}", ++*UnnamedToggles);
    }
    _id = ToggleId;
    _group = ToggleGroup;
}

void UiToggle::OnPointerClick(const PointerEvent& event) {
    if (Interactable && IsActiveAndEnabled() && event.Button == PointerButton::Left) {
        SetOn(!_isOn);
    }
}

void UiToggle::Wake() {
    // Group() rather than _group, because this call is what fills in the id and the group if
    // nothing has yet.
    if (Group()) {
        _group->RegisterToggle(this);
    }
}

void UiToggle::OnEnable() {
    if (_group && _group->InvokeMode == UiToggleGroup::InvokeModes::OnEnabled) {
        // SetOn rather than SetIsOn, which would do nothing as the state is unchanged.
        SetOn(_isOn);
    }
}

void UiToggle::Start() {
    if (_group && _group->InvokeMode == UiToggleGroup::InvokeModes::OnStart) {
        SetOn(_isOn);
    }
}

void UiToggle::LeaveGroup() {
    // A toggle whose id was already taken was never registered, and must not remove the one that
    // holds the id.
    if (_group && _group->GetToggle(_id) == this) {
        _group->UnregisterToggle(this);
    }
}

Handle<UiToggle> UiToggleGroup::GetToggle(std::string_view id) const {
    const auto found =
        std::ranges::find_if(_toggles, [&](const Handle<UiToggle>& each) { return each && each->Id() == id; });
    return found == _toggles.end() ? nullptr : *found;
}

Handle<UiToggle> UiToggleGroup::SelectToggle(std::string_view id) {
    const Handle<UiToggle> toggle = GetToggle(id);
    if (toggle) {
        toggle->SetIsOn(true);
    }
    return toggle;
}

void UiToggleGroup::Foreach(const std::function<void(UiToggle&)>& action) const {
    // Iterates over a copy, so an action may register or unregister toggles.
    for (const Handle<UiToggle>& toggle : std::vector(_toggles)) {
        if (toggle && action) {
            action(*toggle);
        }
    }
}

void UiToggleGroup::RegisterToggle(const Handle<UiToggle>& toggle) {
    if (!toggle) {
        Console::Warning("Can't register, UiToggle is null ");
    } else if (GetToggle(toggle->Id())) {
        Console::Warning("UiToggleGroup already contains UiToggle id '{}'", toggle->Id());
    } else {
        _toggles.push_back(toggle);
    }
}

void UiToggleGroup::UnregisterToggle(const Handle<UiToggle>& toggle) {
    if (!toggle) {
        Console::Warning("Can't unregister, UiToggle is null ");
    } else if (const Handle<UiToggle> registered = GetToggle(toggle->Id())) {
        std::erase(_toggles, registered);
    } else {
        Console::Warning("UiToggleGroup doesn't contain UiToggle id '{}'", toggle->Id());
    }
}

void UiToggleGroup::NotifyToggleOn(UiToggle& toggle) {
    if (!GetToggle(toggle.Id()) || _selectedItemId == toggle.Id()) {
        return;
    }
    // Must be stored before the others are switched off. If A was selected and B comes on, A's
    // SetOn(false) is then no longer refused, and A's NotifyToggleOff finds another id and raises
    // nothing. The group raises one event, for B.
    _selectedItemId = toggle.Id();
    Foreach([&toggle](UiToggle& other) {
        if (other.Id() != toggle.Id()) {
            other.SetIsOn(false);
        }
    });
    OnSelectedItemChanged.Raise(toggle.Id());
}

void UiToggleGroup::NotifyToggleOff(UiToggle& toggle) {
    if (GetToggle(toggle.Id()) && _selectedItemId == toggle.Id()) {
        _selectedItemId.reset();
        OnSelectedItemChanged.Raise(std::nullopt);
    }
}

void UiToggleGroup::OnDisable() {
    if (InvokeMode == InvokeModes::OnEnabled) {
        // With the old id kept, a toggle announcing itself again on being enabled would match it,
        // and NotifyToggleOn would return without an event.
        _selectedItemId.reset();
    }
}

} // namespace kovar
