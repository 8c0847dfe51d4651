/*
 * Looks up icons by sprite name and hands them, or a timed message, to the spawners that own the
 * widgets. The spawner's widget must exist before an icon is shown, because its image setters use
 * the image found at spawning.
 */
#include "ui/framework/world/state_views.h"

#include <algorithm>

namespace kovar {

namespace {

SpritePtr FindSprite(const std::vector<SpritePtr>& sprites, std::string_view name) {
    const auto found = std::ranges::find(sprites, name, &Sprite::Name);
    return found == sprites.end() ? nullptr : *found;
}

} // namespace

void StateIcon::Show(std::string_view iconName) {
    if (const SpritePtr sprite = FindSprite(Images, iconName)) {
        Spawner->SetSprite(sprite);
        Spawner->Show();
    }
}

void StateIconProgress::Show(std::string_view iconName) {
    if (const SpritePtr sprite = FindSprite(Images, iconName)) {
        // Both layers get the same sprite, so the fill shows only through their difference in
        // colour.
        Spawner->SetBgSprite(sprite);
        Spawner->SetFgSprite(sprite);
        Spawner->Show();
    }
}

void StateText::ShowMessage(std::string text, float seconds) {
    WidgetSpawner->SetText(std::move(text));
    StartRoutine([this, seconds]() -> Routine {
        co_await WaitSeconds{seconds};
        WidgetSpawner->SetText("");
    });
}

} // namespace kovar
