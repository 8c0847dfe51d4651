/*
 * Edits a line of text held as code points, so that the caret is a plain index into it. Keystrokes
 * go through Press or Insert, which change the text by way of Erase and MoveCaret; MoveCaret ends
 * by calling Show, which copies the state to the label, the caret and the other views. Arrange
 * later scrolls the label so that the caret is in sight. The focus is one handle per engine,
 * shared by all fields, so taking it first ends the editing of the field that had it.
 */
#include "engine/canvas/input_field.h"

#include "engine/canvas/fingerprint.h"
#include "engine/canvas/label.h"
#include "engine/core/utf8.h"
#include "engine/input/input.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/time.h"

namespace kovar {

namespace {

constexpr float CaretWidth = 3;
constexpr float BlinkSeconds = 1.1f;
constexpr float SelectionAlpha = 0.35f;

const PerEngine<Handle<InputField>> FocusedField;

} // namespace

Handle<InputField> InputField::Focused() {
    return *FocusedField;
}

bool InputField::IsFocused() const {
    return Focused() == this;
}

void InputField::Focus() {
    if (IsFocused() || !IsActiveAndEnabled()) {
        return;
    }
    // The other field goes first, because its Unfocus turns text entry off, which would undo the
    // call below.
    if (const auto other = Focused()) {
        other->Unfocus();
    }
    *FocusedField = this;
    Input::SetEnteringText(true);
    MoveCaret(_text.size());
}

void InputField::Unfocus() {
    // The handle is cleared before MoveCaret so that Show hides the caret and the focus view, and
    // before the event so that a handler calling Unfocus again does nothing.
    if (IsFocused()) {
        *FocusedField = nullptr;
        Input::SetEnteringText(false);
        MoveCaret(0);
        EndedEditing.Raise(Text());
    }
}

void InputField::OnDisable() {
    Control::OnDisable();
    Unfocus();
}

std::string InputField::Text() const {
    return Utf8::Encode(_text);
}

void InputField::SetText(std::string_view text) {
    if (std::u32string codes = Utf8::Decode(text); codes != _text) {
        _text = std::move(codes);
        // Without the focus the caret goes to the start, which makes Arrange scroll back to the
        // beginning of the text.
        MoveCaret(IsFocused() ? _text.size() : 0);
        ValueChanged.Raise(Text());
    }
}

void InputField::OnPointerDown(const PointerEvent& event) {
    if (!Accepts(event)) {
        return;
    }
    Focus();
    const float x = TextLabel->Transform().ScreenToLocal(event.Position).x;
    std::size_t nearest = 0;
    // Compares with the middle of each character: if the first one spans 0 to 10, a click at 4
    // gives index 0 and one at 6 gives index 1.
    while (nearest < _text.size() && x > (TextLabel->CaretX(nearest) + TextLabel->CaretX(nearest + 1)) / 2) {
        ++nearest;
    }
    MoveCaret(nearest);
}

void InputField::TakeKeystrokes() {
    if (!IsInteractable()) {
        Unfocus();
    }
    for (const Keystroke& stroke : Input::Keystrokes()) {
        // Asked for each stroke, since Return, Escape or a handler may end the focus midway; the
        // strokes after that are not entered.
        if (!IsFocused()) {
            break;
        }
        const std::u32string before = _text;
        if (stroke.Key == KeyCode::None) {
            Insert(stroke.Text);
        } else {
            Input::Consume(stroke.Key);
            Press(stroke.Key);
        }
        // After Return the handlers may have set the text, which has announced itself.
        if (IsFocused() && _text != before) {
            ValueChanged.Raise(Text());
        }
    }
    Show();
}

void InputField::Press(KeyCode key) {
    // Stays 0 at the start of the text, where Backspace then erases zero characters instead of
    // wrapping around.
    const std::size_t previous = std::max<std::size_t>(_caret, 1) - 1;
    switch (key) {
    case KeyCode::Backspace: Erase(previous, _caret - previous); break;
    case KeyCode::Delete: Erase(_caret, 1); break;
    case KeyCode::LeftArrow: MoveCaret(previous); break;
    case KeyCode::RightArrow: MoveCaret(_caret + 1); break;
    case KeyCode::Home: MoveCaret(0); break;
    case KeyCode::End: MoveCaret(_text.size()); break;
    case KeyCode::A: _allSelected |= Input::IsControlHeld(); break;
    case KeyCode::V: Insert(Input::IsControlHeld() ? Input::ClipboardText() : ""); break;
    case KeyCode::Escape: Unfocus(); break;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
        // The text is read again in Unfocus, so EndedEditing reports what a handler of Submitted
        // has left there.
        Submitted.Raise(Text());
        Unfocus();
        break;
    default: break;
    }
}

void InputField::Insert(std::string_view text) {
    std::u32string codes = Utf8::Decode(text);
    std::erase_if(codes, Utf8::IsHiddenControl);
    if (codes.empty()) {
        return;
    }
    // Erases nothing unless all is selected. It comes before the room is measured, so that
    // replaced text does not count against the limit.
    Erase(_caret, 0);
    const int room = CharacterLimit - static_cast<int>(_text.size());
    // With a limit of 256 and 250 characters present, a paste of 10 keeps its first 6. SetText
    // does not apply the limit, so the room can be negative.
    codes.resize(std::min(codes.size(), static_cast<std::size_t>(std::max(room, 0))));
    _text.insert(_caret, codes);
    MoveCaret(_caret + codes.size());
}

void InputField::Erase(std::size_t from, std::size_t count) {
    if (_allSelected) {
        _text.clear();
    } else {
        _text.erase(from, count);
    }
    MoveCaret(from);
}

void InputField::MoveCaret(std::size_t to) {
    // The only place that sets the caret, and it keeps it within the text; whoever changes the
    // text calls this afterwards.
    _caret = std::min(to, _text.size());
    _allSelected = false;
    _caretMovedAt = Time::Unscaled();
    Show();
}

void InputField::Show() {
    if (TextLabel) {
        TextLabel->Text = Text();
    }
    if (Placeholder) {
        Placeholder->SetActive(_text.empty());
    }
    if (FocusView) {
        FocusView->SetActive(IsFocused());
    }
    if (Caret) {
        // Lit for the first 0.55 of every 1.1 seconds, counted from the last move, so the caret is
        // visible while it moves.
        const bool isLit = _allSelected || Repeat(Time::Unscaled() - _caretMovedAt, BlinkSeconds) < BlinkSeconds / 2;
        Caret->Object().SetActive(IsFocused() && isLit);
        if (const auto graphic = Caret->GetComponent<Graphic>()) {
            graphic->Tint.A = _allSelected ? SelectionAlpha : 1;
        }
    }
}

void InputField::Describe(Fingerprint& print) const {
    Control::Describe(print);
    print.Add(_caret, _allSelected);
}

void InputField::Arrange(Orientation axis) {
    if (!TextLabel || axis != Horizontal) {
        return;
    }
    RectTransform& text = TextLabel->Transform();
    const Rect view = RectTransform::Of(*text.Object().Parent()).LocalRect();
    const float width = std::max(TextLabel->PreferredWidth() + CaretWidth, view.Width());
    // The width comes before CaretX, which depends on it unless the text is aligned to the left.
    text.SetSize(Horizontal, width);
    const float caret = TextLabel->CaretX(_caret) - text.LocalRect().Min.x;
    // Scrolls no further than needed to show the caret, then keeps within the text. In a view of
    // 100 with a label of 200, a caret at 150 moves the scroll from 0 to 53; going back to 60
    // leaves it there.
    _scroll = Clamp(Clamp(_scroll, caret + CaretWidth - view.Width(), caret), 0, width - view.Width());
    text.Place(Horizontal, view.Min.x - _scroll, width);
    if (Caret) {
        const float selected = _allSelected ? TextLabel->PreferredWidth() : 0;
        Caret->Place(Horizontal, TextLabel->CaretX(_allSelected ? 0 : _caret), std::max(selected, CaretWidth));
    }
}

} // namespace kovar
