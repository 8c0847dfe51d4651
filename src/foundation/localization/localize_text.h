#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class ILocalization;
class Label;

/// Keeps a label showing the text of a key in the current locale.
class LocalizeText final : public Component, public Injectable {
public:
    explicit LocalizeText(std::string key = {}) : _key(std::move(key)) {}

    /// If left empty, the label on the same object.
    Handle<Label> Text;

    const std::string& Key() const { return _key; }
    void SetKey(std::string key);

private:
    void Wake() override;
    void Refresh();

    Dependency<ILocalization> _localizationData{this};
    std::string _key;
};

} // namespace kovar
