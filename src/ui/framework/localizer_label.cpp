#include "ui/framework/localizer_label.h"

#include "engine/canvas/label.h"
#include "foundation/injection/container.h"
#include "foundation/localization/localization.h"

namespace kovar {

void LocalizerLabel::Wake() {
    ContainerHolder::Container().Resolve<ILocalization>()->OnChangeLocale.Subscribe(this,
                                                                                    &LocalizerLabel::OnChangeLocale);
    OnChangeLocale();
}

void LocalizerLabel::OnChangeLocale() {
    if (!Key.empty()) {
        GetComponent<Label>()->Text = ContainerHolder::Container().Resolve<ILocalization>()->Get(Key);
    }
}

} // namespace kovar
