#pragma once

#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"
#include "ui/framework/gui_screen.h"

#include <string>

namespace kovar {

class CanvasGroup;
class EnemyAlignToWorldObject;
class Gui;
class ImageView;
class Label;
class RectTransform;
class Widget3dSpawner;

/// The layer of the canvas that holds the labels that float over the world. It covers the canvas, its origin is at
/// the lower left, and its tag is "HudLabels", by which the widgets find it.
class HUDLabels final : public Component {
public:
    Handle<CanvasGroup> group;

    const Handle<CanvasGroup>& Group() const { return group; }
    /// Shows the layer once, where there is a screen manager.
    static void Ensure(Gui& gui);
};

/// The widget over a player's head: a marker in the viewer's side's colour while the local player lives, else a
/// health bar; the nickname; and for a team-mate with the bomb, its mark.
class PlayerHealthbarView final : public Component {
public:
    /// Off hides every widget's content, as for a picture without labels.
    static bool& Visible();

    int _maxHealth = 100;
    Handle<ImageView> _foreground;
    Handle<ImageView> _background;
    Handle<ImageView> _triangle;
    Handle<Label> _nickname;
    Handle<RectTransform> _bombHolderIcon;
    Handle<SceneObject> group;
    /// The transparency of the content, by which a widget gives way to a nearer player's over it.
    Handle<CanvasGroup> _contentGroup;

    void SetMaxHealth(int maxHealth) { _maxHealth = maxHealth; }
    void SetHealth(int health);
    void SetIsAlly(bool ally);
    void SetProtectBomber(bool shown);
    void SetNickname(std::string nickname);

    /// Whether its content is up and over its player on the screen, and not given way.
    bool IsShownOnScreen() const;
    /// Whether its name or its bar (its marker while the bar is off) overlaps those of a nearer player's shown
    /// widget, so that it gives way.
    bool IsCovered() const;
    bool IsGivingWay() const { return _givingWay; }

private:
    void LateUpdate() override;
    /// Up and over its player on the screen, whether it gives way or not.
    bool IsUp() const;

    int _health = 0;
    bool _givingWay = false;
};

/// Makes a player's widget and keeps it up to date with his health, name, side and bomb. The local player's own
/// widget stays hidden, and an enemy's shows only while he is seen. A dedicated server makes none.
class PlayerHealthbarController final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    Handle<Widget3dSpawner> _widget3DSpawner;

private:
    void Wake() override { BuildUp(); }
    void Attached() override;
    void Detached() override;
    void Update() override;
    void OnHealth();
    void OnNickname();

    Dependency<Gui> _gui{this};
    Handle<PlayerHealthbarView> _view;
    Handle<EnemyAlignToWorldObject> _marker;
};

} // namespace kovar
