#pragma once

#include "engine/canvas/label.h"

namespace kovar {

/// A screen of one line of status.
class GenericStatusMessage : public Component {
public:
    Handle<Label> Text;

    const std::string& Message() const { return Text->Text; }
    void SetMessage(std::string message) { Text->Text = std::move(message); }
};

} // namespace kovar
