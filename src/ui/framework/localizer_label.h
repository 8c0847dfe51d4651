#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class ILocalization;
class Label;
class LocalizationData;

/// Keeps the Label on its object showing the text of a key in the current locale, from waking until destruction.
class LocalizerLabel : public Component, public Injectable {
public:
    /// While it is empty the label is left alone.
    std::string Key;

    void OnChangeLocale();

protected:
    void Wake() override;

private:
    Dependency<ILocalization> _localizationData{this};
};

/// Enables one of two versions of a caption, by whether the locale is an Asian one. Either may be null.
class UiChineseTextSwitcher : public Component, public Injectable {
public:
    Handle<Label> DefaultText;
    Handle<Label> Chinese;

protected:
    void Wake() override;

private:
    void SetText();

    Dependency<LocalizationData> _localization{this};
};

} // namespace kovar
