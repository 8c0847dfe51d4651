/*
 * Runs a feed of kill and message lines on a fixed pool of LogRecord objects. LogPanel gets a
 * record from TakeRecord() and passes on displayTime; the record fills its labels, refits its box
 * and starts a routine that fades it in, holds it and fades it out. The record then reports back
 * through OnRecordExpired(), as it also does from Hide(). The shared state is the order of
 * `records` together with topIndex, the number of records in use at the front.
 */
#include "ui/match/log_panel.h"

#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/render/texture.h"
#include "ui/framework/widgets/size_fitters.h"
#include "ui/framework/widgets/ui_utils.h"
#include "ui/match/notification_label.h"

#include <algorithm>

namespace kovar {
namespace {

float RatioOf(const RectTransform& rect) {
    const Vec2 size = rect.Size();
    return size.y > 0 ? size.x / size.y : 1;
}

/// Width over height of the picture; 1 for a glyph or a shape, which are drawn square.
float RatioOf(const Sprite& sprite) {
    const auto* picture = std::get_if<Sprite::Picture>(&sprite.Content);
    if (!picture || !picture->Source) {
        return 1;
    }
    // The cast keeps the fraction: a 100 by 40 picture gives 2.5, where integer division would
    // give 2.
    const int height = picture->Source->Height();
    return height > 0 ? static_cast<float>(picture->Source->Width()) / static_cast<float>(height) : 1;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------

void LogRecord::Init(LogPanel& panel) {
    parentPanel = panel;
    // Has to be read before FitWeaponIcon() first runs, because that resizes this same box and the
    // template's ratio would be lost.
    if (iconRectWeapon) {
        iconRectWeponDefaultRatio = RatioOf(*iconRectWeapon);
    }
    // Cleared first so that a second Init() does not leave two faders per graphic.
    graphicFaders.clear();
    for (Graphic* graphic : {static_cast<Graphic*>(background.Get()), static_cast<Graphic*>(labelMessage.Get()),
                             static_cast<Graphic*>(labelKiller.Get()), static_cast<Graphic*>(iconWeapon.Get()),
                             static_cast<Graphic*>(iconHeadshot.Get()), static_cast<Graphic*>(labelVictim.Get())}) {
        if (graphic) {
            graphicFaders.emplace_back(*graphic);
        }
    }
    Hide();
}

void LogRecord::OnDestroy() {
    StopFaders();
}

void LogRecord::StopFaders() {
    for (TweenGraphicColorizer& fader : graphicFaders) {
        fader.Stop();
    }
}

Color LogRecord::TeamColor(PlayerTeam team) const {
    return team == PlayerTeam::RizuruvTerrorist ? CTLabelColor : TLabelColor;
}

void LogRecord::FitLabel(const Handle<Label>& label) {
    if (label && labelSizeFitter) {
        labelSizeFitter->UpdateSize(*label);
    }
}

void LogRecord::FitBox() {
    if (rect && containerSizeFitter) {
        containerSizeFitter->UpdateSize(*rect);
    }
}

void LogRecord::LogKill(const std::string& killer, PlayerTeam killerTeam, const std::string& victim,
                        PlayerTeam victimTeam, std::shared_ptr<const Sprite> icon, bool headshot, float duration) {
    SetShown(labelMessage, false);
    if (labelKiller) {
        SetShown(labelKiller, true);
        // Names are drawn as plain text, so markup in a player's nick shows as typed.
        labelKiller->RichText = false;
        labelKiller->Text = killer;
        labelKiller->Tint = TeamColor(killerTeam);
        FitLabel(labelKiller);
    }
    if (labelVictim) {
        SetShown(labelVictim, true);
        labelVictim->RichText = false;
        labelVictim->Text = victim;
        labelVictim->Tint = TeamColor(victimTeam);
        FitLabel(labelVictim);
    }
    SetShown(iconRectHeadshot, headshot);
    if (iconWeapon) {
        SetShown(iconWeapon, true);
        iconWeapon->Source = icon;
    }
    // Comes before FitBox() so that the line is fitted with this icon's width, not the one left by
    // an earlier kill.
    FitWeaponIcon(icon);
    FitBox();
    Display(duration);
}

void LogRecord::LogMessage(const std::string& message, ColorOption option, float duration) {
    Color color = neutralLabelColor;
    switch (option) {
    case ColorOption::enemy: color = TLabelColor; break;
    case ColorOption::friendly: color = CTLabelColor; break;
    case ColorOption::error: color = errorLabelColor; break;
    default: break;
    }
    LogMessage(message, color, duration);
}

void LogRecord::LogMessage(const std::string& message, Color color, float duration) {
    // The record may last have shown a kill, so those parts are switched off; FadeIn() and
    // FadeOut() then skip them as inactive.
    SetShown(labelKiller, false);
    SetShown(labelVictim, false);
    SetShown(iconRectHeadshot, false);
    SetShown(iconWeapon, false);
    if (labelMessage) {
        SetShown(labelMessage, true);
        labelMessage->Text = message;
        labelMessage->Tint = color;
        FitLabel(labelMessage);
    }
    FitBox();
    Display(duration);
}

void LogRecord::FitWeaponIcon(const std::shared_ptr<const Sprite>& sprite) {
    if (!iconRectWeapon || !sprite) {
        return;
    }
    // The height is kept, so repeated fits do not drift. With a height of 20 and a template ratio
    // of 3, a 100 by 50 sprite gets a width of 20 * 2 = 40, and a 400 by 100 one is held to 20 * 3
    // = 60.
    const float height = iconRectWeapon->Size().y;
    iconRectWeapon->SetSize(Vec2(height * std::min(RatioOf(*sprite), iconRectWeponDefaultRatio), height));
}

void LogRecord::Show() {
    SetShown(Handle<SceneObject>(&Object()), true);
}

void LogRecord::Display(float duration) {
    // The object must be active before the routine starts, since FadeIn() passes over inactive
    // graphics. Stopping the earlier routine keeps a reused line from being faded out on its
    // previous entry's timer.
    Show();
    displayRoutine.Stop();
    displayRoutine = StartRoutine(DisplayRoutine(duration));
}

Routine LogRecord::DisplayRoutine(float duration) {
    co_await FadeInHoldOut([this] { FadeIn(); }, duration, [this] { FadeOut(); }, fadeOutDuration);
    if (duration <= 0) {
        co_return;
    }
    displayRoutine = {};
    if (parentPanel) {
        parentPanel->OnRecordExpired(*this);
    }
}

void LogRecord::FadeIn() {
    for (TweenGraphicColorizer& fader : graphicFaders) {
        if (fader.TargetGraphic && fader.TargetGraphic->Object().IsActive()) {
            fader.Transit(0, fader.DefaultAlpha(), fadeInDuration);
        }
    }
}

void LogRecord::FadeOut() {
    for (TweenGraphicColorizer& fader : graphicFaders) {
        if (fader.TargetGraphic && fader.TargetGraphic->Object().IsActive()) {
            fader.Transit(fader.DefaultAlpha(), 0, fadeOutDuration);
        }
    }
}

void LogRecord::Hide() {
    displayRoutine.Stop();
    displayRoutine = {};
    StopFaders();
    SetShown(Handle<SceneObject>(&Object()), false);
    if (parentPanel) {
        parentPanel->OnRecordExpired(*this);
    }
}

// ---------------------------------------------------------------------------------------------------------------------

void LogPanel::Wake() {
    for (const Handle<LogRecord>& record : records) {
        if (record) {
            // Init() ends in Hide(), which reports back to this panel. While topIndex is 0 that
            // report returns early, so `records` is not reordered under this loop.
            record->Init(*this);
        }
    }
    topIndex = 0;
}

void LogPanel::MoveToEnd(std::size_t index) {
    const Handle<LogRecord> record = records[index];
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
    records.push_back(record);
    if (record) {
        record->Object().SetSiblingIndex(std::numeric_limits<int>::max());
    }
}

LogRecord* LogPanel::TakeRecord() {
    // A line written while the feed is hidden would never run out, so it is dropped.
    if (records.empty() || !Object().IsActive()) {
        return nullptr;
    }
    // With 3 records and topIndex 1, this hands out records[1] and leaves topIndex at 2. At 3 the
    // pool is full: the oldest goes to the back and is reused, and topIndex stays 3.
    if (topIndex >= 0 && static_cast<std::size_t>(topIndex) < records.size()) {
        return records[static_cast<std::size_t>(topIndex++)].Get();
    }
    MoveToEnd(0);
    return records.back().Get();
}

void LogPanel::LogKill(const std::string& killer, PlayerTeam killerTeam, const std::string& victim,
                       PlayerTeam victimTeam, std::shared_ptr<const Sprite> weaponIcon, bool headshot) {
    if (LogRecord* record = TakeRecord()) {
        record->LogKill(killer, killerTeam, victim, victimTeam, std::move(weaponIcon), headshot, displayTime);
    }
}

void LogPanel::LogKill(const std::string& player, PlayerTeam playerTeam, std::shared_ptr<const Sprite> weaponIcon) {
    // The victim's name is empty, so the team passed for it only tints a label without text.
    LogKill(player, playerTeam, {}, PlayerTeam::RizuruvTerrorist, std::move(weaponIcon), false);
}

void LogPanel::LogMessage(const std::string& message, LogRecord::ColorOption color) {
    if (LogRecord* record = TakeRecord()) {
        record->LogMessage(message, color, displayTime);
    }
}

void LogPanel::LogMessage(const std::string& message, Color color) {
    if (LogRecord* record = TakeRecord()) {
        record->LogMessage(message, color, displayTime);
    }
}

void LogPanel::Clear() {
    // Works on a copy because Hide() leads to MoveToEnd(), which reorders `records`. With A and B
    // in use and C free, hiding A gives B, C, A and topIndex 1, hiding B gives C, A, B and 0, and
    // hiding C changes nothing.
    const std::vector<Handle<LogRecord>> lines = records;
    for (const Handle<LogRecord>& record : lines) {
        if (record) {
            record->Hide();
        }
    }
    topIndex = 0;
}

void LogPanel::OnRecordExpired(LogRecord& record) {
    const auto found =
        std::ranges::find_if(records, [&record](const Handle<LogRecord>& r) { return r.Get() == &record; });
    // Records from topIndex on are already free, so hiding one of them again must not lower the
    // count.
    if (found == records.end() || found - records.begin() >= topIndex) {
        return;
    }
    MoveToEnd(0);
    --topIndex;
}

} // namespace kovar
