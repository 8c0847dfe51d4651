/*
 * Appends analytics events as JSON lines to a local file and sets that file aside when it is full.
 * The event methods only shape the object; Append stamps it, then checks the size and writes under
 * the lock.
 */
#include "social/analytics/analytics_file.h"

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/scene/platform.h"

#include <fstream>

namespace kovar {

AnalyticsFile::AnalyticsFile(std::filesystem::path path, std::size_t capBytes)
    : _path(std::move(path)), _capBytes(capBytes) {}

AnalyticsFile& AnalyticsFile::Current() {
    static std::mutex lock;
    static std::map<std::filesystem::path, std::unique_ptr<AnalyticsFile>> files;
    const std::filesystem::path path = Platform::Current().DataFolder / "analytics.jsonl";
    const std::scoped_lock guard(lock);
    // One object per path, never erased: users of a path share its lock, and the returned
    // reference stays valid.
    auto& file = files[path];
    if (!file) {
        file = std::make_unique<AnalyticsFile>(path);
    }
    return *file;
}

void AnalyticsFile::DesignEvent(std::string_view name, std::optional<float> value) {
    nlohmann::ordered_json line{{"design", name}};
    if (value) {
        line["value"] = *value;
    }
    Append(line);
}

std::string AnalyticsFile::CustomEvent(std::string_view name, const nlohmann::ordered_json& parameters) {
    Append({{"event", name}, {"parameters", parameters}});
    return "Stored";
}

void AnalyticsFile::Append(const nlohmann::ordered_json& line) {
    nlohmann::ordered_json stamped = {{"time", SystemClock{}.UtcNow()}};
    // The time goes in first because ordered_json keeps insertion order.
    stamped.update(line);
    // Invalid UTF-8 is replaced here; the default handler would throw.
    const std::string text = stamped.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::scoped_lock guard(_lock);
    std::error_code error;
    const auto size = std::filesystem::file_size(_path, error);
    // With a cap of 1000, a file of 950 bytes and a line of 60 make 1010, so the file is renamed
    // first. A missing file sets the error and skips this.
    if (!error && size + text.size() > _capBytes) {
        std::filesystem::path old = _path;
        old += ".old";
        std::filesystem::rename(_path, old, error);
    }
    std::filesystem::create_directories(_path.parent_path(), error);
    std::ofstream file(_path, std::ios::app | std::ios::binary);
    file << text;
    if (!file) {
        Console::Warning("Analytics: cannot write {}", _path.string());
    }
}

} // namespace kovar
