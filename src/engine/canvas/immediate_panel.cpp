/*
 * Keeps real widgets behind calls that are repeated in every frame. Begin creates the view if
 * there is none and places its area; each control call then takes the next slot, reusing its
 * widget or building one. Clicks and edits arrive as events and wait in the slot's flag until that
 * control is asked for again. LateUpdate destroys the slots that went unused and restarts the
 * count. Begin has to come first, because the control calls use the view without creating it.
 */
#include "engine/canvas/immediate_panel.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/label.h"
#include "engine/canvas/layout.h"

namespace kovar {

namespace {

enum class ControlKind { Text, Button, ExpandButton, TextField };

constexpr int PanelSortOrder = 20'000;
constexpr float ControlFontSize = 22;
constexpr Vec2 ControlSize{140, 44};
constexpr Shape ControlShape{
    .Fill = Color::Hex(0x18212C, 0.92f), .Radius = 6, .BorderWidth = 1, .Border = Color::Hex(0x4A5C72)};

SceneObject& AddStretched(SceneObject& parent, const char* name, Insets insets = {}) {
    SceneObject& child = parent.AddChild(name);
    RectTransform::Of(child).Stretch(insets);
    return child;
}

void BuildTextField(SceneObject& object) {
    RectTransform::Of(object).AnchorMax.x = 1;
    SceneObject& view = AddStretched(object, "View", {10, 6});
    view.Add<Mask>();
    auto& field = object.Add<InputField>();
    field.TextLabel = AddStretched(view, "Text").Add<Label>();
    field.TextLabel->FontSize = ControlFontSize;
    // A child of the label, because the field places it by CaretX, which is in the label's own
    // coordinates.
    field.Caret = AddStretched(field.TextLabel->Object(), "Caret").Add<ImageView>().Transform();
}

void BuildControl(SceneObject& object, ControlKind kind) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SizeDelta = ControlSize;
    if (kind == ControlKind::Text) {
        object.Add<Label>().OutlineWidth = 1;
        auto& wishes = object.Add<LayoutElement>();
        wishes.HugWidth = wishes.HugHeight = true;
        return;
    }
    object.Add<ImageView>().Box = ControlShape;
    if (kind == ControlKind::TextField) {
        BuildTextField(object);
        return;
    }
    if (kind == ControlKind::ExpandButton) {
        // Stretched items share the room that is left: two of these alone in a vertical panel 300
        // high, with a gap of 6, get 147 each.
        rect.Stretch();
    }
    object.Add<Button>();
    auto& label = AddStretched(object, "Label").Add<Label>();
    label.FontSize = ControlFontSize;
    label.Align = TextAlign::Center;
    label.MinScale = 0.5f;
}

} // namespace

/// The retained widgets behind a panel.
class ImmediatePanel::View : public Component {
public:
    struct Slot {
        ControlKind Kind = ControlKind::Text;
        Handle<SceneObject> Object;
        /// Clicked or edited since it was last asked for.
        bool WasUsed = false;
    };

    Handle<LinearLayout> Area;
    Lifetime Owner;

    Slot& Next(ControlKind kind, std::string_view name) {
        const std::size_t index = _used++;
        // Another kind at this place drops the slot and all that follow. If Text, Button, Text are
        // kept and Text, Text is asked for, slots 1 and 2 go and a new Text becomes slot 1.
        if (index < _slots.size() && _slots[index].Kind != kind) {
            DropFrom(index);
        }
        if (index == _slots.size()) {
            SceneObject& object = Instantiate([kind](SceneObject& root) { BuildControl(root, kind); }, &Area->Object());
            _slots.push_back({kind, object});
            // Captures the index, since a reference to the slot would dangle once the vector
            // grows.
            const auto markUsed = [this, index] { _slots[index].WasUsed = true; };
            if (const auto button = object.GetComponent<kovar::Button>()) {
                button->Clicked.Subscribe(this, markUsed);
            } else if (const auto field = object.GetComponent<InputField>()) {
                field->ValueChanged.Subscribe(this, markUsed);
            }
        }
        _slots[index].Object->SetName(std::string(name));
        return _slots[index];
    }

    bool NextButton(ControlKind kind, std::string_view text) {
        Slot& slot = Next(kind, text);
        slot.Object->GetComponentInChildren<Label>()->Text = text;
        return std::exchange(slot.WasUsed, false);
    }

private:
    void LateUpdate() override {
        // A frame without any control call has used none, so all slots go while the view itself
        // stays.
        DropFrom(std::exchange(_used, 0));
        if (Owner.expired()) {
            Destroy(Object());
        }
    }

    void DropFrom(std::size_t index) {
        for (; _slots.size() > index; _slots.pop_back()) {
            // The layout passes over inactive children, so the control gives up its room without
            // waiting for its destruction.
            _slots.back().Object->SetActive(false);
            Destroy(_slots.back().Object);
        }
    }

    std::vector<Slot> _slots;
    std::size_t _used = 0;
};

void ImmediatePanel::Begin(Vec2 upperLeft, Vec2 size, Orientation direction) {
    if (!_view) {
        Instantiate([this](SceneObject& root) {
            root.SetName("ImmediatePanel");
            root.Add<Canvas>().SortOrder = PanelSortOrder;
            _view = root.Add<View>();
            _view->Owner = _life.GetLifetime();
            _view->Area = root.AddChild("Area").Add<LinearLayout>();
            _view->Area->Spacing = 6;
        });
    }
    LinearLayout& area = *_view->Area;
    area.Direction = direction;
    RectTransform& rect = area.Transform();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0, 1};
    rect.SizeDelta = size;
    // The caller's y counts downwards, the anchored one upwards: {10, 90} becomes {10, -90}.
    rect.SetAnchoredPosition({upperLeft.x, -upperLeft.y});
}

void ImmediatePanel::Text(std::string_view text, float fontSize) {
    const auto label = _view->Next(ControlKind::Text, "Text").Object->GetComponent<Label>();
    label->Text = text;
    label->FontSize = fontSize;
}

bool ImmediatePanel::Button(std::string_view text) {
    return _view->NextButton(ControlKind::Button, text);
}

bool ImmediatePanel::ExpandButton(std::string_view text) {
    return _view->NextButton(ControlKind::ExpandButton, text);
}

std::string ImmediatePanel::TextField(std::string_view text) {
    View::Slot& slot = _view->Next(ControlKind::TextField, "TextField");
    const auto field = slot.Object->GetComponent<InputField>();
    // While the user is typing, or an edit has yet to be reported, the caller's text would
    // overwrite what was entered.
    if (!slot.WasUsed && !field->IsFocused()) {
        field->SetText(text);
    }
    // Has to follow SetText, which raises ValueChanged and so sets the flag itself; the next call
    // would take that for an edit by the user.
    slot.WasUsed = false;
    return field->Text();
}

} // namespace kovar
