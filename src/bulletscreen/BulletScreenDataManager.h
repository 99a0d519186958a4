#pragma once
/// Plays the scripted comment barrages that game events ask for: a boss killed (row 0), the
/// player killed (row 1), the final boss killed (row 2), the seventh room cleared (row 3). Each
/// barrage is a row of the barrage table, addressed by its position; its comments are drawn by
/// weight and handed to the overlay at the row's pace (three phases of real time), scaled by the
/// player's density setting. One barrage plays at a time: a new request replaces a running one,
/// and `ShootStop` (a new room) ends it. With the bullet screen switched off nothing starts.
///
/// A component of the game scene, reached through `Instance`; reads the table at creation.
#include <string>
#include <string_view>
#include <vector>

#include "bulletscreen/Barrage.h"
#include "bulletscreen/BulletScreenRandom.h"
#include "foundation/BulletScreenData.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace ff {

class BulletScreenDataManager : public Component {
public:
    static inline Ref<BulletScreenDataManager> Instance;

    std::vector<BulletScreenData> bulletScreenDatas;
    /// Kept for the scene's editors; nothing reads it.
    float bulletsDuration = 0.f;

    /// The name the trace gives barrage `index`.
    static std::string_view KindName(int index);

    /// Plays row `index`; an index outside the table does nothing.
    void Shoot(int index);
    /// Ends a barrage in progress; nothing when none runs.
    void ShootStop();
    bool Playing() const;
    /// The row playing, or -1.
    int PlayingIndex() const { return Playing() ? playing_ : -1; }
    /// Comments handed to the overlay by the running (or last) barrage.
    int sentCount() const { return sent_; }

    /// Replaces the table (tests, tools); rows are checked as at creation, `file` names them.
    void SetRows(std::vector<BulletScreenData> rows, const std::string& file);
    const std::vector<Barrage>& barrages() const { return barrages_; }

    void Awake() override;

private:
    Routine ShootIE(int index, float density);
    std::string_view Pick(const Barrage& b);

    std::vector<Barrage> barrages_;
    std::vector<float> weights_;  // drawn per start; kept to spare allocations
    BulletScreenRandom random_{0x5EED0B5Cull};
    RoutineId running_ = 0;
    int playing_ = -1;
    int sent_ = 0;
};

}  // namespace ff
