/*
 * Keeps small typed values in the settings store, with ints and floats enciphered and bools and
 * dates in plain form. Both constructors end in DeriveKey, which sets `ready_` only once a key
 * exists; without it Seal and Open refuse. A number is reduced to four bytes, tagged with its kind
 * and sealed into one base64 text, and Open undoes these steps in reverse, giving up at the first
 * that fails. The getters turn such a failure into the caller's default.
 */
#include "platform/persistence/EncryptedSettings.h"

#include <sodium.h>

#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/persistence/SettingsStore.h"

namespace ff {

namespace {

// Separates this use of the passphrase from any other the game may make of it.
constexpr std::string_view kKeyContext = "FourFloors.EncryptedSettings.v1";
constexpr size_t kPlainSize = 1 + 4;  // kind byte, then the value's four bytes (little end first)

// Shifts rather than copying memory, so the byte order is the same on every machine: 0x12345678 is
// stored as 78 56 34 12.
void PutBytes(uint32_t bits, unsigned char (&out)[4]) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

uint32_t GetBytes(const unsigned char (&in)[4]) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= uint32_t(in[i]) << (8 * i);
    return bits;
}

}  // namespace

EncryptedSettings::EncryptedSettings(Engine& engine) : store_(engine.Service<SettingsStore>()) {
    // Without a passphrase the object still works for bools and dates, which need no key.
    if (auto passphrase = ReadPassphrase(engine.resources())) DeriveKey(*passphrase);
}

EncryptedSettings::EncryptedSettings(SettingsStore& store, std::string_view passphrase) : store_(store) {
    DeriveKey(passphrase);
}

std::optional<std::string> EncryptedSettings::ReadPassphrase(Resources& resources) {
    const auto* config = resources.LoadJson(kConfigResource);  // logs a missing or malformed file
    if (!config) return std::nullopt;
    auto it = config->find("passphrase");
    // The kind is tested before the text is taken, because the JSON library throws when a value of
    // another kind is read as a string.
    if (!config->is_object() || it == config->end() || !it->is_string() || it->get<std::string>().empty()) {
        Log::Error(resources.FilePath(kConfigResource, ".json") + ": needs a non-empty text \"passphrase\"");
        return std::nullopt;
    }
    return it->get<std::string>();
}

void EncryptedSettings::DeriveKey(std::string_view passphrase) {
    // A negative result is the only failure; libsodium returns 1 when it was already started, so
    // several instances may call this.
    if (sodium_init() < 0) {
        Log::Error("encrypted settings: libsodium could not start; enciphered values will not be kept");
        return;
    }
    if (passphrase.empty()) {
        Log::Error("encrypted settings: empty passphrase; enciphered values will not be kept");
        return;
    }
    std::string input(kKeyContext);
    // The zero byte marks where the context ends and the passphrase begins. Changing the context,
    // this separator or the hash gives another key, and values already stored would then read as
    // their defaults.
    input += '\0';
    input += passphrase;
    // An unkeyed hash that fills all 32 bytes of the key. The same passphrase gives the same key
    // at every start, so nothing about it has to be stored.
    crypto_generichash(key_.data(), key_.size(), reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                       nullptr, 0);
    ready_ = true;
}

