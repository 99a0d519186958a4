#pragma once
/// Enciphered ints and floats on top of the settings store, plus the plain bool and date accessors
/// of the same family. An int or float is sealed with libsodium's secretbox (XSalsa20-Poly1305, a
/// fresh random nonce on every write) and stored as base64 text under its key; a value that does
/// not open (tampered, written under another passphrase, not ours) reads as the default and is
/// logged. Bools are stored as the plain int 1 or 0 (any int but 0 reads true); dates as their
/// ISO 8601 round-trip text.
///
/// The cipher key is derived from a passphrase setting shipped in the assets
/// ("Config/EncryptedSettings.json", key "passphrase"). An engine-wide service; it uses, and does
/// not own, the engine's SettingsStore.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/persistence/DateTime.h"

namespace ff {

class SettingsStore;

class EncryptedSettings : public EngineService {
public:
    /// The assets resource that holds the passphrase.
    static constexpr const char* kConfigResource = "Config/EncryptedSettings";

    /// Uses engine.Service<SettingsStore>() and the passphrase from the engine's assets.
    explicit EncryptedSettings(Engine& engine);
    EncryptedSettings(SettingsStore& store, std::string_view passphrase);

    /// False when no passphrase could be read: enciphered values then read as their defaults and
    /// writes of them are refused (both logged).
    bool ready() const { return ready_; }

    bool SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;

    bool SetBool(std::string_view key, bool value);
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    bool SetDateTime(std::string_view key, const DateTime& value);
    /// An absent, empty or unreadable text reads as `defaultValue` (the last is logged).
    DateTime GetDateTime(std::string_view key, const DateTime& defaultValue = DateTime::MinValue()) const;

    /// Reads the passphrase from the assets; nothing (logged, naming the file) when it is missing.
    static std::optional<std::string> ReadPassphrase(Resources& resources);

private:
    void DeriveKey(std::string_view passphrase);
    bool Seal(std::string_view key, char type, const unsigned char (&payload)[4]);
    bool Open(std::string_view key, char type, unsigned char (&payload)[4]) const;

    SettingsStore& store_;
    std::array<unsigned char, 32> key_{};
    bool ready_ = false;
};

}  // namespace ff
