/*
 * Holds the award list in memory and writes the whole of it to the save file after a change. Awake
 * loads the list and any payment left open; Start then finishes that payment. A claim passes
 * through the same open-payment record, which SaveAwards writes beside the list for as long as it
 * is set, so the file tells at any moment whether the coin stores may still lag behind the list.
 */
#include "achievements/AwardDataManager.h"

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

}  // namespace

// Covers the awards only; SaveAwards adds the open payment, which is not part of MyAwardList.
Json AwardDataManager::ToJson(const MyAwardList& list) {
    Json awards = Json::array();
    for (const MyAward& a : list.myAwards)
        awards.push_back({{"description", a.description}, {"canGet", a.canGet}, {"award", a.award}, {"index", a.index}});
    return Json{{"myAwards", std::move(awards)}};
}

void AwardDataManager::Awake() {
    Instance = this;
    Load();
}

// Settling can raise the lifetime total and so unlock coin achievements, whose awards are
// appended; by now Awake has set Instance and loaded the list.
void AwardDataManager::Start() { SettleOpenPayment(); }

void AwardDataManager::Load() {
    auto& saves = engine().Service<SaveLoadManager>();
    // Only the outer shape decides whether the file is accepted. Single entries are judged below,
    // so one bad entry does not cost the player the whole list.
    std::optional<Json> file = saves.Load(kSaveFile, [](const Json& j, std::string& why) {
        auto it = j.is_object() ? j.find("myAwards") : j.end();
        if (it == j.end() || !it->is_array()) {
            why = "it holds no award list (\"myAwards\")";
            return false;
        }
        return true;
    });
    myAwardList = {};
    open_.reset();
    if (!file) {
        Log::Print("新建Drawa");
        SaveAwards();
        return;
    }
    const std::string path = saves.FilePath(kSaveFile);
    const Json& awards = (*file)["myAwards"];
    for (size_t i = 0; i < awards.size(); ++i) {
        const Json& e = awards[i];
        MyAward a;
        // For an entry that is not an object, end() stands for "not found", which keeps find away
        // from arrays and plain values. The test below checks against end() before it reads a
        // type, so that order must stay.
        auto text = e.is_object() ? e.find("description") : e.end();
        auto canGet = e.is_object() ? e.find("canGet") : e.end();
        bool good = text != e.end() && text->is_string() && canGet != e.end() && canGet->is_boolean() &&
                    IntField(e, "award", a.award) && IntField(e, "index", a.index) && a.award >= 0;
        if (!good) {
            Log::Error(path + ": award " + std::to_string(i) + " is not an award (description, canGet, award, index); it is left out");
            continue;
        }
        a.description = text->get<std::string>();
        a.canGet = canGet->get<bool>();
        myAwardList.myAwards.push_back(std::move(a));
    }
    if (auto it = file->find("openPayment"); it != file->end() && it->is_object()) {
        OpenPayment p;
        if (IntField(*it, "index", p.index) && IntField(*it, "coinsBefore", p.coinsBefore) &&
            IntField(*it, "coinsAfter", p.coinsAfter) && IntField(*it, "totalBefore", p.totalBefore) &&
            IntField(*it, "totalAfter", p.totalAfter))
            open_ = p;
        else
            Log::Error(path + ": the open payment is damaged; it is dropped");
    }
}

bool AwardDataManager::SaveAwards() {
    Json j = ToJson(myAwardList);
    // The key is written only while a payment is open; its absence is what tells Load that nothing
    // has to be settled.
    if (open_)
        j["openPayment"] = {{"index", open_->index},
                            {"coinsBefore", open_->coinsBefore},
                            {"coinsAfter", open_->coinsAfter},
                            {"totalBefore", open_->totalBefore},
                            {"totalAfter", open_->totalAfter}};
    return engine().Service<SaveLoadManager>().Save(j, kSaveFile);
}

