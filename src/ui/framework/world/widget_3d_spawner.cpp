/*
 * Creates a marker widget from a prototype under a tagged container and gives its images or text
 * to the outside. ForceSpawn sets the target, then calls ProcessWidget, where each kind of spawner
 * finds the components it drives, and only then raises the event, so listeners can already use
 * them. The image spawners' getters and setters use these components without a check and need a
 * spawned widget; the text spawner can be set earlier.
 */
#include "ui/framework/world/widget_3d_spawner.h"

#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/core/console.h"
#include "engine/scene/scenes.h"
#include "foundation/helpers/tag.h"
#include "ui/framework/world/align_to_world_object.h"

namespace kovar {

void Widget3dSpawner::ForceSpawn() {
    // A second call does nothing while a widget exists, so the container is not even looked up.
    if (_widget) {
        return;
    }
    const std::string_view tag = IsInteractive ? "HudLabelsInteractive" : "HudLabels";
    if (UseTagRegistry) {
        ForceSpawn(TagRegistry::GetObjectByTag(tag));
        return;
    }
    const std::vector<Handle<SceneObject>> tagged = Scenes::FindObjectsWithTag(tag);
    ForceSpawn(tagged.empty() ? nullptr : tagged.front());
}

void Widget3dSpawner::ForceSpawn(const Handle<SceneObject>& container) {
    if (_widget) {
        return;
    }
    _widget = Instantiate(Prototype, container.Get()).GetComponent<AlignToWorldObject>();
    _widget->Target = Target;
    ProcessWidget();
    OnWidgetSpawned.Raise();
}

void Widget3dSpawner::ForceDestroy() {
    if (_widget) {
        Destroy(_widget->Object());
    }
    OnWidgetDestroyed.Raise();
}

SpritePtr Image3dSpawner::GetSprite() const {
    return _image->Source;
}

void Image3dSpawner::SetSprite(SpritePtr sprite) {
    _image->Source = std::move(sprite);
}

void Image3dSpawner::Show() {
    _image->SetEnabled(true);
}

void Image3dSpawner::Hide() {
    _image->SetEnabled(false);
}

void Image3dSpawner::ProcessWidget() {
    _image = Widget()->GetComponent<ImageView>();
}

SpritePtr FilledImage3dSpawner::BgSprite() const {
    return _bgImage->Source;
}

SpritePtr FilledImage3dSpawner::FgSprite() const {
    return _fgImage->Source;
}

void FilledImage3dSpawner::SetBgSprite(SpritePtr sprite) {
    _bgImage->Source = std::move(sprite);
}

void FilledImage3dSpawner::SetFgSprite(SpritePtr sprite) {
    _fgImage->Source = std::move(sprite);
}

void FilledImage3dSpawner::SetColor(Color bgColor, Color fgColor) {
    _bgImage->Tint = bgColor;
    _fgImage->Tint = fgColor;
}

void FilledImage3dSpawner::SetFillAmount(float amount) {
    _fgImage->FillAmount = amount;
}

void FilledImage3dSpawner::SetImagesEnabled(bool enabled) {
    _bgImage->SetEnabled(enabled);
    _fgImage->SetEnabled(enabled);
}

void FilledImage3dSpawner::ProcessWidget() {
    const auto images = Widget()->Object().GetComponentsInChildren<ImageView>(Search::IncludeInactive);
    // With any other number neither image is assigned here.
    if (images.size() != 2) {
        Console::Error("FilledImage must have foreground and background images only");
        return;
    }
    // The first image is the foreground if it has a fill method; otherwise the second is taken for
    // it without looking at its own. The other index, 1 - filled, is the background.
    const size_t filled = images[0]->Fill != FillMethod::None ? 0 : 1;
    _fgImage = images[filled];
    _bgImage = images[1 - filled];
}

void Text3dSpawner::SetText(std::string text) {
    // Kept as well as applied, so that a text set before spawning reaches the label when
    // ForceSpawn calls ProcessWidget.
    _textToSet = std::move(text);
    ProcessWidget();
}

void Text3dSpawner::ProcessWidget() {
    if (const Handle<Label> label = Widget() ? Widget()->GetComponent<Label>() : nullptr) {
        label->Text = _textToSet;
    }
}

} // namespace kovar
