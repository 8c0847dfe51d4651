#include "foundation/localization/localize_text.h"

#include "engine/canvas/label.h"
#include "foundation/localization/localization.h"

namespace kovar {

void LocalizeText::SetKey(std::string key) {
    _key = std::move(key);
    Refresh();
}

void LocalizeText::Wake() {
    BuildUp();
    if (!Text) {
        Text = GetComponent<Label>();
    }
    if (_localizationData) {
        _localizationData->OnChangeLocale.Subscribe(this, &LocalizeText::Refresh);
    }
    Refresh();
}

void LocalizeText::Refresh() {
    if (Text && _localizationData) {
        Text->Text = _localizationData->Get(_key);
    }
}

} // namespace kovar
