#pragma once
/// What a character says, by situation: its lines come from the enemy-line table record whose
/// `EnemyID` is the character's name (cut before "(" with the spaces removed, so "Bat Boss(Clone)"
/// is "BatBoss"), and one is picked at random with a few rules against chatter: a line of the
/// same situation is not repeated while one still shows, a hurt line differs from the last line
/// said, a badly-hurt line never cuts a hurt line short, and the gloat after a kill always speaks.
/// The bubble is the `MyDialog` on the entity or its children, or a clone of
/// `dialogCanvasBlueprint` made under the entity when it has none.
#include <string>
#include <vector>

#include "foundation/EnemyDialogData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class MyDialog;

class MyCharacterDialog : public Component {
public:
    enum class DialogType { None = 0, BeforeAttack = 1, Attack = 2, Hurt = 3, HardHurt = 4, Die = 5, KillPlayer = 6 };

    /// Seconds a line of a situation stays up.
    static constexpr float kLineSeconds = 2.f;
    static constexpr float kLastWordSeconds = 3.f;

    TemplateRef dialogCanvasBlueprint;
    std::vector<std::string> beforeAttackDialogs, attackDialogs, hurtDialogs, hardHurtDialogs, dieDialogs,
        killPlayerDialogs;
    EnemyDialogData enemyDialogData;
    DialogType currentType = DialogType::None;
    std::string currentDialogContent;
    std::vector<std::string> tmpDialogs;
    Ref<MyDialog> myDialog;

    /// The table identifier of an entity name: cut before the first "(", every space removed.
    static std::string IdentifierOf(std::string_view entityName);
    /// Lines of a table field: the pieces between "|".
    static std::vector<std::string> SplitLines(std::string_view field);
    /// No lines, or one empty line.
    static bool IsEmpty(const std::vector<std::string>& lines);

    /// Says a line of `dialogType` if the rules allow.
    void ShowDialog(DialogType dialogType);
    /// Shows free text for `showTime` seconds; nothing for an empty text.
    void ShowDialog(const std::string& content, float showTime);

    void Awake() override;

private:
    /// Whether the last line was of `type` and still shows.
    bool Busy(DialogType type) const;
    /// Picks from `candidates`, shows it and records the situation.
    void Say(const std::vector<std::string>& candidates, DialogType type, float seconds);
    /// Says a hurt-kind line, avoiding the last line said when there is a choice.
    void SayDifferent(const std::vector<std::string>& lines, DialogType type);
};

}  // namespace ff
