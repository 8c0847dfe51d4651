/*
 * Builds canvases and fading backgrounds from plain setups, with no template needed. Each builder
 * fills a new root object inside a callback for Instantiate and returns the component that its
 * caller goes on to work with.
 */
#include "ui/framework/canvas_builder.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "ui/framework/canvas_group_fader.h"

namespace kovar {

Canvas& CanvasBuilder::CreateCanvas(const CanvasSetup& setup) {
    const auto build = [&](SceneObject& root) {
        root.SetName("VorlanLib.Canvas");
        auto& canvas = root.Add<Canvas>();
        canvas.RenderMode = setup.RenderMode;
        canvas.SortOrder = setup.SortOrder;
        auto& scaler = root.Add<CanvasScaler>();
        scaler.ScaleMode = setup.ScaleMode;
        scaler.ReferenceResolution = setup.ReferenceResolution;
        scaler.MatchMode = setup.MatchMode;
        scaler.MatchWidthOrHeight = setup.MatchWidthOrHeight;
    };
    return *Instantiate(build).GetComponent<Canvas>();
}

CanvasGroupFader& PopUpBackgroundBuilder::MakePopUpBackground(const PopUpBackgroundSetup& setup) {
    const auto build = [&](SceneObject& root) {
        root.SetName("VorlanLib.PopUpBackground");
        RectTransform::Of(root).Stretch();
        // The tint keeps its own alpha, 0.8 by default. The fader changes the group's alpha and
        // leaves this one alone.
        root.Add<ImageView>().Tint = setup.Color;
        auto& fader = root.Add<CanvasGroupFader>();
        // The fader reads and writes its alpha through this group, so it must be set before the
        // first fade.
        fader.Group = root.Add<CanvasGroup>();
        fader.SmoothTime = setup.Seconds;
    };
    return *Instantiate(build).GetComponent<CanvasGroupFader>();
}

} // namespace kovar
