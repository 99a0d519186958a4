#pragma once
/// The persistent key-value settings store: ints, floats and texts by key, in an SQLite file of
/// the game's data folder. Every write is its own committed transaction with a full sync, so a
/// process killed at any moment leaves each key at its old or its new value. A key holds one kind
/// at a time; reading it as another kind gives the default.
///
/// An engine-wide service (engine.Service<SettingsStore>()); it owns the database connection.
/// When the data folder cannot be written the store logs one error naming the path when it opens
/// and carries on: reads give what an existing file holds (opened immutable when even reading
/// needs write access, as a WAL store in a read-only folder does), or their defaults, and each
/// refused write is logged with its key.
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

private:
    enum Kind { kInt = 0, kFloat = 1, kText = 2 };
    void Open(const std::string& dataDir);
    sqlite3_stmt* Prepare(const char* sql);
    // Steps `statement` to the end; false (logged with `what`) on failure.
    bool Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    // Positions `read_` on the key's row of kind `kind`; false when there is none.
    bool Find(std::string_view key, Kind kind) const;
    bool Refuse(std::string_view key) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    bool writable_ = false;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace ff
