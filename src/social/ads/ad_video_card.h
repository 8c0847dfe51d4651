#pragma once

// The video-ad service of this game, which has no ad network: each ad is a short full-screen card that says so, with
// a bar that runs for `Duration` seconds. Running out is a watched ad; Skip or Escape skip it. A card that cannot be
// shown, or that goes before it has ended, fails. The end is always reported on a later frame than the Show.

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "social/ads/ads_service.h"

#include <functional>
#include <memory>

namespace kovar {

class Button;
class Gui;
class ImageView;
class Label;

class AdVideoCard final : public Component, public Injectable {
public:
    static constexpr float DefaultDuration = 3;

    float Duration = DefaultDuration;
    Handle<Label> CountdownLabel;
    Handle<ImageView> ProgressBar;
    Handle<Button> SkipButton;

    /// Called once, with how the card ended.
    std::function<void(AdShowResult)> OnEnded;

    void Skip() { End(AdShowResult::Skipped); }
    float Elapsed() const { return _elapsed; }

private:
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    /// Before the screens behind it, so that they do not see the Escape that skips it.
    int ExecutionOrder() const override { return -300; }

    void Refresh();
    void End(AdShowResult result);

    Dependency<Gui> _gui{this};
    float _elapsed = 0;
    bool _ended = false;
};

/// Shows each ad as an AdVideoCard in the dialog layer. `host` runs what is reported on a later frame.
class AdCardService final : public IAdsService, public std::enable_shared_from_this<AdCardService> {
public:
    explicit AdCardService(Component& host) : _host(&host) {}

    bool IsSupported() const override { return true; }
    void SetListener(IAdsListener* listener) override { _listener = listener; }
    void Initialize(std::string_view /*gameId*/, bool /*testMode*/) override {}
    /// Always: a card needs nothing loaded.
    bool IsReady() const override { return true; }
    void Show(std::string_view placementId = {}) override;

private:
    void Report(const std::string& placementId, AdShowResult result) const;

    Handle<Component> _host;
    IAdsListener* _listener = nullptr;
};

} // namespace kovar
