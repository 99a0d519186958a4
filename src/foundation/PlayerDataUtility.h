#pragma once
/// Everything that outlives a run, behind named class-wide properties: coins, lifetime counters,
/// settings, one-time hints and the time of the last talent-tree advertisement. Each property
/// hides its store and encoding (plain settings, enciphered settings, or a save file); every
/// setter writes through at once. It also holds the difficulty of the run in progress and derives
/// the interface language from the device language at every read.
///
/// Never instantiated. `Bind(engine)` points it at the engine's stores (the app does so at start,
/// tests for each engine they make); the binding ends by itself when that engine goes. Unbound,
/// reads give the defaults and writes are dropped, both logged once.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/GameDifficulty.h"
#include "platform/persistence/DateTime.h"

namespace ff {

class Engine;
class SettingsStore;
class EncryptedSettings;
class SaveLoadManager;

class PlayerDataUtility {
public:
    enum class 语言 { 简体 = 0, 繁体 = 1, 英文 = 2 };

    /// The offset mixed into the stored coin text; reading and writing must agree on it.
    static constexpr int kCoinOffset = 73019;
    /// The save file of the coins.
    static constexpr const char* kCoinFile = "nioc";

    PlayerDataUtility() = delete;

    static void Bind(Engine& engine);
    static void Unbind();
    static bool IsBound() { return engine_ != nullptr; }

    /// Difficulty of the run in progress; not stored. `简单` when the process starts.
    static inline 游戏难度 当前游戏难度 = 游戏难度::简单;

    static float 视野大小();
    static void 视野大小(float value);
    static int 游戏开启次数();
    static void 游戏开启次数(int value);
    static float 音量();
    static void 音量(float value);
    static float 音效();
    static void 音效(float value);
    static bool 是否固定摇杆();
    static void 是否固定摇杆(bool value);
    /// The on-screen joystick and buttons are shown from the start, not only once a finger
    /// touched the screen (the setting "TouchControls"; absent = off).
    static bool TouchControls();
    static void TouchControls(bool value);
    static float AimDistance();
    static void AimDistance(float value);
    static int Coin();
    static void Coin(int value);
    static int 总获得金币();
    /// Runs the coin-total check with the new total, then stores it.
    static void 总获得金币(int value);
    static int 死亡次数();
    static void 死亡次数(int value);
    static int 杀怪数量();
    static void 杀怪数量(int value);
    static float 游戏总时间();
    static void 游戏总时间(float value);
    static bool 当前地狱模式() { return 当前游戏难度 == 游戏难度::困难; }
    static bool 提示疾风靴();
    static void 提示疾风靴(bool value);
    static bool 提示圣光盾();
    static void 提示圣光盾(bool value);
    static bool 提示时间项链();
    static void 提示时间项链(bool value);
    static DateTime 上次显示天赋树广告时间();
    static void 上次显示天赋树广告时间(const DateTime& value);

    /// From the device language of the bound engine; English when unbound.
    static 语言 当前语言();
    /// Traditional Chinese for zh-TW, zh-HK, zh-MO and zh-Hant; simplified for any other Chinese
    /// (zh, zh-CN, zh-SG, zh-Hans); English for every other language.
    static 语言 LanguageOf(std::string_view tag);

    /// The coin-total achievement check, given each new `总获得金币` before it is stored. The
    /// achievements set it; it should reach them through their `Instance`, not keep a pointer.
    static void SetCoinTotalCheck(std::function<void(int newTotal)> check);

private:
    class Binding;
    static std::string DealString(std::string_view origin);
    static std::string EncodeCoin(int value);
    /// False when `text` is not a stored coin text.
    static bool DecodeCoin(std::string_view text, int& value);
    static bool Bound(const char* what);
    /// A stored volume kept to 0..1; one message per key when it was not.
    static float StoredVolume(const char* key, bool& warned);
    static inline bool musicVolumeWarned_ = false;
    static inline bool soundVolumeWarned_ = false;

    static inline float _aimDistance = 0.f;
    static inline std::string CoinString;
    // CoinString decoded; read every frame by the purse on screen. Dropped whenever CoinString changes.
    static inline std::optional<int> coinValue_;
    // "TouchControls" as read when the settings store had run `touchControlsAt_` statements; read
    // every frame until the controls show. Any write or delete to the store runs one.
    static constexpr size_t kNoStatements = size_t(-1);
    static inline bool touchControls_ = false;
    static inline size_t touchControlsAt_ = kNoStatements;
    // The two counters the achievement tracker shows every frame: read once, written through.
    static inline std::optional<int> killsCache_;
    static inline std::optional<float> playTimeCache_;

    static inline Engine* engine_ = nullptr;
    static inline SettingsStore* settings_ = nullptr;
    static inline EncryptedSettings* encrypted_ = nullptr;
    static inline SaveLoadManager* saves_ = nullptr;
    static inline std::function<void(int)> coinTotalCheck_;
    static inline bool unboundLogged_ = false;
};

}  // namespace ff