bool EncryptedSettings::Seal(std::string_view key, char type, const unsigned char (&payload)[4]) {
    if (!ready_) {
        Log::Error("encrypted settings: \"" + std::string(key) + "\" not saved, no cipher key");
        return false;
    }
    unsigned char plain[kPlainSize];
    plain[0] = static_cast<unsigned char>(type);
    std::memcpy(plain + 1, payload, 4);
    // Nonce, authentication tag and ciphertext lie in one block: 24 + 16 + 5 = 45 bytes, which
    // become 60 base64 characters and a closing zero.
    unsigned char box[crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + kPlainSize];
    // The nonce must not repeat under one key, so each write draws a new one; sealing the same
    // value twice gives different texts.
    randombytes_buf(box, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box + crypto_secretbox_NONCEBYTES, plain, kPlainSize, box, key_.data());
    char text[sodium_base64_ENCODED_LEN(sizeof box, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(text, sizeof text, box, sizeof box, sodium_base64_VARIANT_ORIGINAL);
    return store_.SetString(key, text);
}

bool EncryptedSettings::Open(std::string_view key, char type, unsigned char (&payload)[4]) const {
    // A key that was never set is an ordinary case and fails without a log line; every later
    // failure is logged through `fail`.
    if (!store_.HasKey(key)) return false;
    std::string text = store_.GetString(key);
    auto fail = [&](const char* why) {
        Log::Error("encrypted settings: \"" + std::string(key) + "\" in " + store_.path() + " " + why +
                   "; using the default");
        return false;
    };
    if (!ready_) return fail("cannot be read without a cipher key");
    unsigned char box[crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + kPlainSize];
    size_t length = 0;
    // Fails on foreign characters and on data longer than `box`; the length test then catches data
    // that is too short.
    if (sodium_base642bin(box, sizeof box, text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length != sizeof box)
        return fail("is not an enciphered value");
    unsigned char plain[kPlainSize];
    // The tag is checked as part of opening, so changed bytes or another key end here instead of
    // giving a wrong number.
    if (crypto_secretbox_open_easy(plain, box + crypto_secretbox_NONCEBYTES, sizeof box - crypto_secretbox_NONCEBYTES,
                                   box, key_.data()) != 0)
        return fail("does not decipher (damaged or written under another key)");
    // The kind byte was sealed with the value, so an int read through GetFloat gives the default
    // rather than its bits taken as a float.
    if (plain[0] != static_cast<unsigned char>(type)) return fail("holds a value of another kind");
    // `payload` is written only on success; callers leave it uninitialised and must not read it
    // after a false.
    std::memcpy(payload, plain + 1, 4);
    return true;
}

bool EncryptedSettings::SetInt(std::string_view key, int value) {
    unsigned char bytes[4];
    PutBytes(static_cast<uint32_t>(value), bytes);
    return Seal(key, 'i', bytes);
}

int EncryptedSettings::GetInt(std::string_view key, int defaultValue) const {
    unsigned char bytes[4];
    if (!Open(key, 'i', bytes)) return defaultValue;
    return static_cast<int>(GetBytes(bytes));
}

bool EncryptedSettings::SetFloat(std::string_view key, float value) {
    uint32_t bits;
    // Copies the bits unchanged, so the float comes back exactly, with no rounding through text.
    std::memcpy(&bits, &value, 4);
    unsigned char bytes[4];
    PutBytes(bits, bytes);
    return Seal(key, 'f', bytes);
}

float EncryptedSettings::GetFloat(std::string_view key, float defaultValue) const {
    unsigned char bytes[4];
    if (!Open(key, 'f', bytes)) return defaultValue;
    uint32_t bits = GetBytes(bytes);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

bool EncryptedSettings::SetBool(std::string_view key, bool value) { return store_.SetInt(key, value ? 1 : 0); }

bool EncryptedSettings::GetBool(std::string_view key, bool defaultValue) const {
    if (!store_.HasKey(key)) return defaultValue;
    // The default is passed as 1 or 0 because the store holds ints; any stored value but 0 reads
    // as true.
    return store_.GetInt(key, defaultValue ? 1 : 0) != 0;
}

bool EncryptedSettings::SetDateTime(std::string_view key, const DateTime& value) {
    // A local date is stored with its offset, so read back in another zone it is the same instant
    // on that zone's clock.
    return store_.SetString(key, value.ToRoundTripString());
}

DateTime EncryptedSettings::GetDateTime(std::string_view key, const DateTime& defaultValue) const {
    std::string text = store_.GetString(key);
    // Empty text gives the default without logging; only text that fails to parse is reported
    // below.
    if (text.empty()) return defaultValue;
    if (auto value = DateTime::ParseRoundTrip(text)) return *value;
    Log::Error("encrypted settings: \"" + std::string(key) + "\" in " + store_.path() + " is not a date (\"" + text +
               "\"); using the default");
    return defaultValue;
}

}  // namespace ff
