#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/component.h"
#include "foundation/startup/menu_initializer.h"

namespace kovar {

class CanvasGroup;
class Label;

/// What covers the window while the game starts. It lets the pointer through from the moment it begins to fade.
class LoadingScreen final : public Component, public IPreloader {
public:
    static constexpr float FadeSeconds = 2;

    Handle<CanvasGroup> Group;
    /// Empty until the start-up fails.
    Handle<Label> FailureLabel;

    void Hide() override;
    void ShowFailure(const std::string& reason) override;

private:
    void OnDestroy() override { _tweener.Kill(); }

    Tween _tweener;
};

} // namespace kovar
