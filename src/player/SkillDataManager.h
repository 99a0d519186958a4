#pragma once
/// The talents of the game scene: the talent table (read from the packaged copy at creation) and
/// the levels bought, which outlive every run in the save file "SkillSaveData". Reached through
/// `SkillDataManager::Instance`; `MyCharacterSkillData` reads the levels from it afresh each time.
///
/// A purchase touches two stores, the coins ("nioc") and the levels, and must never leave one
/// without the other, whatever moment the process dies at. So the levels are written first,
/// together with the purchase still open (coins before and after); then the coins; then the
/// levels again with the purchase closed. A file that comes back with an open purchase is settled
/// at creation: coins still at their old value are paid now, coins already paid just close it.
///
/// Bad input is logged once, naming the file or row: stored levels below 0 or above the row's
/// maximum are brought into range (and saved so), a damaged file is set aside by the save manager
/// (its last good copy is used, else a new empty list), and a price that does not parse makes
/// that level unbuyable rather than free.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SkillData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "player/SkillSaveData.h"

namespace ff {

class SkillDataManager : public Component {
public:
    static constexpr const char* kSaveFile = "SkillSaveData";

    static inline Ref<SkillDataManager> Instance;

    /// The talent table, in table order.
    std::vector<SkillData> skillDatas;
    /// The stored levels, one record per talent index at most.
    std::vector<SkillSaveData> skillSaveDatas;

    enum class Purchase {
        Bought,
        NoSuchTalent,    // no table row for the index
        AtMaximum,       // the stored level is the row's maximum
        Locked,          // the talent it builds on has no level yet
        NoPrice,         // the row's price of the next level does not parse
        NotEnoughCoins,
        AlreadyThisFrame,  // a second press in the frame of a purchase (double click, two fingers)
        NotSaved,        // the levels could not be written; nothing changed
    };

    void Awake() override;

    /// The first row with this index, or null.
    const SkillData* GetSkillData(int index) const;
    /// The stored record of a talent; a record with level 0 is added (and the list saved) when
    /// the talent has none. The reference holds until the next record is added.
    SkillSaveData& GetSkillSaveData(int index);
    /// Writes the whole list; false (logged by the save manager) when it could not.
    bool SaveSkillGameData();

    /// The stored level of a talent (made 0 if it had no record yet).
    int LevelOf(int index) { return GetSkillSaveData(index).skillLevel; }
    /// True while the talent this row builds on has no level.
    bool IsLocked(const SkillData& row);
    /// The price of going from `level` to `level + 1`; nothing when the row holds no usable
    /// number there (each such row is logged once, at creation).
    std::optional<int> Price(const SkillData& row, int level);
    /// Buys the next level of talent `index` with coins: both stores written so that a crash at
    /// any point leaves the old state or the new one. Anything but `Bought` changes nothing.
    Purchase UpgradeLevel(int index);

    /// The integer at `position` of a price text ("50-80-120"): decimal, separated by "-";
    /// nothing when that position is missing or not a plain non-negative number.
    static std::optional<int> ParsePrice(std::string_view consumeCoin, int position);

    /// Crash tests stop the process here: called after each write of a purchase, with 1 (levels
    /// and the open purchase written), 2 (coins written) and 3 (purchase closed).
    static inline std::function<void(int step)> purchaseStepDone;

private:
    struct OpenPurchase {
        int talent = 0;
        int coinsBefore = 0;
        int coinsAfter = 0;
    };

    void Load();
    void BringLevelsIntoRange();
    void SettleOpenPurchase();
    bool Write();

    std::optional<OpenPurchase> open_;
    long lastPurchaseFrame_ = -1;
};

}  // namespace ff
