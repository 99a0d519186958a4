#pragma once
/// The in-game menu, which is also the pause menu: tab pages (settings, equipment, awards,
/// achievements) and beside them resume, restart and to-title. Escape, the pad's Start and the
/// phone's back button close the topmost open panel first and, with none open, open this menu.
/// While it is open the game is paused; closing it sets the time scale back to exactly 1.
///
/// The component sits on the root of its own canvas, which stays active (it listens for the
/// key); `panel` is the menu's visibility. Its widgets are built at creation. The awards and
/// achievements pages host the templates "UI/Menu/AwardPage" and "UI/Menu/AchievementPage" when
/// they exist; without one, its tab stays hidden. Reached through `Instance`.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Button;
class Entity;
class MyHealth;

class MyMenu : public Component {
public:
    static inline Ref<MyMenu> Instance;
    /// The restart of a run asked for in the menu; set by the game to the revive component's
    /// restart. Unset: the menu asks itself and starts the run over the way a death does.
    static inline std::function<void()> Restart;
    /// A page to open on once the game scene starts (-1: none), for pictures and makers.
    static inline int openAtStart = -1;

    enum Page { kSettings = 0, kEquipment = 1, kAwards = 2, kAchievements = 3, kPageCount = 4 };
    static constexpr const char* kAwardPage = "UI/Menu/AwardPage";
    static constexpr const char* kAchievementPage = "UI/Menu/AchievementPage";
    static constexpr const char* kKeyBindingsPage = "UI/Menu/KeyBindingsPage";

    std::vector<Ref<Entity>> UIParts;
    std::vector<Ref<Button>> buttons;
    AudioClipRef clickSound, awardSound;
    Ref<MyHealth> playerHP;
    Ref<Entity> panel;

    /// Opens the menu (if it is not open) on `page`.
    void Open(int page = kSettings);
    void Close();
    bool IsOpen() const;
    int nowIndex() const { return nowIndex_; }

    void OnClickButtonIndex(int index);
    void OnToggleValueFixed(bool 固定);
    void PlayClickSound();
    void PlayAwardSound();
    /// The restart button: the hook, or a confirmation and a new run.
    void OnRestart();
    /// Leaves the run for the title screen.
    void ToTitle();
    /// Whether the tab of a page can be chosen now.
    bool TabShown(int index) const;

    /// Whether a hosted page's template is packaged.
    static bool HasTemplate(const Engine& engine, const std::string& path);
    /// Loads the start scene once this frame is over (the time scale back at 1 first).
    static void StartOver(Component& from, bool showTitle, const char* traceEvent);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    Entity* BuildSettings(Entity* content);
    Entity* BuildEquipment(Entity* content);
    Entity* BuildHosted(Entity* content, const char* name, const char* path);
    static void FillPage(Entity& hosted);
    void SetLanguage(const std::string& tag);
    void ShowLanguageChoice();
    MyHealth* Player();

    int nowIndex_ = -1;
    std::vector<Ref<Button>> languageButtons_;
    Ref<Entity> keyBindings_;
};

}  // namespace ff
