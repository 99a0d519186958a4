/*
 * Describes the speech, sleep and outline components to the component registry, giving each type,
 * enum value and field a text name. The fields listed are settings and references; values the
 * components work out while running are left out.
 */
#include "enemies/EnemiesComponents.h"

#include "combat/MyHealth.h"
#include "enemies/EnemyOutline.h"
#include "enemies/EnemyState.h"
#include "enemies/MyCharacterDialog.h"
#include "enemies/MyDialog.h"
#include "platform/render/RenderCodecs.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

void RegisterSpeechComponents(ComponentRegistry& registry) {
    using Type = MyCharacterDialog::DialogType;
    // Each name is paired with the enumerator itself, not a number, so renumbering the enum needs
    // no change here.
    registry.Enum<Type>("MyCharacterDialog.DialogType")
        .Value("None", Type::None)
        .Value("BeforeAttack", Type::BeforeAttack)
        .Value("Attack", Type::Attack)
        .Value("Hurt", Type::Hurt)
        .Value("HardHurt", Type::HardHurt)
        .Value("Die", Type::Die)
        .Value("KillPlayer", Type::KillPlayer);
    registry.Enum<EnemyState::EnemyStates>("EnemyState.EnemyStates")
        .Value("Visible", EnemyState::EnemyStates::Visible)
        .Value("Invisible", EnemyState::EnemyStates::Invisible)
        .Value("Death", EnemyState::EnemyStates::Death);

    // The quoted names are separate from the member pointers: renaming a member stops this
    // compiling, while changing a string alters the name the registry knows.
    registry.Add<MyDialog>("MyDialog")
        .Field("DialogBg", &MyDialog::DialogBg)
        .Field("expressionImage", &MyDialog::expressionImage)
        .Field("contentText", &MyDialog::contentText)
        .Field("expressions", &MyDialog::expressions)
        .Field("dialogShowTime", &MyDialog::dialogShowTime);
    // The line lists are not registered because Awake fills them from the table record.
    registry.Add<MyCharacterDialog>("MyCharacterDialog")
        .Field("dialogCanvasBlueprint", &MyCharacterDialog::dialogCanvasBlueprint)
        .Field("myDialog", &MyCharacterDialog::myDialog);
    // `behaviours` and `player` are absent because the component finds them itself, from
    // `behavioursToDisable` and by tag.
    registry.Add<EnemyState>("EnemyState")
        .Field("sortingGroup", &EnemyState::sortingGroup)
        .Field("behavioursToDisable", &EnemyState::behavioursToDisable)
        .Field("goToDeactive", &EnemyState::goToDeactive)
        .Field("myHealth", &EnemyState::myHealth)
        .Field("farDistance", &EnemyState::farDistance);
    registry.Add<EnemyOutline>("EnemyOutline").Field("spriteRenderer", &EnemyOutline::spriteRenderer);
}

}  // namespace ff
