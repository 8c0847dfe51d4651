#pragma once

#include "engine/canvas/sprite.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <string>

namespace kovar {

class Animator;
class ImageView;
class Label;
enum class Rarity;

/// The card of the item that came out of a case. Its animator plays "show", "hide" and "skip", and its show
/// animation raises the clip event "EventItemCanBeSkipped" once the card may be passed over.
class LootboxScreenItemView final : public Component {
public:
    /// The highlight of the card by rarity, 8-bit.
    static Color RarityToColor(Rarity rarity);

    Handle<Label> NameLabel;
    Handle<Label> DescriptionLabel;
    /// The frame for a character's skin, and the one for everything else.
    Handle<ImageView> IconImageSkin;
    Handle<ImageView> IconImageWeapon;
    Handle<ImageView> RarityHighlight;
    Handle<SceneObject> DuplicateLabel;
    Handle<Label> DuplicateText;
    Handle<Animator> animator;
    std::string hideAnimTrigger = "hide";
    std::string skipAnimTrigger = "skip";
    std::string showAnimTrigger = "show";

    Event<> itemCanBeSkipped;

    void Hide();
    void SkipAnimation();
    void PopUp();
    void EventItemCanBeSkipped() { itemCanBeSkipped.Raise(); }

    void SetDuplicate(bool duplicate);
    void SetDuplicateInfo(const std::string& text);
    void SetClass(const std::string& itemClass);
    void SetIcon(const SpritePtr& icon);
    void SetRarity(Rarity rarity);
    void SetName(const std::string& text);
    void SetDescription(const std::string& text);

protected:
    void Wake() override;

private:
    void Trigger(const std::string& name);
};

/// How many cases still wait, and the look of the next.
class LootboxScreenNextLootboxView final : public Component {
public:
    Handle<Label> labelRemaining;
    Handle<ImageView> nextCaseIcon;

    void SetRemaining(const std::string& text);
    void SetIcon(const SpritePtr& icon);
};

} // namespace kovar
