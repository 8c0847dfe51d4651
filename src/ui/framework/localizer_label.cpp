/*
 * Keeps captions in step with the locale: on waking, both components subscribe to locale changes
 * if localization is present, then apply the current locale through the same handler.
 */
#include "ui/framework/localizer_label.h"

#include "engine/canvas/label.h"
#include "foundation/localization/localization_data.h"

namespace kovar {

void LocalizerLabel::Wake() {
    BuildUp();
    if (_localizationData) {
        _localizationData->OnChangeLocale.Subscribe(this, &LocalizerLabel::OnChangeLocale);
    }
    OnChangeLocale();
}

void LocalizerLabel::OnChangeLocale() {
    if (!Key.empty()) {
        // Without localization data the key itself is shown.
        GetComponent<Label>()->Text = _localizationData ? _localizationData->Get(Key) : Key;
    }
}

void UiChineseTextSwitcher::Wake() {
    BuildUp();
    if (_localization) {
        _localization->OnChangeLocale.Subscribe(this, &UiChineseTextSwitcher::SetText);
        // Run only with localization present, because SetText uses it unchecked.
        SetText();
    }
}

void UiChineseTextSwitcher::SetText() {
    if (DefaultText) {
        DefaultText->SetEnabled(!_localization->IsAsian());
    }
    if (Chinese) {
        Chinese->SetEnabled(_localization->IsAsian());
    }
}

} // namespace kovar
