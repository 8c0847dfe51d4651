#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "match/gameplay/player/player_team.h"
#include "ui/framework/tween_wrappers.h"

#include <memory>
#include <string>
#include <vector>

namespace kovar {

class ContainerSizeFitter;
class ImageView;
class Label;
class LabelSizeFitter;
class LogPanel;
class RectTransform;
struct Sprite;

/// One line of the kill feed: a kill (killer, weapon icon, critical-hit mark, victim) or a message. It fades in,
/// stays, fades out and then tells its panel that it is free again.
class LogRecord final : public Component {
public:
    enum class ColorOption { neutral = 0, enemy = 1, friendly = 2, error = 3 };

    // Template data.
    Handle<ImageView> background;
    Handle<RectTransform> rect;
    Handle<Label> labelMessage;
    Handle<Label> labelKiller;
    Handle<ImageView> iconWeapon;
    Handle<RectTransform> iconRectWeapon;
    Handle<ImageView> iconHeadshot;
    Handle<RectTransform> iconRectHeadshot;
    Handle<Label> labelVictim;
    Color neutralLabelColor = Colors::White;
    Color CTLabelColor{0, 0, 1, 1};
    Color TLabelColor{1, 0, 0, 1};
    Color errorLabelColor{1, 0, 0, 1};
    float fadeInDuration = 0.33f;
    float fadeOutDuration = 1;
    Handle<ContainerSizeFitter> containerSizeFitter;
    Handle<LabelSizeFitter> labelSizeFitter;

    /// Width over height of the weapon icon's box in the template.
    float IconDefaultRatio() const { return iconRectWeponDefaultRatio; }
    const Handle<RectTransform>& Rect() const { return rect; }
    bool IsDisplaying() const { return displayRoutine.IsRunning(); }

    void Init(LogPanel& panel);
    void LogKill(const std::string& killer, PlayerTeam killerTeam, const std::string& victim, PlayerTeam victimTeam,
                 std::shared_ptr<const Sprite> icon, bool headshot, float duration);
    void LogMessage(const std::string& message, ColorOption option, float duration);
    void LogMessage(const std::string& message, Color color, float duration);
    /// With a duration of 0 or less the line stays until it is taken over or hidden.
    void Display(float duration);
    void Show();
    void Hide();
    void FadeIn();
    void FadeOut();
    /// Narrows the icon's box to the sprite's proportions, never wider than the template's, at the box's height.
    void FitWeaponIcon(const std::shared_ptr<const Sprite>& sprite);

private:
    void OnDestroy() override;
    void StopFaders();
    void FitLabel(const Handle<Label>& label);
    void FitBox();
    Color TeamColor(PlayerTeam team) const;
    Routine DisplayRoutine(float duration);

    float iconRectWeponDefaultRatio = 1;
    std::vector<TweenGraphicColorizer> graphicFaders;
    RoutineHandle displayRoutine;
    Handle<LogPanel> parentPanel;
};

/// The kill feed: a fixed pool of lines made in its template. `records` keeps the lines in use first, oldest first;
/// when all are in use, the oldest is taken over by the newest entry. The panel empties itself whenever it is
/// disabled, so lines written while the HUD is hidden are dropped and a HUD shown again starts with an empty feed.
class LogPanel final : public Component {
public:
    // Template data.
    float displayTime = 3;
    std::vector<Handle<LogRecord>> records;

    int TopIndex() const { return topIndex; }

    void LogKill(const std::string& killer, PlayerTeam killerTeam, const std::string& victim, PlayerTeam victimTeam,
                 std::shared_ptr<const Sprite> weaponIcon, bool headshot);
    /// A death without killer: the name stands where the killer's would.
    void LogKill(const std::string& player, PlayerTeam playerTeam, std::shared_ptr<const Sprite> weaponIcon);
    void LogMessage(const std::string& message, LogRecord::ColorOption color);
    void LogMessage(const std::string& message, Color color);
    void Clear();
    void OnRecordExpired(LogRecord& record);

private:
    void Wake() override;
    void OnDisable() override { Clear(); }
    /// Null when the pool is empty, or while the panel is hidden.
    LogRecord* TakeRecord();
    void MoveToEnd(std::size_t index);

    int topIndex = 0;
};

} // namespace kovar
