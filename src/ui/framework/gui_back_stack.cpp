/*
 * Keeps the trail of stackable screens that the back action walks. AddToStack grows it, GoBack
 * pops its top and shows the record beneath, and DropRepeatedTop merges two neighbours of one name
 * at the top.
 */
#include "ui/framework/gui.h"

#include <algorithm>

namespace kovar {

namespace {

bool IsListed(const std::vector<std::string>& names, const GuiScreenData& record) {
    return std::ranges::find(names, record.Name) != names.end();
}

} // namespace

void Gui::GoBack() {
    if (_stack.size() < 2) {
        return;
    }
    // Asked before the pop, so the stack is intact when the screen handles the press itself.
    if (const Handle<IBackButtonOverride> screen = _stack.back().Screen.As<IBackButtonOverride>()) {
        screen->OnBackButtonPressed();
        return;
    }
    _stack.pop_back();
    // A copy, since showing a screen can change _stack and leave a reference dangling.
    const GuiScreenData previous = _stack.back();
    ShowTemplate(previous.Name, previous.Class, *previous.Type, false);
}

std::string Gui::GetPreviousScreen() const {
    return _stack.size() < 2 ? "" : _stack[_stack.size() - 2].Name;
}

void Gui::ClearSemiBattleScreenIfExists() {
    // Taking B out of A, B, A leaves A twice on top, hence the check for a repeat.
    std::erase_if(_stack, [this](const GuiScreenData& record) { return IsListed(SemiBattleScreens, record); });
    DropRepeatedTop();
}

void Gui::AddToStack(const GuiScreenData& record) {
    const auto isItsClass = [&](const ScreenClass& each) { return each.IsExactly(record.Screen.Get()); };
    if (!record.Type->Stackable || std::ranges::any_of(_dontStack, isItsClass)) {
        return;
    }
    // Cleared before the push, so a root screen lies at the bottom and GoBack stops there.
    if (IsListed(RootScreens, record)) {
        _stack.clear();
    }
    _stack.push_back(record);
    DropRepeatedTop();
}

void Gui::DropRepeatedTop() {
    // The newer record stays: if the screen was closed and made anew, only that one knows its component.
    if (_stack.size() >= 2 && _stack.back().Name == GetPreviousScreen()) {
        _stack.erase(_stack.end() - 2);
    }
}

} // namespace kovar
