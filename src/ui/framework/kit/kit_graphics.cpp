/*
 * Builds the parts that are mostly looked at: labels, pictures, boxes, bars, badges, and the frame
 * of a page or dialog. Nearly all of them start with Add, which makes a child that fills its
 * parent, and then narrow it with the placement methods, so the order of a chain matters: a later
 * call overrides the anchors, size or hugging set earlier. Draw supplies the ImageView that Tint,
 * Border and Radius then change. Text passes through AddLabel, where a key also gets a
 * LocalizerLabel.
 */
#include "engine/canvas/layout.h"
#include "engine/scene/platform.h"
#include "ui/framework/kit/kit.h"
#include "ui/framework/localizer_label.h"

namespace kovar::kit {

namespace {

constexpr float SmallestTextScale = 0.6f;
constexpr float BarHeight = 14;
constexpr float BadgeSize = 44;
constexpr float KeyCapSize = 40;
constexpr float HeaderGap = 32;

} // namespace

// Only the flag tells a key from literal text. AddLabel reads it to decide whether the label
// follows the locale.
Words Key(std::string key) {
    Words words(std::move(key));
    words.IsKey = true;
    return words;
}

SpritePtr IconSprite(char32_t icon) {
    return Sprite::FromGlyph("Icon", icon);
}

// Filling is the starting point for every part, so a caller only states where it differs.
Node Node::Add(std::string name) const {
    return Node(_object->AddChild(std::move(name))).Fill();
}

Node Node::Add(std::string name, const Template& build) const {
    const Node child = Add(std::move(name));
    build(child.Object());
    return child;
}

Node Node::AddRow(std::string name, float spacing) const {
    // Hugs only along the parent's direction: in a column the row is as high as its content and
    // still as wide as the column. Under a parent without a LinearLayout it simply fills.
    return Add(std::move(name)).Row(spacing).HugAlongParent();
}

Node Node::AddColumn(std::string name, float spacing) const {
    return Add(std::move(name)).Column(spacing).HugAlongParent();
}

Node Node::AddSpace(float size) const {
    const Node space = Add("Space");
    // A positive size is fixed along the parent's direction, which needs a LinearLayout on this
    // object. With zero or less the space stays stretched, and no layout is looked up.
    return size > 0 ? space.Fix(Get<LinearLayout>().Direction, size) : space;
}

Node Node::AddDivider() const {
    const auto line = _object->GetComponent<LinearLayout>();
    // The thickness of 2 runs along the layout: in a row the divider is 2 wide and upright, in a
    // column 2 high and level. Without a layout it is level too.
    return AddBox("Divider", Theme::Line, 0).Fix(line ? line->Direction : Vertical, 2);
}

Node Node::AddLabel(std::string name, Words text, TextLook look) const {
    const Node node = Add(std::move(name)).HugAlongParent();
    auto& label = node.With<Label>();
    label.FontSize = look.Size;
    label.Bold = look.Bold;
    label.UpperCase = look.UpperCase;
    label.Tint = look.Ink;
    label.MinScale = SmallestTextScale;
    label.Ellipsis = true;
    // Copied here and moved only below, as the key needs the same string. Until it is translated,
    // the label holds the key itself.
    label.Text = text.Value;
    if (text.IsKey) {
        node.With<LocalizerLabel>().Key = std::move(text.Value);
    }
    return node;
}

Node Node::Draw(const Shape& shape) const {
    auto& image = With<ImageView>();
    image.Box = shape;
    // Drawing alone does not catch the pointer. A part that should catch it asks for that with
    // Blocking or Clickable.
    image.RaycastTarget = false;
    return *this;
}

Node Node::AddPicture(std::string name, SpritePtr sprite) const {
    const Node node = Add(std::move(name)).Draw({.Fill = Colors::Clear});
    auto& image = node.Get<ImageView>();
    image.Source = std::move(sprite);
    image.PreserveAspect = true;
    return node;
}

Node Node::AddIcon(std::string name, char32_t icon, float size, Color color) const {
    return AddPicture(std::move(name), IconSprite(icon)).Size(size).Tint(color);
}

Node Node::AddPanel(std::string name, Look look) const {
    return Add(std::move(name)).Draw(Theme::PanelShape(look));
}

Node Node::AddBox(std::string name, Color color, float radius) const {
    // The colour goes into the tint and not into the fill, so a later Tint recolours the box
    // without touching its shape.
    return Add(std::move(name)).Draw({.Radius = radius}).Tint(color);
}

Node Node::AddFrame(std::string name, Color color, float width, float radius) const {
    return Add(std::move(name))
        .Draw({.Fill = Colors::Clear, .Radius = radius, .BorderWidth = width})
        .Tint(color)
        .Float();
}

Node Node::AddShade(std::string name, Vec2 side, Color color) const {
    const FadeTowards sideways = side == Left ? FadeTowards::Right : FadeTowards::Left;
    const FadeTowards upright = side == Top ? FadeTowards::Bottom : FadeTowards::Top;
    // The side is the solid one and the fade runs to the opposite side. Top has the middle x, so
    // it takes the upright pair and fades towards the bottom; Left fades towards the right.
    const Shape shape{.Fade = Colors::White.WithAlpha(0), .FadeSide = side.x == Center.x ? upright : sideways};
    return Add(std::move(name)).Draw(shape).Tint(color).Float();
}

Node Node::AddGlow(std::string name, Color color, float size) const {
    // The box is half the asked size and the softness is the other half: a size of 200 gives a box
    // of 100 with a softness of 100.
    return Add(std::move(name)).Draw({.Radius = Shape::Round, .Softness = size / 2}).Tint(color).Size(size / 2).Float();
}

Node Node::AddBar(std::string name, Color color, float amount) const {
    const Node bar = AddBox(std::move(name), Theme::Dim.WithAlpha(0.25f), Shape::Round).Height(BarHeight);
    // The coloured part covers the whole bar and is cut by its fill amount, so progress changes
    // FillAmount on the child "Fill" and never its width.
    auto& fill = bar.AddBox("Fill", color, Shape::Round).Get<ImageView>();
    fill.Fill = FillMethod::FromLeft;
    fill.FillAmount = amount;
    return bar;
}

Node Node::AddBadge(std::string name, Words text, Color color) const {
    const Node badge = AddBox(std::move(name), color, Shape::Round).Border(Theme::Ink, 3).Float();
    // Pivot has to follow At, which sets the pivot to the corner. The badge's centre then lies 8
    // in from the top right corner on both axes. The least width equals the height, so a short
    // text gives a circle and a longer one a pill.
    badge.At(TopRight, Vec2(8)).Pivot(Center).Height(BadgeSize).HugWidth(BadgeSize).Row().Pad({12, 0}).Align(Center);
    badge.AddLabel("Label", std::move(text), {24, true, false, color == Theme::Accent ? Theme::Ink : Theme::Text});
    return badge;
}

Node Node::AddKeyCap(KeyCode key) const {
    const Node cap = AddPanel("KeyCap", Look::Sunken).Radius(8).Border(Theme::Faint).Float();
    // The centre sits on the parent's bottom edge, so half of the 40 hangs below it.
    cap.At(Bottom).Pivot(Center).Height(KeyCapSize).HugWidth(KeyCapSize + 4).Row().Pad({10, 0}).Align(Center);
    cap.AddLabel("Label", KeyCapText(key), {24, true, false, Theme::Text});
    // On mobile the cap is still built and returned, only inactive, so callers need no case of
    // their own.
    return Platform::Current().IsMobile ? cap.Hidden() : cap;
}

Node Node::AddBackdrop(float opacity) const {
    const Shape shape{.Fill = Color::Hex(0x172333, opacity), .Fade = {0.5f, 0.46f, 0.44f}};
    return Add("Backdrop").Draw(shape).Blocking().Float();
}

Node Node::AddPage() const {
    return Add("Page").Fill(Theme::Margin);
}

Node Node::AddHeader(Words title) const {
    // Dock fills the node again and so clears any hugging that AddRow set.
    const Node header = AddRow("Header", 28).Dock(Top, Theme::ControlSize);
    header.AddIconButton("Back", Icons::Back);
    header.AddLabel("Title", std::move(title), Theme::Title).Grow();
    return header;
}

Node Node::AddBody() const {
    // Starts 88 + 32 = 120 below the top, which clears the header by 32. It has to change along
    // with the height in AddHeader.
    return Add("Body").Fill({0, Theme::ControlSize + HeaderGap, 0, 0});
}

Node Node::AddDialog(Words title, float width) const {
    // Leaves the page margin above and below on the lowest canvas: 1080 - 96 = 984.
    constexpr float tallest = 1080 - 2 * Theme::Margin;
    const Shape shape{.Fill = Color::Hex(0x1C2734),
                      .Radius = 16,
                      .BorderWidth = 2,
                      .Border = Theme::Line,
                      .Fade = {0.8f, 0.8f, 0.8f}};
    const Node dialog = Add("Dialog").Draw(shape).Shadow().Blocking();
    dialog.At(Center).Width(width).HugHeight(0, tallest).Column(32).Pad(Theme::Margin);
    // Floats so that the dialog's column does not stack it. At the top an inset of -2 points
    // upwards, so the strip rises 2 above the edge.
    dialog.AddBox("Trim", Theme::Accent, Shape::Round).Float().At(Top, {0, -2}).Size(160, 6);
    dialog.AddLabel("Title", std::move(title), Theme::Title).FontSize(46).Wrap().Align(Center);
    return dialog;
}

} // namespace kovar::kit
