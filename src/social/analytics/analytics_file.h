#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>

namespace kovar {

/// Where this build's analytics go: lines of JSON in a file of the data folder, and nowhere else. When the file
/// would pass its cap it becomes "<name>.old", replacing the one before, so the two never hold more than twice it.
class AnalyticsFile {
public:
    static constexpr std::size_t DefaultCapBytes = 512 * 1024;

    explicit AnalyticsFile(std::filesystem::path path, std::size_t capBytes = DefaultCapBytes);
    /// "analytics.jsonl" in the current engine's data folder.
    static AnalyticsFile& Current();

    /// A design event: a name of colon-separated parts, with a value or none.
    void DesignEvent(std::string_view name, std::optional<float> value = std::nullopt);
    /// A custom event: a name and its parameters in order. Returns what the log reports as the result.
    std::string CustomEvent(std::string_view name, const nlohmann::ordered_json& parameters);

    const std::filesystem::path& Path() const { return _path; }

private:
    void Append(const nlohmann::ordered_json& line);

    std::filesystem::path _path;
    std::size_t _capBytes;
    std::mutex _lock;
};

} // namespace kovar
