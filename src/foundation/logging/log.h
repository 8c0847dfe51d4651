#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kovar {

class LogData {
public:
    /// Puts a line in front of all the rest.
    void AddHeader(std::string_view header) { _data.insert(0, std::string(header) + '\n'); }
    void Write(std::string_view message) { _data += message; }
    void WriteLine(std::string_view message) { _data.append(message).push_back('\n'); }
    void Clear() { _data.clear(); }

    const std::string& GetData() const { return _data; }
    bool IsEmpty() const { return _data.empty(); }

private:
    std::string _data;
};

/// A buffer of text that is dumped to dated files in the data folder.
class Log {
public:
    static constexpr std::string_view Separator = "-----------|------------|------------";

    explicit Log(std::string category) : _logCategory(std::move(category)) {}

    LogData& Data() { return _logData; }
    /// Messages are switched off, so that calls can stay in the code at no cost. Data takes what must be kept.
    void Message(std::string_view /*message*/) {}

    std::filesystem::path GetPathToLogFolder() const;
    /// Writes the buffer to a new file and empties it. A failure is logged, and the buffer stays as it was.
    void Dump();

private:
    std::string _logCategory;
    LogData _logData;
};

} // namespace kovar
