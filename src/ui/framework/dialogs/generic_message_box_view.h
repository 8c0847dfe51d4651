/*
 * Separates what a standard dialog says from how it is drawn. The dialog talks to IMessageBoxView,
 * so a template can bring another view, and GenericMessageBoxView is one made of labels, an icon
 * and two buttons. Set the texts and the icon first and call UpdateView last, since it decides
 * from them what is visible.
 */
#pragma once

#include "engine/canvas/sprite.h"
#include "engine/scene/component.h"

namespace kovar {

class ImageView;
class Label;

/// What shows a GenericMessageBoxScreen, on the same object.
class IMessageBoxView {
public:
    virtual ~IMessageBoxView() = default;

    virtual void SetCaption(std::string text) = 0;
    virtual void SetDescription(std::string text) = 0;
    virtual void SetIcon(std::string spriteName) = 0;
    virtual void SetButtonA(std::string text) = 0;
    virtual void SetButtonB(std::string text) = 0;
    virtual bool CantClose() const = 0;
    virtual void SetCantClose(bool cantClose) = 0;
    /// Shows the icon and the buttons that have been set, and hides the others.
    virtual void UpdateView() = 0;
    // Separate from UpdateView, which in GenericMessageBoxView leaves the description as it is.
    virtual void ShowDescription(bool show) = 0;
};

class GenericMessageBoxView : public Component, public IMessageBoxView {
public:
    // The labels, the icon and both buttons must be set before the setters and UpdateView run, as
    // these use them directly.
    Handle<Label> Caption;
    Handle<Label> Description;
    Handle<Label> ButtonLabelA;
    Handle<Label> ButtonLabelB;
    Handle<ImageView> Icon;
    /// The icons to choose from.
    std::vector<SpritePtr> Sprites;
    Handle<SceneObject> ButtonA;
    Handle<SceneObject> ButtonB;

    void SetCaption(std::string text) override;
    void SetDescription(std::string text) override;
    // Just stores the name; the picture changes with the next UpdateView.
    void SetIcon(std::string spriteName) override { _sprite = std::move(spriteName); }
    void SetButtonA(std::string text) override;
    void SetButtonB(std::string text) override;
    bool CantClose() const override { return _cantClose; }
    // Holds until it is set again, so a dialog that is reused takes the value of its latest setup.
    void SetCantClose(bool cantClose) override { _cantClose = cantClose; }
    void UpdateView() override;
    void ShowDescription(bool show) override;

    bool HaveActiveBtn() const { return (ButtonA && ButtonA->IsActive()) || (ButtonB && ButtonB->IsActive()); }

protected:
    void OnDestroy() override;

private:
    std::string _sprite;
    bool _cantClose = false;
};

} // namespace kovar
