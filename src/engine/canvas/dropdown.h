#pragma once

#include "engine/canvas/control.h"

namespace kovar {

class Label;

/// Shows the chosen one of some texts, and when clicked a list of all, in front of everything else.
class Dropdown final : public Control, public IPointerClickHandler {
public:
    std::vector<std::string> Options;
    Handle<Label> Caption;
    /// Has a ScrollView, whose content lays the items out.
    Template ListTemplate;
    /// Has a Toggle on its root, and Labels that are given the option's text.
    Template ItemTemplate;
    float MaxListHeight = 480;

    Event<int> ValueChanged;

    int Value() const { return _value; }
    /// Clamps, and raises ValueChanged if that changes the value.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool IsOpen() const { return static_cast<bool>(_popup); }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;
    void Describe(Fingerprint& print) const override;
    void Arrange(Orientation axis) override;

protected:
    void OnDisable() override;

private:
    const std::string& ChosenText() const;
    void BuildPopup(SceneObject& popup);
    void PlaceList(RectTransform& list, float contentHeight);

    int _value = 0;
    Handle<SceneObject> _popup;
    Subscription _escape;
};

} // namespace kovar
