/*
 * Wraps a SQLiteCpp connection so that callers meet plain values and one exception type. The
 * constructor opens the file and checks it before the object can be used. Execute and Query each
 * prepare a statement, bind the parameters, run it and drop it, all inside Translated, which turns
 * the library's exceptions into DatabaseError.
 */
#include "engine/io/database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace kovar {
namespace {

/// Long enough to sit out another process's commit, short enough for a frame to survive.
constexpr int BusyTimeoutMilliseconds = 200;

template <class Action>
auto Translated(Action action) {
    try {
        return action();
    } catch (const SQLite::Exception& error) {
        throw DatabaseError(error.what(), error.getErrorCode());
    }
}

void Bind(SQLite::Statement& statement, std::initializer_list<Database::Value> parameters) {
    // SQLite numbers its parameters from 1, hence the increment before use.
    int index = 0;
    for (const Database::Value& value : parameters) {
        ++index;
        // A nullptr matches no branch: a parameter left unbound is NULL to SQLite.
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            statement.bind(index, *number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            statement.bind(index, *text);
        } else if (const auto* bytes = std::get_if<Bytes>(&value)) {
            statement.bind(index, static_cast<const void*>(bytes->data()), static_cast<int>(bytes->size()));
        }
    }
}

// Goes by the type of the stored value, row by row, so one column can yield different
// alternatives. A float matches none of the tests and ends up as null.
Database::Value ValueOf(const SQLite::Column& column) {
    if (column.isInteger()) {
        return column.getInt64();
    }
    if (column.isText()) {
        return column.getString();
    }
    if (column.isBlob()) {
        const auto* first = static_cast<const std::uint8_t*>(column.getBlob());
        return Bytes(first, first + column.getBytes());
    }
    return nullptr;
}

} // namespace

bool DatabaseError::IsUnwritable() const {
    // For example, SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, which is SQLITE_BUSY.
    switch (_code & 0xff) { // the primary code of an extended one
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return true;
    default: return false;
    }
}

Database::Database(const std::filesystem::path& path) {
    std::error_code ignored; // opening says it better
    std::filesystem::create_directories(path.parent_path(), ignored);
    _connection = Translated([&] {
        return std::make_unique<SQLite::Database>(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                  BusyTimeoutMilliseconds);
    });
    // Left unchecked, a damaged page can pass for an empty table.
    const std::vector<Row> verdict = Query("pragma integrity_check(1)");
    // A sound file gives exactly one row with the text "ok". The argument 1 makes SQLite stop at
    // the first problem, since its details are not used.
    if (verdict != std::vector<Row>{{std::string("ok")}}) {
        throw DatabaseError(sqlite3_errstr(SQLITE_CORRUPT), SQLITE_CORRUPT);
    }
}

// Defined here because the header only declares SQLite::Database, and unique_ptr needs the
// complete type to delete it.
Database::~Database() = default;

int Database::Execute(const char* sql, std::initializer_list<Value> parameters) {
    return Translated([&] {
        SQLite::Statement statement(*_connection, sql);
        Bind(statement, parameters);
        return statement.exec();
    });
}

std::vector<Database::Row> Database::Query(const char* sql, std::initializer_list<Value> parameters) {
    return Translated([&] {
        SQLite::Statement statement(*_connection, sql);
        Bind(statement, parameters);
        std::vector<Row> rows;
        while (statement.executeStep()) {
            Row& row = rows.emplace_back();
            for (int column = 0; column < statement.getColumnCount(); ++column) {
                // ValueOf copies the text or blob, as SQLite's own pointers become invalid with
                // the next step.
                row.push_back(ValueOf(statement.getColumn(column)));
            }
        }
        return rows;
    });
}

bool Database::IsInTransaction() const {
    // Autocommit is off from a begin until its commit or rollback, including a rollback that
    // SQLite does by itself.
    return sqlite3_get_autocommit(_connection->getHandle()) == 0;
}

} // namespace kovar
