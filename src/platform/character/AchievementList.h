#pragma once
/// The achievement list of the game and which of its achievements the player has unlocked.
///
/// The list is content ("Achievements/Achievements" in the assets); a good list is kept as a copy
/// in the data folder, so a damaged or missing list (logged once, naming the file and what is
/// wrong) falls back to the last good one instead of leaving the player without achievements.
/// Unlocked states live in the save file "Achievements" (atomic writes with a last good copy);
/// identifiers the list no longer holds stay stored, so a shorter list loses nobody's unlocks.
///
/// An engine-wide service: it outlives scene loads, so unlocks hold across runs of a process, and
/// a new process reads them back from the save file.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/character/Achievement.h"
#include "platform/core/Engine.h"

namespace ff {

class AchievementList : public EngineService {
public:
    static constexpr const char* kResource = "Achievements/Achievements";
    static constexpr const char* kStateFile = "Achievements";
    static constexpr const char* kCopyFile = "AchievementList";

    explicit AchievementList(Engine& engine);

    /// Every achievement, in list order.
    const std::vector<Achievement>& All();
    /// The achievement with this identifier, or null.
    const Achievement* Find(std::string_view id);
    /// Unlocks, saves, tells the event bus and the trace ("achievement"); false when there is no
    /// such achievement or it was unlocked before.
    bool Unlock(std::string_view id);
    /// Reads the list and the states again (tests, and makers editing the list).
    void Reload();

    /// The achievements of a list file's JSON; nothing (with `why` naming the entry and the fault)
    /// when the file is not a usable list.
    static std::optional<std::vector<Achievement>> Parse(const nlohmann::ordered_json& file, std::string& why);
    static nlohmann::ordered_json ToJson(const std::vector<Achievement>& list);

private:
    void EnsureLoaded();
    void LoadList();
    void LoadStates();
    bool SaveStates();

    Engine& engine_;
    bool loaded_ = false;
    std::vector<Achievement> list_;
    std::set<std::string, std::less<>> unlocked_;
};

}  // namespace ff
