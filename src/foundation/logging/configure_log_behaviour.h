#pragma once

#include "engine/scene/component.h"
#include "foundation/logging/named_logger.h"

#include <optional>

namespace kovar {

namespace EngineAppender {
/// Writes to the console, on the calling thread.
void Append(const LoggingEvent& event);
} // namespace EngineAppender

/// Connects the named loggers to the console, from its start to the end of the process.
class ConfigureLogBehaviour final : public Component {
    void Start() override;

    std::optional<NamedLogger::Attachment> _attachment;
};

} // namespace kovar
