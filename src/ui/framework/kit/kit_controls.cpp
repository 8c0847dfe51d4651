/*
 * Assembles the interactive controls: a named child is added, boxes and labels go below it, and an
 * engine component such as Toggle, Slider or ScrollView is handed the parts it drives. Two-state
 * controls share MakeToggle, which finds its views by the child names "On" and "Off", so those
 * children have to be built first. A tab row holds a ToggleGroup that its tabs join. A dropdown
 * keeps templates that build its list and items when run, and its list reuses MakeScrollView.
 */
#include "engine/canvas/dropdown.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/toggle.h"
#include "ui/framework/kit/kit.h"

namespace kovar::kit {

namespace {

// Doubles as a marker: AddButton compares the parent's name with it to choose how wide a button
// is. Any row with this name counts as a button row.
constexpr const char* ButtonRowName = "Buttons";
constexpr TextLook ButtonText{34, true, true};
constexpr TextLook TabText{28, true, true};
constexpr float NarrowestButton = 240;
constexpr float SmallControlSize = 72;
constexpr float IconShare = 0.42f;
constexpr float FieldPadding = 24;
constexpr float KnobSize = 40;
constexpr float ScrollBarRoom = 24;

TextLook Inked(TextLook look, Color ink) {
    look.Ink = ink;
    return look;
}

/// Gives it a Toggle that shows its children "On" and "Off".
Toggle& MakeToggle(const Node& node, bool isOn) {
    // Both views are looked up by name, and a missing one throws std::logic_error. They are
    // assigned before the state is set, and setting it without notifying keeps listeners from
    // taking the building of the control for a user's choice.
    auto& toggle = node.With<Toggle>();
    toggle.OnView = node["On"].Hidden();
    toggle.OffView = node["Off"];
    toggle.SetOnWithoutNotify(isOn);
    return toggle;
}

void BuildDropdownItem(SceneObject& root) {
    const Node item = Node(root).Fill().Height(SmallControlSize);
    item.AddBox("Off", Theme::Panel, 6).AddLabel("Label").Fill({Theme::Gap, 0});
    const Node on = item.AddBox("On", Theme::Line, 6);
    // The right inset of 56 keeps long text clear of the check mark, which takes up 16 + 28 = 44
    // from that edge and leaves 12 between them.
    on.AddLabel("Label", {}, Inked(Theme::Strong, Theme::Accent)).Fill({Theme::Gap, 0, 56, 0});
    on.AddIcon("Check", Icons::Check, 28, Theme::Accent).At(Right, {Theme::Gap, 0});
    MakeToggle(item, false);
}

} // namespace

Node Node::AddButtonRow() const {
    return AddRow(ButtonRowName, 24).Height(Theme::ControlSize);
}

Node Node::AddButton(std::string name, Words text, Look look, char32_t icon) const {
    const Node button = Add(std::move(name)).Draw(Theme::ButtonShape(look)).Clickable();
    button.Height(Theme::ControlSize).Row(20).Pad({36, 0}).Align(Center);
    const auto line = _object->GetComponent<LinearLayout>();
    // Outside a row or column, or in a row that is not a button row, the button hugs its label but
    // stays at least 240 wide. In a column or a button row it keeps the stretched width that Add
    // gave it. This comes after Add and Height so that nothing later clears the hugging.
    if (!line || (line->Direction == Horizontal && _object->Name() != ButtonRowName)) {
        button.HugWidth(NarrowestButton);
    }
    if (icon != 0) {
        button.AddIcon("Icon", icon, 38, Theme::InkOn(look));
    }
    button.AddLabel("Label", std::move(text), Inked(ButtonText, Theme::InkOn(look))).Align(Center);
    return button;
}

Node Node::AddIconButton(std::string name, char32_t icon, Look look, float size) const {
    const Node button = Add(std::move(name)).Draw(Theme::ButtonShape(look)).Clickable().Size(size);
    // The icon scales with the button: a size of 100 gives an icon of 42.
    button.AddIcon("Icon", icon, size * IconShare, Theme::InkOn(look));
    return button;
}

Node Node::AddRoundButton(std::string name, char32_t icon, float size) const {
    const Node button = AddIconButton(std::move(name), icon, Look::Glass, size);
    // Changes only the alpha of the Glass fill that AddIconButton drew, from 0.72 to 0.5, so the
    // colour still comes from the theme.
    button.Get<ImageView>().Box.Fill.A = 0.5f;
    return button.Radius(Shape::Round).Border(Theme::Text.WithAlpha(0.5f), 3);
}

Node Node::AddTile(std::string name) const {
    const Node tile = AddPanel(std::move(name)).Clickable();
    // The frame starts hidden and floats over the tile's content. Whoever selects the tile reaches
    // it as tile["Selected"] and shows it.
    tile.AddFrame("Selected", Theme::Accent).Hidden();
    return tile;
}

Node Node::AddTabs(std::string name) const {
    const Node tabs = AddRow(std::move(name), 8).Height(SmallControlSize);
    tabs.With<ToggleGroup>();
    return tabs;
}

// Call it on the node that AddTabs returned, since the group is looked up on this object and not
// further up. The tab holds two complete faces, and the label text is copied into each, so it must
// not be moved into the first.
Node Node::AddTab(std::string name, Words text) const {
    const Node tab = Add(std::move(name)).Height(SmallControlSize).Row();
    const auto addFace = [&](const char* face, Color ink) {
        const Node panel = tab.AddPanel(face).Row().Pad({FieldPadding, 0}).Align(Center);
        panel.AddLabel("Label", text, Inked(TabText, ink));
        return panel;
    };
    addFace("Off", Theme::Dim);
    const Node on = addFace("On", Theme::Text);
    on.Get<ImageView>().Box.Fill = Theme::Line;
    // Lies along the bottom edge. Both anchors are at the bottom, so the top inset of -5 makes it
    // 5 high, and Float keeps the face's row from placing it.
    on.AddBox("Mark", Theme::Accent, Shape::Round)
        .Float()
        .Region(BottomLeft, BottomRight, {Theme::Gap, -5, Theme::Gap, 0});

    const auto group = _object->GetComponent<ToggleGroup>();
    // The group is checked before this tab joins it, so a tab that finds it empty starts on and
    // one that finds others there starts off. With no group the tab starts off.
    MakeToggle(tab, group && group->Toggles().empty()).SetGroup(group);
    return tab;
}

Node Node::AddSwitch(std::string name, bool isOn) const {
    const Node node = Add(std::move(name)).Size(104, SmallControlSize);
    // The track is 40 + 12 = 52 high, so the knob has 6 above and below it, the same as its inset
    // from the side. At turns the inset inwards on either side, which lets one value serve Left
    // and Right.
    const auto addFace = [&](const char* face, Color track, Color knob, Vec2 side) {
        node.AddBox(face, track, Shape::Round)
            .Height(KnobSize + 12)
            .AddBox("Knob", knob, Shape::Round)
            .At(side, {6, 0})
            .Size(KnobSize);
    };
    addFace("Off", Theme::Line, Theme::Dim, Left);
    addFace("On", Theme::Accent, Theme::Ink, Right);
    MakeToggle(node, isOn);
    return node;
}

Node Node::AddSlider(std::string name, float min, float max, float value) const {
    const Node node = Add(std::move(name)).Height(SmallControlSize);
    // The inset of 20 is half a knob, so a knob centred on either end of the track still lies
    // within the control.
    const Node track = node.AddBox("Track", Theme::Line, Shape::Round).Fill({KnobSize / 2, 0}).Height(12);
    auto& slider = node.With<Slider>();
    // The range is in place before the value is set, so the value never meets the default limits.
    slider.MinValue = min;
    slider.MaxValue = max;
    slider.SetValueWithoutNotify(value);
    slider.FillRect = track.AddBox("Fill", Theme::Accent, Shape::Round);
    slider.Knob = track.AddBox("Knob", Theme::Text, Shape::Round).Size(KnobSize).Border(Theme::Dim);
    return node;
}

Node Node::AddInputField(std::string name, Words placeholder, int characterLimit) const {
    const Node node = AddPanel(std::move(name), Look::Sunken).Height(Theme::ControlSize);
    auto& field = node.With<InputField>();
    field.CharacterLimit = characterLimit;
    field.FocusView = node.AddFrame("Focus", Theme::Accent, 3).Hidden();
    // The text lives in a clipped view inside the panel, so text or a caret that runs past the
    // padding is cut off there and not drawn over the border.
    const Node view = node.Add("View").Fill({FieldPadding, 4}).Clip();
    const Node text = view.AddLabel("Text");
    field.TextLabel = text;
    // The caret is a child of the text label, so it moves along with the text.
    field.Caret = text.AddBox("Caret", Theme::Accent, 0).Height(40).Hidden();
    field.Placeholder = view.AddLabel("Placeholder", std::move(placeholder)).Tint(Theme::Faint);
    return node;
}

Node Node::AddDropdown(std::string name, std::vector<std::string> options) const {
    const Node node = Add(std::move(name)).Draw(Theme::ButtonShape(Look::Normal)).Height(Theme::ControlSize);
    auto& dropdown = node.With<Dropdown>();
    dropdown.Options = std::move(options);
    // The right inset of 72 leaves room for the icon, which ends 24 + 26 = 50 from the edge.
    dropdown.Caption = node.AddLabel("Label").Fill({FieldPadding, 0, SmallControlSize, 0});
    node.AddIcon("Icon", Icons::Expand, 26, Theme::Dim).At(Right, {FieldPadding, 0});
    dropdown.ItemTemplate = BuildDropdownItem;
    // It captures nothing, so it can run long after this method has returned. Like
    // BuildDropdownItem it receives a bare object and has to give it everything, the box included.
    dropdown.ListTemplate = [](SceneObject& root) {
        const Node list =
            Node(root).Draw({.Fill = Theme::Panel, .Radius = Theme::Radius}).Border(Theme::Faint).Shadow();
        list.MakeScrollView(Vertical).Content().Column(2).Pad({8, 0, 20, 0});
        list["Viewport"].Fill({0, 8});
        // Overrides the outside placing of MakeScrollView: the left inset of -24 from the right
        // edge puts the bar within the list's border. The content's right padding of 20 keeps the
        // items clear of the thumb, which is 6 wide in the middle of those 24.
        list["ScrollBar"].Region(BottomRight, TopRight, {-ScrollBarRoom, 10, 0, 10});
    };
    return node;
}

// Turns this very node into a scroll view and returns it, not the content. Callers reach the parts
// through Content() or by the names "Viewport" and "ScrollBar", so renaming those breaks the
// lookups.
Node Node::MakeScrollView(Orientation direction) const {
    const bool isUpright = direction == Vertical;
    auto& view = With<ScrollView>();
    view.Direction = direction;
    // Fix ends the stretching along the scroll direction, so the content's length no longer
    // follows the viewport. The hugging has to come after it, because Fix clears hugging on its
    // axis.
    const Node content = Add("Viewport").Clip().Add("Content").Fix(direction, 0);
    view.Content = isUpright ? content.HugHeight() : content.HugWidth();

    // It lies just outside, in the gap or the margin, so that the content lines up with what is around it.
    const Node bar = Add("ScrollBar").Dock(isUpright ? Right : Bottom, ScrollBarRoom, -ScrollBarRoom).Blocking();
    const Orientation across = isUpright ? Horizontal : Vertical;
    bar.AddBox("Track", Theme::Line.WithAlpha(0.5f), Shape::Round).Fix(across, 6);
    view.Thumb = bar.AddBox("Thumb", Theme::Dim, Shape::Round).Fix(across, 6);
    return *this;
}

Node Node::AddScrollList(std::string name, Orientation direction, float spacing) const {
    const Node list = Add(std::move(name)).MakeScrollView(direction);
    list.Content().Arrange(direction, spacing);
    return list;
}

Node Node::AddScrollGrid(std::string name, Vec2 cell, float spacing, int columns) const {
    const Node list = Add(std::move(name)).MakeScrollView(Vertical);
    list.Content().Grid(cell, spacing, columns);
    return list;
}

} // namespace kovar::kit
