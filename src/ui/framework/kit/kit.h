#pragma once

// The builders that every screen is made of. docs/screens.md is the guide, and tests/programs/kit_gallery.cpp shows
// all.
//
//     kit::Node page = kit::Node(root).Fill().AddPage();
//     screen.BackButton = page.AddHeader(kit::Key("Shop"))["Back"];
//     screen.Money = page.AddLabel("Money", "0$", Theme::Price).At(kit::BottomLeft);
//     page.AddButton("Buy", kit::Key("Buy"), Look::Accent).At(kit::BottomRight).OnClick(&screen, &Shop::Buy);

#include "engine/canvas/button.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/input/key_code.h"
#include "ui/framework/kit/icons.h"
#include "ui/framework/kit/theme.h"

namespace kovar {
class LayoutElement;
}

namespace kovar::kit {

inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};

/// A text as it stands or, made by Key, one that follows the player's language.
struct Words {
    Words() = default;
    Words(const char* text) : Value(text) {}
    Words(std::string text) : Value(std::move(text)) {}

    std::string Value;
    bool IsKey = false;
};

Words Key(std::string key);
SpritePtr IconSprite(char32_t icon);

/// An object of a screen, while a template builds it. AddXxx makes a child and returns that; all else returns the node
/// itself. A new node fills its parent unless it has a size by nature.
///
/// In a row or a column, what has a size keeps it, what hugs takes the size of its content, and the rest share the
/// room that is left. Labels, rows and columns hug along it unless they Grow.
class Node {
public:
    explicit Node(SceneObject& object) : _object(&object) { RectTransform::Of(object); }

    // Wiring

    SceneObject& Object() const { return *_object; }
    RectTransform& Transform() const { return RectTransform::Of(*_object); }
    /// A child, or a path of them. Throws if there is none.
    Node operator[](std::string_view path) const;

    /// The first such component on it or below it. Throws if there is none.
    template <class T>
    T& Get() const {
        const Handle<T> found = _object->GetComponentInChildren<T>(Search::IncludeInactive);
        return found ? *found : (ThrowMissing("such component"), *found);
    }

