#include "foundation/logging/configure_log_behaviour.h"

#include "engine/core/console.h"
#include "engine/scene/scenes.h"

namespace kovar {

void EngineAppender::Append(const LoggingEvent& event) {
    const LogType type = event.Level >= LogLevel::Error  ? LogType::Error
                         : event.Level == LogLevel::Warn ? LogType::Warning
                                                         : LogType::Info;
    Console::Write(type, event.Message);
}

void ConfigureLogBehaviour::Start() {
    // Each visit of the menu brings another; those after the first go with their scene.
    const auto all = Scenes::FindComponents<ConfigureLogBehaviour>();
    if (std::ranges::none_of(all, [](const auto& other) { return other->_attachment.has_value(); })) {
        Object().MakePersistent();
        _attachment.emplace(EngineAppender::Append);
    }
}

} // namespace kovar
