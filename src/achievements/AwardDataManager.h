#pragma once
/// The awards of the player (claimable and claimed), kept in the save file "Drawa" and saved after
/// every change. Reached through `Instance`.
///
/// A claim touches three stores: the award list, the coins ("nioc") and the lifetime coin total.
/// So it writes the list first, with the award marked claimed and the payment still open (both
/// stores' values before and after); then the coins; then the total; then the list again with
/// the payment closed. A list that comes back with an open payment is settled at start: a store
/// still at its old value is paid now, one already paid is left alone. Whatever moment the
/// process dies at, an award is paid once or not at all, never twice.
///
/// A damaged file is set aside by the save manager (its last good copy is used, else a new empty
/// list), logged with its name; an award entry that is not one is dropped, logged once.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "achievements/MyAward.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class AwardDataManager : public Component {
public:
    static constexpr const char* kSaveFile = "Drawa";

    static inline Ref<AwardDataManager> Instance;

    MyAwardList myAwardList;

    void Awake() override;
    void Start() override;

    /// Appends an award (its index: the number before it) and saves.
    void AddNewAward(const std::string& description, bool canGet, int award);
    /// Marks the award with this index claimed and saves; nothing (and no change) for an index
    /// no award holds.
    std::optional<MyAward> GotAward(int index);
    /// Awards still claimable.
    int WaitToGet() const;
    bool SaveAwards();
    /// Seven sample awards of 50 coins (a development aid).
    void TestData();

    /// Pays `coins` for the claimable award `index` (the coins and the lifetime total) and marks it
    /// claimed, as one step that a crash cannot split; false, paying nothing, when there is no
    /// such award or it was claimed before. `doubled`: told to the trace.
    bool Claim(int index, int coins, bool doubled = false);

    /// Crash tests stop the process here: called after each write of a claim, with 1 (list with
    /// the open payment), 2 (coins), 3 (lifetime total) and 4 (payment closed).
    static inline std::function<void(int step)> claimStepDone;

    static nlohmann::ordered_json ToJson(const MyAwardList& list);

private:
    struct OpenPayment {
        int index = 0;
        int coinsBefore = 0, coinsAfter = 0;
        int totalBefore = 0, totalAfter = 0;
    };
    void Load();
    void SettleOpenPayment();
    MyAward* Find(int index);

    std::optional<OpenPayment> open_;
};

}  // namespace ff
