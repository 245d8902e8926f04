#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hoplark {

/// One statement. Only a literal will do, so nothing that a client sends can become SQL.
struct Sql {
    consteval Sql(const char* literal) : text(literal) {}
    const char* text;
};

/// The file in which the backend keeps every profile. Failures throw std::runtime_error. For one thread at a time.
class Database {
public:
    using Value = std::variant<int64_t, std::string>;
    /// One for each "?" of a statement.
    using Parameters = std::initializer_list<Value>;

    struct Row {
        std::vector<Value> columns;

        int64_t Integer(size_t column) const { return std::get<int64_t>(columns.at(column)); }
        const std::string& Text(size_t column) const { return std::get<std::string>(columns.at(column)); }
    };

    /// Creates the file, for its owner's eyes only, if need be.
    explicit Database(const std::filesystem::path& file);
    ~Database() { Close(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// A NULL reads as the empty text.
    std::vector<Row> Run(Sql sql, Parameters parameters = {});
    std::optional<Row> First(Sql sql, Parameters parameters = {});
    /// Undoes all that `work` did if it throws. Calls nest; when the outermost returns, the changes are on the disk.
    void Atomically(const std::function<void()>& work);

private:
    sqlite3_stmt* Prepared(Sql sql);
    void Check(int result) const;
    bool InTransaction() const;
    void Close();

    sqlite3* connection_ = nullptr;
    std::map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace hoplark
