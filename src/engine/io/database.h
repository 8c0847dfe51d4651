#pragma once

#include "engine/core/bytes.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

namespace SQLite {
class Database;
}

namespace kovar {

class DatabaseError : public std::runtime_error {
public:
    /// `code` is SQLite's result code, 0 where there is none.
    explicit DatabaseError(const std::string& what, int code = 0) : std::runtime_error(what), _code(code) {}

    /// The file could not be written just then: it, its folder or its file system is read-only, another process
    /// holds a lock, or the disk is full or failing. A new connection may succeed later where this one failed: one that
    /// was opened on a read-only file system stays read-only for good.
    bool IsUnwritable() const;

private:
    int _code;
};

/// A SQLite file. Every failure throws DatabaseError.
class Database {
public:
    /// A column holds whatever the file says, not what the table declares. Real numbers read as null.
    using Value = std::variant<std::nullptr_t, std::int64_t, std::string, Bytes>;
    using Row = std::vector<Value>;

    /// Creates the file if there is none, and checks its structure if there is.
    explicit Database(const std::filesystem::path& path);
    ~Database();

    /// `parameters` take the places of the question marks. Returns the number of rows changed.
    int Execute(const char* sql, std::initializer_list<Value> parameters = {});
    std::vector<Row> Query(const char* sql, std::initializer_list<Value> parameters = {});

    /// A failed statement may have ended the transaction by itself.
    bool IsInTransaction() const;

private:
    std::unique_ptr<SQLite::Database> _connection;
};

} // namespace kovar
