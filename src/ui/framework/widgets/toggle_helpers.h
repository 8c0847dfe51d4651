#pragma once

#include "engine/canvas/toggle.h"

namespace kovar {

/// Beside a ToggleGroup, announces the toggle that is on by switching it off and on again at the end of the frame.
class ToggleStarter : public Component {
public:
    enum class ToggleStartMode { Default, OnStart, OnEnable };

    /// Default does nothing.
    ToggleStartMode Mode = ToggleStartMode::Default;

protected:
    void Start() override { StartRoutine(AnnounceIf(ToggleStartMode::OnStart)); }
    void OnEnable() override { StartRoutine(AnnounceIf(ToggleStartMode::OnEnable)); }

private:
    Routine AnnounceIf(ToggleStartMode moment);
};

/// Beside a Toggle, splits its changes into two events.
class UiToggleDispatcher : public Component {
public:
    Event<> OnToggleManualOn;
    /// Not when another toggle of its group has taken over.
    Event<> OnToggleManualOff;

protected:
    void Wake() override;
};

/// A toggle that reports to its Bkp_UiToggleGroup while it is enabled.
class Bkp_UiToggle : public Toggle {
public:
    /// Free for its owner.
    std::string UserData;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Report(bool isOn);
};

class Bkp_UiToggleGroup : public ToggleGroup {
public:
    Event<> OnSelectedItemChanged;

    /// Null if none is on.
    Handle<Bkp_UiToggle> SelectedItem();
    void RegisterToggle(Bkp_UiToggle& toggle, bool isSelected);
    /// Raises the event if the toggle that is on is not the one that was last reported.
    void NotifySelectedChanged();

private:
    Handle<Bkp_UiToggle> _selectedItem;
};

} // namespace kovar
