/*
 * Passes toggle changes on as events that tell a real switch-off from a mere change of selection.
 * A toggle going off counts only when no toggle of its group is on, and IsAnyOfItsGroupOn decides
 * that for both the dispatcher and Bkp_UiToggle. The latter's reports end in
 * NotifySelectedChanged, which compares the active toggle with the cached one before it raises
 * anything.
 */
#include "ui/framework/widgets/toggle_helpers.h"

namespace kovar {

namespace {

bool IsAnyOfItsGroupOn(const Toggle& toggle) {
    return toggle.Group() && toggle.Group()->ActiveToggle();
}

} // namespace

Routine ToggleStarter::AnnounceIf(ToggleStartMode moment) {
    if (Mode != moment) {
        co_return;
    }
    co_await EndOfFrame{};
    const Handle<ToggleGroup> group = GetComponent<ToggleGroup>();
    if (const Handle<Toggle> selected = group->ActiveToggle()) {
        group->SetAllTogglesOff();
        selected->SetOn(true);
    }
}

void UiToggleDispatcher::Wake() {
    const Handle<Toggle> toggle = GetComponent<Toggle>();
    toggle->ValueChanged.Subscribe(this, [this, toggle](bool isOn) {
        if (isOn) {
            OnToggleManualOn.Raise();
        } else if (!IsAnyOfItsGroupOn(*toggle)) {
            OnToggleManualOff.Raise();
        }
    });
}

void Bkp_UiToggle::OnEnable() {
    Toggle::OnEnable();
    ValueChanged.Subscribe(this, &Bkp_UiToggle::Report);
}

void Bkp_UiToggle::OnDisable() {
    ValueChanged.Unsubscribe(this, &Bkp_UiToggle::Report);
    Toggle::OnDisable();
}

void Bkp_UiToggle::Report(bool isOn) {
    if (Group() && (isOn || !IsAnyOfItsGroupOn(*this))) {
        Group().As<Bkp_UiToggleGroup>()->NotifySelectedChanged();
    }
}

Handle<Bkp_UiToggle> Bkp_UiToggleGroup::SelectedItem() {
    if (!_selectedItem) {
        _selectedItem = ActiveToggle().As<Bkp_UiToggle>();
    }
    return _selectedItem;
}

void Bkp_UiToggleGroup::RegisterToggle(Bkp_UiToggle& toggle, bool isSelected) {
    toggle.SetOn(isSelected);
    // The group is set after the state, so a toggle that had no group reports nothing from SetOn;
    // the call below does the notifying.
    toggle.SetGroup(this);
    NotifySelectedChanged();
}

void Bkp_UiToggleGroup::NotifySelectedChanged() {
    if (const Handle<Bkp_UiToggle> selected = ActiveToggle().As<Bkp_UiToggle>(); selected != _selectedItem) {
        _selectedItem = selected;
        OnSelectedItemChanged.Raise();
    }
}

} // namespace kovar
