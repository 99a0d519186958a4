/*
 * Reads and writes the lasting player values through stores borrowed from the bound engine, with
 * Bound as the gate that turns calls into defaults or dropped writes while there is none. Values
 * read often are kept in static copies, which Unbind invalidates so that nothing read from one
 * engine's stores is served for another's. Coins take a longer way: the number is encoded as text,
 * saved as a JSON string in a file of its own, and decoded again on reading.
 */
#include "foundation/PlayerDataUtility.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceLanguage.h"
#include "platform/persistence/EncryptedSettings.h"
#include "platform/persistence/SaveLoadManager.h"
#include "platform/persistence/SettingsStore.h"

namespace ff {

/// Lives among the engine's services and ends the binding when the engine goes, before the
/// stores it points at (services go in the reverse order of their making).
class PlayerDataUtility::Binding : public EngineService {
public:
    explicit Binding(Engine& engine) : engine_(engine) {}
    ~Binding() override {
        // Another engine may have been bound since; its binding must outlast the end of this one,
        // hence the comparison.
        if (PlayerDataUtility::engine_ == &engine_) PlayerDataUtility::Unbind();
    }

private:
    Engine& engine_;
};

void PlayerDataUtility::Bind(Engine& engine) {
    // Drops the copies read from the former stores, also when the same engine is bound again.
    Unbind();
    settings_ = &engine.Service<SettingsStore>();
    encrypted_ = &engine.Service<EncryptedSettings>();
    saves_ = &engine.Service<SaveLoadManager>();
    // Asked for after the three stores, so that a Binding made here is younger than they are and
    // is destroyed first.
    engine.Service<Binding>();
    // Bound tests this pointer alone, so it is set only once the three store pointers are valid.
    engine_ = &engine;
    unboundLogged_ = false;
    musicVolumeWarned_ = soundVolumeWarned_ = false;
}

void PlayerDataUtility::Unbind() {
    engine_ = nullptr;
    settings_ = nullptr;
    encrypted_ = nullptr;
    saves_ = nullptr;
    // The caches belong to the stores they were read from.
    _aimDistance = 0.f;
    // An empty text means "not loaded", so the next Coin() after a new Bind goes to the save file.
    CoinString.clear();
    coinValue_.reset();
    touchControlsAt_ = kNoStatements;
    killsCache_.reset();
    playTimeCache_.reset();
}

// Gate before a store pointer is used. The message names only the first property asked for; the
// flag then keeps it quiet until the next Bind.
bool PlayerDataUtility::Bound(const char* what) {
    if (engine_) return true;
    if (!unboundLogged_) {
        unboundLogged_ = true;
        Log::Error(std::string("PlayerDataUtility is not bound to an engine; ") + what +
                   " and every other player value read as defaults and are not saved");
    }
    return false;
}

// An empty function turns the check off.
void PlayerDataUtility::SetCoinTotalCheck(std::function<void(int)> check) { coinTotalCheck_ = std::move(check); }

// ---- plain settings ----

float PlayerDataUtility::视野大小() { return Bound("视野大小") ? settings_->GetFloat("View", 6.f) : 6.f; }
void PlayerDataUtility::视野大小(float value) {
    if (Bound("视野大小")) settings_->SetFloat("View", value);
}

int PlayerDataUtility::游戏开启次数() { return Bound("游戏开启次数") ? settings_->GetInt("GameRunTimes", 0) : 0; }
void PlayerDataUtility::游戏开启次数(int value) {
    if (Bound("游戏开启次数")) settings_->SetInt("GameRunTimes", value);
}

float PlayerDataUtility::StoredVolume(const char* key, bool& warned) {
    if (!Bound(key)) return 1.f;
    const float v = settings_->GetFloat(key, 1.f);
    // NaN fails both comparisons and so goes on to the correction below. There -0.5 becomes 0, 1.7
    // becomes 1 and NaN becomes 1.
    if (v >= 0.f && v <= 1.f) return v;
    // A volume out of range (a hand-edited or damaged store) plays at the nearest sound level.
    const float kept = std::isnan(v) ? 1.f : std::clamp(v, 0.f, 1.f);
    if (!warned) {
        warned = true;
        Log::Error(settings_->path() + ": the volume \"" + key + "\" is " + std::to_string(v) +
                   ", outside 0 to 1; " + std::to_string(kept) + " is used");
    }
    return kept;
}

float PlayerDataUtility::音量() { return StoredVolume("音量", musicVolumeWarned_); }
void PlayerDataUtility::音量(float value) {
    if (Bound("音量")) settings_->SetFloat("音量", value);
}

float PlayerDataUtility::音效() { return StoredVolume("音效", soundVolumeWarned_); }
void PlayerDataUtility::音效(float value) {
    if (Bound("音效")) settings_->SetFloat("音效", value);
}

// Only a stored 1 means on; any other number reads as off.
bool PlayerDataUtility::是否固定摇杆() { return Bound("是否固定摇杆") && settings_->GetInt("是否固定摇杆", 0) == 1; }
void PlayerDataUtility::是否固定摇杆(bool value) {
    if (Bound("是否固定摇杆")) settings_->SetInt("是否固定摇杆", value ? 1 : 0);
}

bool PlayerDataUtility::TouchControls() {
    if (!Bound("TouchControls")) return false;
    // The copy holds as long as the store has run no further statement. The setter therefore need
    // not touch it: its write moves the count, and the next read fetches the value again.
    if (touchControlsAt_ != settings_->statementsRun()) {
        touchControls_ = settings_->GetInt("TouchControls", 0) == 1;
        // Counted after the read, so that a statement run by the read itself does not make the
        // copy look stale.
        touchControlsAt_ = settings_->statementsRun();
    }
    return touchControls_;
}
void PlayerDataUtility::TouchControls(bool value) {
    if (Bound("TouchControls")) settings_->SetInt("TouchControls", value ? 1 : 0);
}

// ---- enciphered settings ----

float PlayerDataUtility::AimDistance() {
    // 0 stands for "not read yet", so a stored distance of 0 is fetched from the store at each
    // call. The copy can be tested before Bound because Unbind sets it to 0 and the setter leaves
    // it alone while unbound.
    if (_aimDistance != 0.f) return _aimDistance;
    if (!Bound("AimDistance")) return 10.f;
    _aimDistance = encrypted_->GetFloat("AimDistance", 10.f);
    return _aimDistance;
}
void PlayerDataUtility::AimDistance(float value) {
    if (!Bound("AimDistance")) return;
    _aimDistance = value;
    encrypted_->SetFloat("AimDistance", value);
}

int PlayerDataUtility::总获得金币() { return Bound("总获得金币") ? encrypted_->GetInt("总获得金币", 0) : 0; }
void PlayerDataUtility::总获得金币(int value) {
    // Runs even when unbound. A check that reads the property back still sees the former total, as
    // the new one is stored afterwards.
    if (coinTotalCheck_) coinTotalCheck_(value);
    if (Bound("总获得金币")) encrypted_->SetInt("总获得金币", value);
}

int PlayerDataUtility::死亡次数() { return Bound("死亡次数") ? encrypted_->GetInt("死亡次数", 0) : 0; }
void PlayerDataUtility::死亡次数(int value) {
    if (Bound("死亡次数")) encrypted_->SetInt("死亡次数", value);
}

int PlayerDataUtility::杀怪数量() {
    if (!Bound("杀怪数量")) return 0;
    // The optional tells "not read yet" from a count of 0, so a stored 0 is read only once.
    if (!killsCache_) killsCache_ = encrypted_->GetInt("杀怪数量", 0);
    return *killsCache_;
}
void PlayerDataUtility::杀怪数量(int value) {
    if (!Bound("杀怪数量")) return;
    encrypted_->SetInt("杀怪数量", value);
    killsCache_ = value;
}

float PlayerDataUtility::游戏总时间() {
    if (!Bound("游戏总时间")) return 0.f;
    if (!playTimeCache_) playTimeCache_ = encrypted_->GetFloat("游戏总时间", 0.f);
    return *playTimeCache_;
}
void PlayerDataUtility::游戏总时间(float value) {
    if (!Bound("游戏总时间")) return;
    encrypted_->SetFloat("游戏总时间", value);
    playTimeCache_ = value;
}

bool PlayerDataUtility::提示疾风靴() { return Bound("提示疾风靴") && encrypted_->GetBool("提示疾风靴", false); }
void PlayerDataUtility::提示疾风靴(bool value) {
    if (Bound("提示疾风靴")) encrypted_->SetBool("提示疾风靴", value);
}

bool PlayerDataUtility::提示圣光盾() { return Bound("提示圣光盾") && encrypted_->GetBool("提示圣光盾", false); }
void PlayerDataUtility::提示圣光盾(bool value) {
    if (Bound("提示圣光盾")) encrypted_->SetBool("提示圣光盾", value);
}

bool PlayerDataUtility::提示时间项链() { return Bound("提示时间项链") && encrypted_->GetBool("提示时间项链", false); }
void PlayerDataUtility::提示时间项链(bool value) {
    if (Bound("提示时间项链")) encrypted_->SetBool("提示时间项链", value);
}

DateTime PlayerDataUtility::上次显示天赋树广告时间() {
    // The earliest date stands for "never shown", both when unbound and when nothing is stored.
    if (!Bound("上次显示天赋树广告时间")) return DateTime::MinValue();
    return encrypted_->GetDateTime("上次显示天赋树广告时间", DateTime::MinValue());
}
void PlayerDataUtility::上次显示天赋树广告时间(const DateTime& value) {
    if (Bound("上次显示天赋树广告时间")) encrypted_->SetDateTime("上次显示天赋树广告时间", value);
}

// ---- coins ----

std::string PlayerDataUtility::DealString(std::string_view origin) {
    // The texts it turns are decimal digits and base64: one byte a character.
    return std::string(origin.rbegin(), origin.rend());
}

// Subtracts the offset, reverses the digits, encodes them as base64 and reverses that. For 100:
// 100 - 73019 = -72919, reversed "91927-", in base64 "OTE5Mjct", reversed "tcjM5ETO". DecodeCoin
// undoes these steps in the opposite order, so the two must change together, and a change makes
// existing coin files unreadable.
std::string PlayerDataUtility::EncodeCoin(int value) {
    // Wide arithmetic: v - K must not overflow for the lowest ints.
    std::string digits = DealString(std::to_string(int64_t(value) - kCoinOffset));
    // The length macro counts the terminating zero: 6 characters give 8 of base64 plus 1.
    std::string base64(sodium_base64_ENCODED_LEN(digits.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(base64.data(), base64.size(), reinterpret_cast<const unsigned char*>(digits.data()),
                      digits.size(), sodium_base64_VARIANT_ORIGINAL);
    base64.resize(base64.size() - 1);  // the terminating zero
    return DealString(base64);
}

// Writes `value` only on success; after a false return it is as the caller left it.
bool PlayerDataUtility::DecodeCoin(std::string_view text, int& value) {
    if (text.empty()) return false;
    std::string base64 = DealString(text);
    std::string bytes(base64.size(), '\0');
    size_t length = 0;
    // With no characters to ignore and no end pointer given, libsodium fails on text that is not
    // base64 to its last character.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), base64.data(), base64.size(),
                          nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return false;
    bytes.resize(length);
    std::string digits = DealString(bytes);
    int64_t stored = 0;
    const char* end = digits.data() + digits.size();
    auto [at, ec] = std::from_chars(digits.data(), end, stored);
    // The number must fill the whole text; "12x" parses as 12 but stops short of the end and is
    // refused.
    if (ec != std::errc() || at != end) return false;
    int64_t v = stored + kCoinOffset;
    // The sum is 64 bits wide, so a total beyond int is refused here and not cut down by the cast.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    value = int(v);
    return true;
}

// Answers from the decoded copy if there is one, else decodes CoinString, loading it from the save
// file first when it is empty. After a write the text is already in memory, so the next read
// decodes it without touching the file.
int PlayerDataUtility::Coin() {
    if (coinValue_ && !CoinString.empty()) return *coinValue_;
    if (CoinString.empty()) {
        if (!Bound("Coin")) return 0;
        // A file that holds no coin text counts as damaged: the save manager sets it aside and
        // falls back to the last good copy.
        auto loaded = saves_->Load(kCoinFile, [](const nlohmann::ordered_json& j, std::string& why) {
            int ignored;
            if (!j.is_string()) {
                why = std::string("expected a coin text, found ") + j.type_name();
                return false;
            }
            if (!DecodeCoin(j.get<std::string>(), ignored)) {
                why = "the coin text does not decode";
                return false;
            }
            return true;
        });
        // CoinString stays empty, so the next call tries the file again.
        if (!loaded) return 0;
        CoinString = loaded->get<std::string>();
        coinValue_.reset();
    }
    int value = 0;
    if (!DecodeCoin(CoinString, value)) {
        Log::Error("coin text \"" + CoinString + "\" does not decode; reading 0");
        // Emptied so that the next call loads the file and does not fail on the same text again.
        CoinString.clear();
        return 0;
    }
    coinValue_ = value;
    return value;
}

void PlayerDataUtility::Coin(int value) {
    if (!Bound("Coin")) return;
    CoinString = EncodeCoin(value);
    // The old number must go with the old text, or Coin() would keep returning it.
    coinValue_.reset();
    saves_->Save(nlohmann::ordered_json(CoinString), kCoinFile);
}

// ---- language ----

PlayerDataUtility::语言 PlayerDataUtility::LanguageOf(std::string_view tag) {
    switch (DeviceLanguage::ScriptOf(tag)) {
        case ChineseScript::Traditional: return 语言::繁体;
        case ChineseScript::Simplified: return 语言::简体;
        case ChineseScript::None: break;
    }
    return 语言::英文;
}

PlayerDataUtility::语言 PlayerDataUtility::当前语言() {
    // Tests the pointer and not Bound, so asking for the language while unbound logs nothing and
    // leaves the single message for a stored value.
    if (!engine_) return 语言::英文;
    return LanguageOf(engine_->Service<DeviceLanguage>().Tag());
}

}  // namespace ff
