/*
 * Keeps the talent levels in memory and in the save file, and sells new levels for coins. At
 * creation the table is read and checked, then the saved records are loaded, clamped against that
 * table, and an interrupted purchase is settled. Level queries go through `GetSkillSaveData`,
 * which adds and saves a missing record, so even asking for a level can write the file. `Write`
 * stores the levels and the open purchase together, which is what lets `UpgradeLevel` and
 * `SettleOpenPurchase` agree after a restart.
 */
#include "player/SkillDataManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "foundation/PlayerDataUtility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Trace.h"
#include "platform/persistence/SaveLoadManager.h"

namespace ff {

namespace {

using Json = nlohmann::ordered_json;

// Needed because `std::from_chars` skips no leading blanks, and a trailing one would fail the
// whole-token test in `ParsePrice`.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string RowName(const SkillData& row) {
    return "SkillData row index " + std::to_string(row.index) + " (" + row.skillName + ")";
}

}  // namespace

// Walks the tokens from the left, cutting one off per turn. For "50-80-120" and position 1, the
// first turn drops "50-" and the second reads 80; position 3 runs out of dashes and gives nothing.
std::optional<int> SkillDataManager::ParsePrice(std::string_view consumeCoin, int position) {
    if (position < 0) return std::nullopt;
    std::string_view rest = consumeCoin;
    for (int i = 0;; ++i) {
        const size_t dash = rest.find('-');
        const std::string_view token = Trim(rest.substr(0, dash));
        if (i == position) {
            int value = 0;
            const char* end = token.data() + token.size();
            auto [at, ec] = std::from_chars(token.data(), end, value);
            // The whole token must be a number: "80a" stops short of the end, and a value too
            // large for int sets an error code.
            if (token.empty() || ec != std::errc() || at != end || value < 0) return std::nullopt;
            return value;
        }
        if (dash == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(dash + 1);
    }
}

// The order matters: clamping needs the table's maximums, and settling needs the open purchase
// that `Load` brings in.
void SkillDataManager::Awake() {
    Instance = this;
    skillDatas = SkillDataList::Read(engine());
    // Faults of the table are told once, at creation, row by row.
    for (const SkillData& row : skillDatas) {
        std::string bad;
        // A row of maximum level 3 needs prices at positions 0, 1 and 2, one for each step up.
        for (int k = 0; k < row.level; ++k)
            if (!ParsePrice(row.consumeCoin, k)) bad += (bad.empty() ? "" : ", ") + std::to_string(k);
        if (!bad.empty())
            Log::Error(RowName(row) + ": consumeCoin \"" + row.consumeCoin + "\" has no usable price at position " +
                       bad + " of " + std::to_string(row.level) + "; those levels cannot be bought");
        if (row.unlockSkillIndex >= 0 && !GetSkillData(row.unlockSkillIndex))
            Log::Error(RowName(row) + ": unlockSkillIndex " + std::to_string(row.unlockSkillIndex) +
                       " is no talent of the table; it stays locked");
    }
    Load();
    BringLevelsIntoRange();
    SettleOpenPurchase();
}

// Accepts either a bare list of records or an object holding the list and perhaps an open
// purchase. Members change only after the file has passed as a whole.
void SkillDataManager::Load() {
    std::vector<SkillSaveData> records;
    std::optional<OpenPurchase> open;
    auto check = [&](const Json& j, std::string& why) {
        // Cleared on each call, so records gathered from a rejected copy cannot mix with those of
        // the next one tried.
        records.clear();
        open.reset();
        const Json* list = &j;
        if (j.is_object()) {
            auto it = j.find("skillSaveDatas");
            if (it == j.end() || !it->is_array()) {
                why = "expected a \"skillSaveDatas\" list";
                return false;
            }
            list = &*it;
            // A missing "purchase" is the normal case, since `Write` adds it only while one is
            // open.
            if (auto p = j.find("purchase"); p != j.end()) {
                OpenPurchase o;
                if (!p->is_object() || !IntField(*p, "talent", o.talent) || !IntField(*p, "coinsBefore", o.coinsBefore) ||
                    !IntField(*p, "coinsAfter", o.coinsAfter)) {
                    why = "the open purchase lacks its talent or coins";
                    return false;
                }
                open = o;
            }
        } else if (!j.is_array()) {
            why = std::string("expected a list of talent levels, found ") + j.type_name();
            return false;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& r = (*list)[i];
            SkillSaveData s;
            if (!r.is_object() || !IntField(r, "skillIndex", s.skillIndex) || !IntField(r, "skillLevel", s.skillLevel)) {
                why = "record " + std::to_string(i) + " has no whole-number skillIndex and skillLevel";
                return false;
            }
            records.push_back(s);
        }
        return true;
    };
    if (!engine().Service<SaveLoadManager>().Load(kSaveFile, check)) {
        Log::Print("新建SkillSaveData");
        skillSaveDatas.clear();
        open_.reset();
        Write();
        return;
    }
    skillSaveDatas = std::move(records);
    open_ = open;
}

// With a maximum of 5, a stored 7 becomes 5 and a stored -2 becomes 0. A record whose talent is
// not in the table keeps its level unless that is negative. The save at the end still carries any
// open purchase.
void SkillDataManager::BringLevelsIntoRange() {
    bool changed = false;
    const std::string file = engine().Service<SaveLoadManager>().FilePath(kSaveFile);
    for (SkillSaveData& s : skillSaveDatas) {
        const SkillData* row = GetSkillData(s.skillIndex);
        if (s.skillLevel < 0) {
            Log::Error(file + ": talent " + std::to_string(s.skillIndex) + " has level " + std::to_string(s.skillLevel) +
                       ", below zero; it counts as 0");
            s.skillLevel = 0;
            changed = true;
        } else if (row && s.skillLevel > std::max(row->level, 0)) {
            Log::Error(file + ": talent " + std::to_string(s.skillIndex) + " has level " + std::to_string(s.skillLevel) +
                       ", above its maximum " + std::to_string(row->level) + "; it counts as " +
                       std::to_string(std::max(row->level, 0)));
            s.skillLevel = std::max(row->level, 0);
            changed = true;
        }
    }
    if (changed) Write();
}

// The file that holds an open purchase already holds the raised level, so only coins are settled.
// For 200 coins and a price of 80: finding 200 sets 120, finding 120 just closes, and finding 150
// warns and leaves the coins alone.
void SkillDataManager::SettleOpenPurchase() {
    if (!open_) return;
    // Without the coin store there is nothing to settle against; the purchase stays open.
    if (!PlayerDataUtility::IsBound()) return;
    const OpenPurchase o = *open_;
    const std::string file = engine().Service<SaveLoadManager>().FilePath(kSaveFile);
    const int coins = PlayerDataUtility::Coin();
    if (coins == o.coinsBefore) {
        Log::Warning(file + ": the purchase of talent " + std::to_string(o.talent) +
                     " stopped before its coins were paid; paid now (" + std::to_string(o.coinsBefore) + " to " +
                     std::to_string(o.coinsAfter) + ")");
        PlayerDataUtility::Coin(o.coinsAfter);
    } else if (coins != o.coinsAfter) {
        Log::Warning(file + ": the open purchase of talent " + std::to_string(o.talent) + " expected " +
                     std::to_string(o.coinsBefore) + " or " + std::to_string(o.coinsAfter) + " coins, found " +
                     std::to_string(coins) + "; coins left as they are");
    }
    // Closed in all three cases, so a later start does not compare new coin amounts with this old
    // purchase.
    open_.reset();
    Write();
}

const SkillData* SkillDataManager::GetSkillData(int index) const {
    for (const SkillData& row : skillDatas)
        if (row.index == index) return &row;
    return nullptr;
}

SkillSaveData& SkillDataManager::GetSkillSaveData(int index) {
    for (SkillSaveData& s : skillSaveDatas)
        if (s.skillIndex == index) return s;
    skillSaveDatas.push_back({index, 0});
    SaveSkillGameData();
    return skillSaveDatas.back();
}

bool SkillDataManager::SaveSkillGameData() { return Write(); }

// Includes `open_` whenever it is set, so a save made for another reason does not lose the
// purchase.
bool SkillDataManager::Write() {
    Json records = Json::array();
    for (const SkillSaveData& s : skillSaveDatas) records.push_back({{"skillIndex", s.skillIndex}, {"skillLevel", s.skillLevel}});
    Json root = Json::object();
    root["skillSaveDatas"] = std::move(records);
    if (open_)
        root["purchase"] = {{"talent", open_->talent}, {"coinsBefore", open_->coinsBefore}, {"coinsAfter", open_->coinsAfter}};
    return engine().Service<SaveLoadManager>().Save(root, kSaveFile);
}

bool SkillDataManager::IsLocked(const SkillData& row) {
    if (row.unlockSkillIndex < 0) return false;
    // Tested before `LevelOf`, which would otherwise add a record for an index the table lacks.
    if (!GetSkillData(row.unlockSkillIndex)) return true;
    return LevelOf(row.unlockSkillIndex) <= 0;
}

std::optional<int> SkillDataManager::Price(const SkillData& row, int level) {
    // The last valid level is one below the maximum: with maximum 3, level 2 takes the third price
    // and level 3 has none.
    if (level < 0 || level >= row.level) return std::nullopt;
    return ParsePrice(row.consumeCoin, level);
}

SkillDataManager::Purchase SkillDataManager::UpgradeLevel(int index) {
    const SkillData* row = GetSkillData(index);
    if (!row) return Purchase::NoSuchTalent;
    const long frame = time().frameCount;
    // Compared with the frame of the last completed purchase; a refused press does not set it and
    // so blocks nothing.
    if (frame == lastPurchaseFrame_) return Purchase::AlreadyThisFrame;
    // Also makes sure the record exists before `open_` is set, so the lookup further down adds
    // nothing and triggers no early save.
    const int level = LevelOf(index);
    if (level >= row->level) return Purchase::AtMaximum;
    if (IsLocked(*row)) return Purchase::Locked;
    const std::optional<int> price = Price(*row, level);
    if (!price) return Purchase::NoPrice;
    const int coins = PlayerDataUtility::Coin();
    if (coins < *price) return Purchase::NotEnoughCoins;

    // Both amounts come from the single coin reading above, so the payment below and a later
    // settlement use the same numbers.
    open_ = OpenPurchase{index, coins, coins - *price};
    GetSkillSaveData(index).skillLevel = level + 1;
    if (!Write()) {
        // Memory goes back to the old level and no open purchase, before any coin has moved.
        GetSkillSaveData(index).skillLevel = level;
        open_.reset();
        return Purchase::NotSaved;
    }
    if (purchaseStepDone) purchaseStepDone(1);
    PlayerDataUtility::Coin(coins - *price);
    if (purchaseStepDone) purchaseStepDone(2);
    // Not written: the next start finds the coins paid and closes the purchase itself.
    open_.reset();
    Write();
    if (purchaseStepDone) purchaseStepDone(3);
    lastPurchaseFrame_ = frame;
    if (Trace& trace = engine().trace(); trace.IsOpen())
        trace.Write("purchase", {{"talent", index}, {"level", level + 1}, {"price", *price}, {"coins", coins - *price}});
    return Purchase::Bought;
}

}  // namespace ff
