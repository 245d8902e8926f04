/*
 * Runs SQL over one SQLite connection and turns SQLite's result codes into exceptions. Statements
 * go through Run, which takes a prepared one from statements_, binds, steps to the end and copies
 * the rows out, so no cursor outlives the call. First and Atomically are built on Run, and the
 * transaction commands are cached statements like any other.
 */
#include "server/store/Database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <memory>

#include "platform/Files.h"

namespace hoplark {
namespace {

constexpr int kBusyWaitMs = 5000;

int Bind(sqlite3_stmt* statement, int index, const Database::Value& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) return sqlite3_bind_int64(statement, index, *number);
    const auto& text = std::get<std::string>(value);
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on how long
    // the caller's text lives.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

Database::Value ReadColumn(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) return sqlite3_column_int64(statement, column);
    // The text is fetched before its length, because the fetch may convert the column and the byte
    // count must be that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

}  // namespace

Database::Database(const std::filesystem::path& file) {
    // Made before SQLite opens it, so that the file has its narrow access from the start; SQLite
    // takes an empty file for a new database.
    if (!Files::Exists(file)) Files::Replace(file, "", Files::Access::OwnerOnly);
    try {
        Check(sqlite3_open(file.c_str(), &connection_));
        sqlite3_busy_timeout(connection_, kBusyWaitMs);
        Run("PRAGMA journal_mode = WAL");
        // A game deletes a transaction once it is answered, so not even a power cut may take a commit back.
        Run("PRAGMA synchronous = FULL");
        Run("PRAGMA foreign_keys = ON");
    } catch (const std::runtime_error& error) {
        // A constructor that throws gets no destructor call, so the connection and its statements
        // are released here.
        Close();
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

std::vector<Database::Row> Database::Run(Sql sql, Parameters parameters) {
    // The reset runs on every way out, exceptions included, so the cached statement can be used
    // again and holds no lock.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> statement(Prepared(sql), sqlite3_reset);
    // SQLite counts the highest parameter number, so a statement that uses ?1 twice takes one
    // value.
    if (std::ssize(parameters) != sqlite3_bind_parameter_count(statement.get())) {
        throw std::logic_error(fmt::format("wrong number of parameters for: {}", sql.text));
    }
    int index = 0;
    for (const Value& value : parameters) Check(Bind(statement.get(), ++index, value));

    std::vector<Row> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
            row.columns.push_back(ReadColumn(statement.get(), column));
        }
    }
    Check(result);
    return rows;
}

std::optional<Database::Row> Database::First(Sql sql, Parameters parameters) {
    // All rows are read even though one is kept, which also lets a writing statement with
    // RETURNING run to its end.
    std::vector<Row> rows = Run(sql, parameters);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

void Database::Atomically(const std::function<void()>& work) {
    const bool nested = InTransaction();
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // halfway through the work.
    Run(nested ? Sql("SAVEPOINT part") : Sql("BEGIN IMMEDIATE"));
    try {
        work();
        Run(nested ? Sql("RELEASE part") : Sql("COMMIT"));
    } catch (...) {
        // After some failures, such as a full disk, everything has been rolled back already.
        if (InTransaction()) {
            // ROLLBACK TO undoes the changes but leaves the savepoint open, hence the RELEASE
            // after it. The name may repeat at each depth, as SQLite picks the innermost.
            Run(nested ? Sql("ROLLBACK TO part") : Sql("ROLLBACK"));
            if (nested) Run("RELEASE part");
        }
        throw;
    }
}

sqlite3_stmt* Database::Prepared(Sql sql) {
    // The key is the literal's address, not its characters. A failed prepare leaves null in the
    // slot, so the next call tries again.
    sqlite3_stmt*& statement = statements_[sql.text];
    if (!statement) Check(sqlite3_prepare_v2(connection_, sql.text, -1, &statement, nullptr));
    return statement;
}

void Database::Check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(connection_));
}

bool Database::InTransaction() const {
    return sqlite3_get_autocommit(connection_) == 0;
}

void Database::Close() {
    // Statements go first, since sqlite3_close refuses a connection that still has some. Null is
    // harmless to both calls.
    for (const auto& [text, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(connection_);
}

}  // namespace hoplark
