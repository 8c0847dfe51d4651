#pragma once

#include "engine/canvas/sprite.h"
#include "engine/scene/component.h"

namespace kovar {

class AlignToWorldObject;
class ImageView;

/// On an object of the world: makes the one widget that follows it, when it starts, and takes it along when it goes.
class Widget3dSpawner : public Component {
public:
    Handle<SceneObject> Target;
    /// Its root carries an AlignToWorldObject.
    Template Prototype;
    /// The widget goes under the object tagged "HudLabelsInteractive" instead of "HudLabels".
    bool IsInteractive = false;
    /// That object is found through the TagRegistry instead of by its own tag.
    bool UseTagRegistry = false;

    Event<> OnWidgetSpawned;
    /// By ForceDestroy, even if there was no widget.
    Event<> OnWidgetDestroyed;

    /// Null before it is spawned, and once it is gone.
    const Handle<AlignToWorldObject>& Widget() const { return _widget; }

    /// Nothing if there is a widget. Without a container it is made all the same, and never seen.
    void ForceSpawn();
    void ForceSpawn(const Handle<SceneObject>& container);
    void ForceDestroy();

protected:
    void Start() override { ForceSpawn(); }
    void OnDestroy() override { ForceDestroy(); }
    /// After each spawn.
    virtual void ProcessWidget() {}

private:
    Handle<AlignToWorldObject> _widget;
};

/// For a widget with an image on its root. Its operations need the widget.
class Image3dSpawner : public Widget3dSpawner {
public:
    SpritePtr GetSprite() const;
    void SetSprite(SpritePtr sprite);
    void Show();
    void Hide();

protected:
    void ProcessWidget() override;

private:
    Handle<ImageView> _image;
};

/// For a widget with exactly two images, one of them filled. Its operations need the widget.
class FilledImage3dSpawner : public Widget3dSpawner {
public:
    SpritePtr BgSprite() const;
    SpritePtr FgSprite() const;
    void SetBgSprite(SpritePtr sprite);
    void SetFgSprite(SpritePtr sprite);
    void SetColor(Color bgColor, Color fgColor);
    void SetFillAmount(float amount);
    void Show() { SetImagesEnabled(true); }
    void Hide() { SetImagesEnabled(false); }

protected:
    void ProcessWidget() override;

private:
    void SetImagesEnabled(bool enabled);

    Handle<ImageView> _bgImage;
    Handle<ImageView> _fgImage;
};

/// For a widget with a label on its root. The text may be set before there is a widget.
class Text3dSpawner : public Widget3dSpawner {
public:
    const std::string& Text() const { return _textToSet; }
    void SetText(std::string text);

protected:
    void ProcessWidget() override;

private:
    std::string _textToSet;
};

} // namespace kovar
