/*
 * Switches a toggle and keeps its group to one choice. The setters and a click go through Set,
 * which turns down changes that are not allowed and puts out the group's active toggle; Store then
 * writes the state, shows it and notifies. The group does not record which toggle is on:
 * ActiveToggle searches its list, so the order of searches and writes matters.
 */
#include "engine/canvas/toggle.h"

namespace kovar {

void Toggle::Set(bool isOn, bool notify) {
    if (isOn == _isOn || (!isOn && _group && !_group->AllowSwitchOff)) {
        return;
    }
    // Looked up before _isOn changes, or the search could find this very toggle.
    const Handle<Toggle> previous = isOn && _group ? _group->ActiveToggle() : nullptr;
    // On first, so that whoever hears of the other going off finds the group's new choice.
    _isOn = isOn;
    if (previous) {
        previous->Store(false, notify);
    }
    Store(isOn, notify);
}

void Toggle::Store(bool isOn, bool notify) {
    _isOn = isOn;
    ShowState();
    if (notify) {
        ValueChanged.Raise(isOn);
    }
}

void Toggle::ShowState() {
    if (OnView) {
        OnView->SetActive(_isOn);
    }
    if (OffView) {
        OffView->SetActive(!_isOn);
    }
}

void Toggle::SetGroup(Handle<ToggleGroup> group) {
    if (_group) {
        std::erase(_group->_toggles, this);
    }
    _group = std::move(group);
    if (!_group) {
        return;
    }
    // This toggle is not in the new list yet, so the search finds only another one, which gives
    // way to the newcomer.
    if (const Handle<Toggle> previous = _group->ActiveToggle(); previous && _isOn) {
        previous->Store(false, true);
    }
    _group->_toggles = _group->Toggles();
    _group->_toggles.emplace_back(this);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) {
        // Raised before the state changes, and even if Set then refuses the change.
        AnyActivated().Raise(*this);
        SetOn(!_isOn);
    }
}

std::vector<Handle<Toggle>> ToggleGroup::Toggles() const {
    auto toggles = _toggles;
    std::erase_if(toggles, [](const Handle<Toggle>& toggle) { return !toggle; });
    return toggles;
}

Handle<Toggle> ToggleGroup::ActiveToggle() const {
    for (const auto& toggle : _toggles) {
        if (toggle && toggle->IsOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    if (const Handle<Toggle> toggle = ActiveToggle()) {
        toggle->Store(false, true);
    }
}

} // namespace kovar
