/*
 * Runs a barrage as a routine that picks a comment by weight, hands it to the overlay and waits
 * out a pause until the row's last phase ends. SetRows parses the table into barrages_, Shoot
 * checks the request and starts the routine, and ShootStop ends it early. running_ holds the
 * routine's id and is cleared on both ways out, so a barrage that ended by itself is not reported
 * as stopped later.
 */
#include "bulletscreen/BulletScreenDataManager.h"

#include "bulletscreen/BulletScreenManager.h"
#include "bulletscreen/BulletScreenSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace ff {

std::string_view BulletScreenDataManager::KindName(int index) {
    switch (index) {
        case 0: return "boss_killed";
        case 1: return "player_killed";
        case 2: return "final_boss_killed";
        case 3: return "room_cleared";
        default: return "row";
    }
}

void BulletScreenDataManager::Awake() {
    Instance = this;
    SetRows(BulletScreenDataList::Read(engine()),
            engine().resources().FilePath(BulletScreenDataList::ResourcePath(), ".json"));
}

void BulletScreenDataManager::SetRows(std::vector<BulletScreenData> rows, const std::string& file) {
    // Must come first: a running ShootIE holds a reference into barrages_, which is cleared below.
    ShootStop();
    bulletScreenDatas = std::move(rows);
    barrages_.clear();
    size_t most = 0;
    for (size_t i = 0; i < bulletScreenDatas.size(); ++i) {
        // Unplayable rows are kept too, so that a barrage has the same index as its row.
        barrages_.push_back(Barrage::Parse(bulletScreenDatas[i], file, i));
        most = std::max(most, barrages_.back().entries.size());
    }
    weights_.reserve(most);
}

// The id alone is not enough: a routine ended from outside doesn't reach the line that clears
// running_, so the scheduler is asked as well.
bool BulletScreenDataManager::Playing() const { return running_ != 0 && scene()->routines().IsRunning(running_); }

void BulletScreenDataManager::ShootStop() {
    if (running_ && scene()) StopRoutine(running_);
    if (running_) engine().trace().Write("barrage_end", {{"kind", KindName(playing_)}, {"index", playing_},
                                                         {"sent", sent_}, {"stopped", true}});
    running_ = 0;
}

void BulletScreenDataManager::Shoot(int index) {
    if (index < 0 || size_t(index) >= barrages_.size()) return;
    const Barrage& b = barrages_[size_t(index)];
    if (!b.playable()) return;
    if (!BulletScreenSettings::Enabled(engine())) {
        engine().trace().Write("barrage_skipped", {{"kind", KindName(index)}, {"index", index}, {"reason", "off"}});
        return;
    }
    if (Playing()) ShootStop();
    // Also drops the id of a routine that is no longer running, for which ShootStop was not
    // called.
    running_ = 0;
    const float density = BulletScreenSettings::Density(engine());
    engine().trace().Write("barrage", {{"kind", KindName(index)},
                                       {"index", index},
                                       {"comments", b.entries.size()},
                                       {"density", density}});
    playing_ = index;
    if (BulletScreenManager* overlay = BulletScreenManager::Instance.get()) overlay->RefreshLanguage();
    running_ = StartRoutine(ShootIE(index, density));
}

// Walks the weights until the drawn number is used up: with weights 2, 3 and 5 and a draw of 4,
// the first leaves 2 and the second brings it to -1, so the second comment is taken. weights_ must
// hold the draws for this same barrage, in the order of its entries.
std::string_view BulletScreenDataManager::Pick(const Barrage& b) {
    float total = 0.f;
    for (float w : weights_) total += w;
    float r = random_.Range(0.f, total);
    for (size_t i = 0; i < b.entries.size(); ++i) {
        r -= weights_[i];
        if (r <= 0.f) return b.entries[i].text;
    }
    return {};
}

Routine BulletScreenDataManager::ShootIE(int index, float density) {
    const Barrage& b = barrages_[size_t(index)];
    weights_.clear();
    // Drawn once per start and kept to the end, so one barrage can favour other comments than the
    // next from the same row.
    for (const Barrage::Entry& e : b.entries) weights_.push_back(random_.Range(e.low, e.high));
    sent_ = 0;
    const double start = time().unscaledTime;
    // Tested before each comment, so a row whose third time is 0 sends nothing.
    while (time().unscaledTime - start < b.time3) {
        const std::string_view pick = Pick(b);
        if (BulletScreenManager* overlay = BulletScreenManager::Instance.get()) overlay->SimulateAdd(pick);
        ++sent_;
        // The pause counts real frame times and always lets the frame end, so time moves on
        // between comments even with an interval of 0. More density, shorter pauses.
        const float pause = b.IntervalAt(float(time().unscaledTime - start)) / density;
        // An interval of 1 at density 2 makes a pause of 0.5; with frames of 0.25 the wait takes
        // three, since a sum equal to the pause still waits.
        float waited = 0.f;
        do {
            co_await NextFrame{};
            waited += time().unscaledDeltaTime;
        } while (waited <= pause);
    }
    engine().trace().Write("barrage_end", {{"kind", KindName(index)}, {"index", index}, {"sent", sent_},
                                           {"stopped", false}});
    running_ = 0;
}

}  // namespace ff
