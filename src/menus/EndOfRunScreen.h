#pragma once
/// The screen after a death or past the last floor, before the game starts over: the run's
/// heading, the floor reached, the time, the kills, the coins earned and the achievements
/// unlocked in this run, with "again" (a new run at once) and "to title". The game is paused while
/// it shows. Each shown result is stored as the last run's (the title shows it) and written to
/// the trace ("run_summary").
///
/// Built at creation on its own canvas; reached through `Instance`. It counts the enemies (AI
/// characters) that die in the scene itself, from the health events.
#include <functional>
#include <string>
#include <vector>

#include "interface/RunEnd.h"
#include "menus/MenuSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Button;
class Entity;
class Text;

class EndOfRunScreen : public Component {
public:
    static inline Ref<EndOfRunScreen> Instance;
    /// The ids of the achievements unlocked since the game scene started; set by the game.
    static inline std::function<std::vector<std::string>()> unlockedThisRun;

    Ref<Entity> panel;

    /// Shows the screen; `next` ends the run (settles, loads the start scene) from either button.
    void Show(RunEnd::Kind kind, const std::string& heading, std::function<void()> next);
    bool IsOpen() const;
    /// The result of the run so far.
    MenuSettings::RunResult Result(bool cleared) const;
    /// The texts of the achievements shown (translated names).
    const std::vector<std::string>& shownAchievements() const { return achievements_; }
    /// Presses "again" / "to title" as a player would; false when the screen is not shown.
    bool PressAgain();
    bool PressToTitle();
    /// The "again" button, where a finger would press it.
    Button* againButton() const { return again_.get(); }
    int kills() const { return kills_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    void Finish(bool again);

    Ref<Text> heading_, floor_, time_, kills_Text_, coins_, achievementsText_;
    Ref<Button> again_, toTitle_;
    std::function<void()> next_;
    std::vector<std::string> achievements_;
    int kills_ = 0;
    int coinsAtStart_ = 0;
    bool finishing_ = false;
};

}  // namespace ff
