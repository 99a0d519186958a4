#pragma once
/// The title screen over the game scene once it has loaded: start, settings, achievements, the
/// controls, quit (desktop), and the result of the last run. Until start is pressed the player's
/// controls do nothing and the hidden interface elements stay hidden; `点击()` (start) shows them
/// with the joystick at alpha 0.55 and the equipment buttons at 0.7 and hides the title.
/// The world behind it runs on: the player stands in the spawn room, where nothing happens.
///
/// Built at creation on its own canvas; reached through `Instance`. A run started over from the
/// menu or the end-of-run screen's "again" skips it once (`skipNext`).
#include <vector>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Button;
class CanvasGroup;
class Entity;
class Text;

class 主菜单 : public Component {
public:
    static inline Ref<主菜单> Instance;
    /// The next game scene starts without the title (set by "again" and the menu's restart).
    static inline bool skipNext = false;

    std::vector<Ref<Entity>> 隐藏UI元素;
    Ref<CanvasGroup> 摇杆;
    Ref<CanvasGroup> 装备按钮;
    Ref<Entity> panel;
    AudioClipRef clickSound;

    /// Start: the game's interface comes back and the title goes.
    void 点击();
    bool IsOpen() const;
    /// Presses the start button as a player would; false when the title is not shown.
    bool PressStart();
    /// The start button, where a finger would press it.
    Button* startButton() const { return start_.get(); }
    /// Scene seconds when the title went (0 when it never showed): the run's clock starts there.
    double startedAt() const { return startedAt_; }
    /// The last-run line as shown ("" when no run was stored).
    std::string LastRunText() const;
    /// The controls overlay over the title (its button); Escape or its close button closes it.
    void OpenControls() { ShowControls(true); }
    /// Writes the texts it builds itself again (the language changed).
    void RefreshTexts();

    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    void ShowControls(bool on);
    void SetPlayerInput(bool on);

    Ref<Button> start_;
    Ref<Entity> controls_;
    Ref<Text> lastRun_;
    double startedAt_ = 0;
};

}  // namespace ff