void AwardDataManager::SettleOpenPayment() {
    if (!open_) return;
    // Worked on as a copy, since open_ is reset below while the index is still needed for the log.
    const OpenPayment p = *open_;
    // Each store is judged by itself, because the process may have stopped between the two writes.
    // With coins 100 to 150 and total 400 to 450, a stop after the coins finds 150, which is left
    // alone, and 400, which becomes 450.
    if (PlayerDataUtility::Coin() == p.coinsBefore) PlayerDataUtility::Coin(p.coinsAfter);
    if (PlayerDataUtility::总获得金币() == p.totalBefore) PlayerDataUtility::总获得金币(p.totalAfter);
    // Looked up only after the total is written, because that write may append awards and move the
    // list's elements.
    if (MyAward* a = Find(p.index)) a->canGet = false;
    // Closed last: if the process stops before this save, the next start compares the stores again
    // and finds them already at their new values.
    open_.reset();
    SaveAwards();
    Log::Print("award " + std::to_string(p.index) + ": the payment cut short last time is settled");
}

// The pointer holds only until the next append, which may move the vector's elements. Null when no
// award has this index.
MyAward* AwardDataManager::Find(int index) {
    for (MyAward& a : myAwardList.myAwards)
        if (a.index == index) return &a;
    return nullptr;
}

void AwardDataManager::AddNewAward(const std::string& description, bool canGet, int award) {
    MyAward a;
    a.description = description;
    a.canGet = canGet;
    a.award = award;
    a.index = int(myAwardList.myAwards.size());
    engine().trace().Write("award_added", {{"index", a.index}, {"coins", award}, {"waiting", canGet}});
    myAwardList.myAwards.push_back(std::move(a));
    SaveAwards();
}

// After a claim the flag is already false, so this saves once more and hands back a copy in its
// claimed state.
std::optional<MyAward> AwardDataManager::GotAward(int index) {
    MyAward* a = Find(index);
    if (!a) return std::nullopt;
    a->canGet = false;
    SaveAwards();
    return *a;
}

int AwardDataManager::WaitToGet() const {
    int n = 0;
    for (const MyAward& a : myAwardList.myAwards) n += a.canGet ? 1 : 0;
    return n;
}

void AwardDataManager::TestData() {
    for (const char* text : {"第一次进入游戏", "连续第二天进入游戏", "打败第一关BOSS", "拾取50次武器", "在一分钟内使用两种武器攻击",
                             "在一分钟内使用三种武器攻击", "打败第二关BOSS"})
        AddNewAward(text, true, 50);
}

bool AwardDataManager::Claim(int index, int coins, bool doubled) {
    // Checked before settling, so a refused request writes nothing.
    if (MyAward* a = Find(index); !a || !a->canGet || coins < 0) return false;
    // Earlier payments that were cut short come first, so the "before" values below are true.
    SettleOpenPayment();
    MyAward* a = Find(index);  // settling may have appended awards
    // Asked again because the payment just settled may have been for this very award.
    if (!a || !a->canGet) return false;
    OpenPayment p;
    p.index = index;
    p.coinsBefore = PlayerDataUtility::Coin();
    p.coinsAfter = p.coinsBefore + coins;
    p.totalBefore = PlayerDataUtility::总获得金币();
    p.totalAfter = p.totalBefore + coins;
    a->canGet = false;
    open_ = p;
    // Nothing has been paid yet, so a failed save only has to take back the flag and the record,
    // and the award can be claimed again. No append has happened since the lookup, so the pointer
    // still holds.
    if (!SaveAwards()) {
        a->canGet = true;
        open_.reset();
        return false;
    }
    if (claimStepDone) claimStepDone(1);
    // The stores receive the same totals that the saved record names, which is what lets a later
    // start recognise a paid store. From the lifetime total's write on, the award pointer must not
    // be used.
    PlayerDataUtility::Coin(p.coinsAfter);
    if (claimStepDone) claimStepDone(2);
    // May unlock coin achievements, whose awards are appended and saved with the payment still open.
    PlayerDataUtility::总获得金币(p.totalAfter);
    if (claimStepDone) claimStepDone(3);
    open_.reset();
    SaveAwards();
    if (claimStepDone) claimStepDone(4);
    engine().trace().Write("award", {{"index", index}, {"coins", coins}, {"double", doubled}});
    return true;
}

}  // namespace ff
