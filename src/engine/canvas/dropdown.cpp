/*
 * Shows the chosen option in a caption and, while open, a list of all options in a popup canvas.
 * Open builds the popup, measures the list, places it beside the field and scrolls to the chosen
 * item. Picking an item, clicking beside the list, pressing Escape and disabling the dropdown all
 * go through Close.
 */
#include "engine/canvas/dropdown.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/fingerprint.h"
#include "engine/canvas/label.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/toggle.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"

#include <algorithm>

namespace kovar {

namespace {

constexpr int PopupSortOrder = 30'000;
constexpr float ListGap = 8;

} // namespace

void Dropdown::SetValueWithoutNotify(int index) {
    // An index of 7 with three options becomes 2. The outer max comes last so that an empty list,
    // whose upper bound is -1, still gives 0.
    _value = std::max(std::min(index, static_cast<int>(Options.size()) - 1), 0);
    Arrange(Horizontal);
}

void Dropdown::SetValue(int index) {
    const int before = _value;
    SetValueWithoutNotify(index);
    if (_value != before) {
        ValueChanged.Raise(_value);
    }
}

const std::string& Dropdown::ChosenText() const {
    static const std::string none;
    // Options is public and may have shrunk since the value was set, or be empty.
    return _value < static_cast<int>(Options.size()) ? Options[_value] : none;
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) {
        AnyActivated().Raise(*this);
        Open();
    }
}

void Dropdown::Open() {
    const auto canvas = Object().GetComponentInParent<Canvas>();
    if (IsOpen() || Options.empty() || !canvas) {
        return;
    }
    _popup = Instantiate([this](SceneObject& popup) { BuildPopup(popup); }, &canvas->Object());
    const auto list = _popup->GetComponentInChildren<ScrollView>();
    // The width is set before the layout runs, so the content height read below is the one that
    // belongs to this width.
    list->Transform().SetSize(Horizontal, Transform().Size().x);
    Layout::Rebuild(list->Transform());
    // What the list needs around its viewport: a list 100 high with a viewport of 90 has a frame
    // of 10, so content of 300 asks for 310.
    const float frame = list->Transform().Size().y - RectTransform::Of(*list->Content->Object().Parent()).Size().y;
    PlaceList(list->Transform(), list->Content->Size().y + frame);
    list->Reveal(
        RectTransform::Of(*list->Content->Object().Children()[std::min<std::size_t>(_value, Options.size() - 1)]));

    _escape = Engine::Current().On(FramePhase::UiEvents).Listen([this] {
        if (Input::WentDown(KeyCode::Escape)) {
            Input::Consume(KeyCode::Escape);
            Close();
        }
    });
}

void Dropdown::BuildPopup(SceneObject& popup) {
    popup.SetName("DropdownList");
    RectTransform::Of(popup).Stretch();
    popup.Add<Canvas>().SortOrder = PopupSortOrder;
    auto& outside = popup.Add<Button>();
    // The button's look would pass down to the whole list, since the list is its child.
    outside.ShowsState = false;
    outside.Clicked.Subscribe(this, &Dropdown::Close);

    SceneObject& list = popup.AddChild("List");
    ListTemplate(list);
    SceneObject& content = list.GetComponent<ScrollView>()->Content->Object();
    for (int index = 0; index < static_cast<int>(Options.size()); ++index) {
        SceneObject& item = content.AddChild(Options[index]);
        ItemTemplate(item);
        for (const auto& label : item.GetComponentsInChildren<Label>(Search::IncludeInactive)) {
            label->Text = Options[index];
        }
        const auto toggle = item.GetComponent<Toggle>();
        toggle->SetOnWithoutNotify(index == _value);
        toggle->ValueChanged.Subscribe(this, [this, index] {
            // Closed first, so listeners to ValueChanged find the dropdown shut. Picking the item
            // already chosen just closes it.
            Close();
            SetValue(index);
        });
    }
}

void Dropdown::PlaceList(RectTransform& list, float contentHeight) {
    RectTransform& popup = RectTransform::Of(*_popup);
    const Rect onScreen = Transform().ScreenRect();
    const Rect field{popup.ScreenToLocal(onScreen.Min), popup.ScreenToLocal(onScreen.Max)};
    // One gap separates the list from the field and the other keeps it off the popup's edge.
    const float below = field.Min.y - popup.LocalRect().Min.y - 2 * ListGap;
    const float above = popup.LocalRect().Max.y - field.Max.y - 2 * ListGap;
    const float height = std::min({contentHeight, MaxListHeight, std::max(below, above)});
    list.Place(Horizontal, field.Min.x, field.Width());
    // Below is preferred if the height fits. With 300 free below, 500 above and content of 400,
    // the height is 400 and the list goes above; content of 250 would go below.
    list.Place(Vertical, height <= below ? field.Min.y - ListGap - height : field.Max.y + ListGap, height);
}

void Dropdown::Close() {
    _escape.End();
    // _popup is emptied before the popup goes, so IsOpen is already false by then and a nested or
    // repeated Close does nothing.
    if (const auto popup = std::exchange(_popup, nullptr)) {
        popup->SetActive(false);
        Destroy(popup);
    }
}

void Dropdown::OnDisable() {
    Control::OnDisable();
    Close();
}

void Dropdown::Describe(Fingerprint& print) const {
    Control::Describe(print);
    // Options can be edited without any setter; hashing the chosen text lets the canvas notice
    // when that alters the caption.
    print.Add(ChosenText());
}

void Dropdown::Arrange(Orientation /*axis*/) {
    if (Caption) {
        Caption->Text = ChosenText();
    }
}

} // namespace kovar