    /// Lets a node be assigned to a field: `screen.Caption = node`.
    template <class T>
    operator Handle<T>() const {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return _object;
        } else {
            return Get<T>();
        }
    }

    /// Adds a component.
    template <class T>
    T& With() const {
        return _object->Add<T>();
    }

    template <class Subscriber, class Handler>
    Node OnClick(Subscriber* subscriber, Handler handler) const {
        Get<Button>().Clicked.Subscribe(subscriber, std::move(handler));
        return *this;
    }

    // Placement

    /// Pins its `anchor` to the parent's. `inset` points inwards, or on a centred axis right and up. With no size it
    /// hugs.
    Node At(Vec2 anchor, Vec2 inset = {}) const;
    Node Fill(Insets insets = {}) const;
    /// Along a whole side (Top, Bottom, Left or Right), `inset` away from it.
    Node Dock(Vec2 side, float thickness, float inset = 0) const;
    /// Fills a part of the parent, given in fractions from the lower left.
    Node Region(Vec2 min, Vec2 max, Insets insets = {}) const;
    Node Size(float width, float height) const { return Width(width).Height(height); }
    Node Size(float side) const { return Size(side, side); }
    Node Width(float width) const;
    Node Height(float height) const;
    Node HugWidth(float min = 0, float max = 1e6f) const;
    Node HugHeight(float min = 0, float max = 1e6f) const;
    /// Takes a share of the spare room of the row or column that it is in.
    Node Grow(float weight = 1) const;
    /// The point that it scales and turns about, and that At places. Call it after At.
    Node Pivot(Vec2 pivot) const;
    /// The parent's row, column or grid leaves it alone.
    Node Float() const;

    // Arranging the children

    Node Row(float spacing = Theme::Gap) const;
    Node Column(float spacing = Theme::Gap) const;
    /// As many columns as fit, widened to span it; or so many.
    Node Grid(Vec2 cell, float spacing = Theme::Gap, int columns = 0) const;
    /// Of a row, a column or a grid.
    Node Pad(Insets padding) const;
    /// Where the children of a row, a column or a grid go, or the text of a label.
    Node Align(Vec2 anchor) const;
    /// Shows the children only inside it. Shape::Round makes a circle.
    Node Clip(float radius = 0) const;

    // Appearance

    /// Of its own image or label.
    Node Tint(Color color) const;
    Node Radius(float radius) const;
    Node Border(Color color, float width = 2) const;
    /// A soft shadow under a box; on a label, what keeps it readable over the world.
    Node Shadow() const;
    /// These three reach the first label in it, so they also serve on a button.
    Node FontSize(float size) const;
    Node Wrap() const;
    Node Rich() const;
    /// Adds a CanvasGroup.
    Node Alpha(float alpha) const;
    Node Hidden() const;
    /// Catches the pointer. By themselves only controls, scroll views, dialogs and backdrops do.
    Node Blocking() const;
    /// Makes it a Button, with hover, press and sound; also for an object whose own component takes the click.
    Node Clickable() const;
    Node Disabled() const;

    // Plain children

    Node Add(std::string name) const;
    /// Runs another template on a new child.
    Node Add(std::string name, const Template& build) const;
    Node AddRow(std::string name, float spacing = Theme::Gap) const;
    Node AddColumn(std::string name, float spacing = Theme::Gap) const;
    /// Room in a row or a column: so much, or with 0 all that is spare.
    Node AddSpace(float size = 0) const;
    Node AddDivider() const;

    /// Shrinks to fit, and at last is cut short.
    Node AddLabel(std::string name, Words text = {}, TextLook look = Theme::Body) const;
    Node AddIcon(std::string name, char32_t icon, float size = 48, Color color = Theme::Text) const;
    /// Keeps its proportions, and draws nothing while it has no sprite.
    Node AddPicture(std::string name, SpritePtr sprite = nullptr) const;
    Node AddPanel(std::string name, Look look = Look::Normal) const;
    /// The colour of these three is the image's Tint, so code can change it.
    Node AddBox(std::string name, Color color, float radius = Theme::Radius) const;
    Node AddFrame(std::string name, Color color, float width = 4, float radius = Theme::Radius) const;
    /// `color` at `side`, fading to nothing at the opposite one.
    Node AddShade(std::string name, Vec2 side, Color color = Theme::Ink.WithAlpha(0.85f)) const;
    /// A blurred disc.
    Node AddGlow(std::string name, Color color, float size) const;
    /// Child: "Fill", whose FillAmount and Tint are the bar's.
    Node AddBar(std::string name, Color color = Theme::Accent, float amount = 1) const;
    /// On the parent's upper right corner. Child: "Label".
    Node AddBadge(std::string name, Words text = {}, Color color = Theme::Danger) const;
    /// On the parent's lower edge; hidden on a mobile platform. Child: "Label".
    Node AddKeyCap(KeyCode key) const;

    // Controls

    /// As wide as its text, or as its column. Children: "Label", and "Icon" if it has one.
    Node AddButton(std::string name, Words text, Look look = Look::Normal, char32_t icon = 0) const;
    /// Child of these two: "Icon". The round one is for over the world.
    Node AddIconButton(std::string name, char32_t icon, Look look = Look::Normal,
                       float size = Theme::ControlSize) const;
    Node AddRoundButton(std::string name, char32_t icon, float size = 112) const;
    /// A clickable panel. Child: "Selected", a frame that starts hidden.
    Node AddTile(std::string name) const;
    /// A row with a ToggleGroup.
    Node AddTabs(std::string name) const;
    /// A Toggle that joins the parent's ToggleGroup, if any; the first is on. Children: "On" and "Off".
    Node AddTab(std::string name, Words text) const;
    /// A Toggle. Children: "On" and "Off".
    Node AddSwitch(std::string name, bool isOn = false) const;
    Node AddSlider(std::string name, float min = 0, float max = 1, float value = 0) const;
    Node AddInputField(std::string name, Words placeholder = {}, int characterLimit = 256) const;
    Node AddDropdown(std::string name, std::vector<std::string> options = {}) const;
    /// A ScrollView. The items go into its Content.
    Node AddScrollList(std::string name, Orientation direction = Vertical, float spacing = Theme::Gap) const;
    Node AddScrollGrid(std::string name, Vec2 cell, float spacing = Theme::Gap, int columns = 0) const;
    Node Content() const { return (*this)["Viewport/Content"]; }

    // The parts of a screen

    /// Darkens, and blocks, all that is behind.
    Node AddBackdrop(float opacity = 0.9f) const;
    /// The screen less its margins.
    Node AddPage() const;
    /// A row along the top. Children: "Back" and "Title"; what is added to it goes to the right.
    Node AddHeader(Words title) const;
    /// All of a page below its header.
    Node AddBody() const;
    /// A centred column that is as high as its content. Child: "Title".
    Node AddDialog(Words title, float width = 960) const;
    /// A row whose buttons share its width: the foot of a dialog.
    Node AddButtonRow() const;

private:
    [[noreturn]] void ThrowMissing(std::string_view what) const;
    LayoutElement& Wishes() const;
    Node Fix(Orientation axis, float size) const;
    Node HugAlongParent() const;
    Node Arrange(Orientation direction, float spacing) const;
    Node Draw(const Shape& shape) const;
    Node MakeScrollView(Orientation direction) const;

    SceneObject* _object;
};

} // namespace kovar::kit
