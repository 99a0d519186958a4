#pragma once
/// The persistent key-value settings store: ints, floats and texts by key, in an SQLite file of
/// the game's data folder. Every write is its own committed transaction, so a process killed at
/// any moment leaves each key at its old or its new value; the flush to the disk that survives a
/// power cut waits with the others (DurableWrites). A key holds one kind at a time; reading it as
/// another kind gives the default.
///
/// The store reads the whole file once when it opens and answers reads from memory (the game
/// reads some settings every frame); it is the one writer of its file while it is open. A write
/// that would store the value the key already holds does not touch the file.
///
/// An engine-wide service (engine.Service<SettingsStore>()); it owns the database connection.
/// When the data folder cannot be written the store logs one error naming the path when it opens
/// and carries on: reads give what an existing file holds (opened immutable when even reading
/// needs write access, as a WAL store in a read-only folder does), or their defaults, and each
/// refused write is logged with its key.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ff {

class SettingsStore : public EngineService {
public:
    static constexpr const char* kFileName = "settings.sqlite3";

    /// Opens (or creates) the store in engine.config().dataDir.
    explicit SettingsStore(Engine& engine);
    /// Opens (or creates) the store in `dataDir`.
    explicit SettingsStore(const std::string& dataDir);
    ~SettingsStore() override;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The database file.
    const std::string& path() const { return path_; }
    /// True when writes can be stored.
    bool writable() const { return db_ != nullptr && writable_; }

    bool SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    bool SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// Statements run against the file since it opened (loading it, writes, deletes): reads add none.
    size_t statementsRun() const { return statements_; }
    /// Lets due flushes of waiting writes happen (DurableWrites::FlushIfDue).
    void BeginFrame() override;

private:
    // Fixed to int: a row of a kind this version does not know keeps its number.
    enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };
    // One row as the file holds it.
    struct Row {
        Kind kind = kInt;
        int64_t number = 0;
        double real = 0.0;
        std::string text;
        bool operator==(const Row&) const = default;
    };
    void Open(const std::string& dataDir);
    void LoadRows();
    sqlite3_stmt* Prepare(const char* sql);
    // Steps `statement` to the end; false (logged with `what`) on failure.
    bool Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    // Stores `row` under `key` unless it holds that already.
    bool Write(std::string_view key, Row row);
    // The key's row when it is of kind `kind`.
    const Row* Find(std::string_view key, Kind kind) const;
    bool Refuse(std::string_view key) const;
    // Asks for a checkpoint at the next flush of waiting writes.
    void Changed();

    std::map<std::string, Row, std::less<>> rows_;
    size_t statements_ = 0;
    bool walNormal_ = false;  // WAL with NORMAL sync: commits reach the disk at checkpoints

    std::string path_;
    sqlite3* db_ = nullptr;
    bool writable_ = false;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace ff
