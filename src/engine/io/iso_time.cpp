#include "engine/io/iso_time.h"

#include "engine/core/date_time.h"

namespace kovar {

std::string ToIsoTime(Ticks utc) {
    std::string text = DateTime::FromTicks(utc).ToString("yyyy-MM-ddTHH:mm:ss.fffffff");
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) {
        text.pop_back();
    }
    return text + 'Z';
}

std::optional<Ticks> ParseIsoTime(std::string_view text) {
    constexpr std::size_t dateLength = std::string_view("yyyy-MM-dd").size();
    const std::size_t signAt = text.find_first_of("+-", dateLength);
    const auto local = DateTime::Parse(text.substr(0, signAt));
    if (!local || signAt == std::string_view::npos) {
        return local ? std::optional(local->ToTicks()) : std::nullopt;
    }
    const auto offset = DateTime::Parse("0001-01-01T" + std::string(text.substr(signAt + 1)));
    if (!offset) {
        return std::nullopt;
    }
    const Ticks utc = local->ToTicks() + (text[signAt] == '+' ? -offset->ToTicks() : offset->ToTicks());
    return utc >= 0 && utc <= MaxDateTimeTicks ? std::optional(utc) : std::nullopt;
}

} // namespace kovar
