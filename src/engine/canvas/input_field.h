#pragma once

#include "engine/canvas/control.h"
#include "engine/input/key_code.h"

namespace kovar {

class Label;

/// One line of text that the user edits. A click gives it the focus; Return, Escape or a click elsewhere ends that.
/// Escape then does nothing else. What is typed or pasted goes in without hidden controls (Utf8::IsHiddenControl).
class InputField final : public Control {
public:
    /// Slides sideways in its parent, which should have a Mask, to keep the caret in sight.
    Handle<Label> TextLabel;
    /// Optional; shown while there is no text.
    Handle<SceneObject> Placeholder;
    /// Optional, a child of the label. It also marks the text when all is selected.
    Handle<RectTransform> Caret;
    /// Optional; shown while it has the focus.
    Handle<SceneObject> FocusView;
    /// In characters, of what the user enters.
    int CharacterLimit = 256;

    Event<const std::string&> ValueChanged;
    /// By Return, before EndedEditing.
    Event<const std::string&> Submitted;
    Event<const std::string&> EndedEditing;

    std::string Text() const;
    /// Raises ValueChanged if it differs.
    void SetText(std::string_view text);

    bool IsFocused() const;
    void Focus();
    void Unfocus();
    /// Null if none has it.
    static Handle<InputField> Focused();
    /// Edits by this frame's keystrokes. The canvas calls it on the field that has the focus.
    void TakeKeystrokes();

    void OnPointerDown(const PointerEvent& event) override;
    void Describe(Fingerprint& print) const override;
    void Arrange(Orientation axis) override;

protected:
    void OnEnable() override { Show(); }
    void OnDisable() override;

private:
    void Press(KeyCode key);
    void Insert(std::string_view text);
    void Erase(std::size_t from, std::size_t count);
    void MoveCaret(std::size_t to);
    void Show();

    std::u32string _text;
    std::size_t _caret = 0;
    bool _allSelected = false;
    float _scroll = 0;
    float _caretMovedAt = 0;
};

} // namespace kovar
