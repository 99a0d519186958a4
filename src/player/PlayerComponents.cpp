#include "player/PlayerComponents.h"

#include "platform/character/Character.h"
#include "platform/character/CharacterComponents.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "player/MyCharacterDash2D.h"
#include "player/MyCharacterMovement.h"
#include "player/MyGUIManager.h"
#include "player/MyCharacterSkillShield.h"
#include "player/MyInputManager.h"
#include "player/TargetArrow.h"

namespace ff {

void RegisterPlayerComponents(ComponentRegistry& reg) {
    if (!reg.Find<Character>()) RegisterCharacterComponents(reg);

    reg.Add<MyCharacterMovement>("MyCharacterMovement").Inherit<CharacterMovement>();
    reg.Add<MyCharacterDash2D>("MyCharacterDash2D").Inherit<CharacterDash2D>().Field("bar", &MyCharacterDash2D::bar);
    reg.Add<MyInputManager>("MyInputManager")
        .Inherit<InputManager>()
        .Field("ButtonPick", &MyInputManager::ButtonPick)
        .Field("skillTree", &MyInputManager::skillTree);
    reg.Add<MyGUIManager>("MyGUIManager")
        .Inherit<GUIManager>()
        .Field("barB", &MyGUIManager::barB)
        .Field("barX", &MyGUIManager::barX)
        .Field("barY", &MyGUIManager::barY)
        .Field("joystickFixed", &MyGUIManager::joystickFixed)
        .Field("joystickFloating", &MyGUIManager::joystickFloating);
    reg.Add<MyCharacterSkillShield>("MyCharacterSkillShield").Field("skillUsing", &MyCharacterSkillShield::skillUsing);
    reg.Add<TargetArrow>("TargetArrow").Field("ArrowCanvas", &TargetArrow::ArrowCanvas);
}

}  // namespace ff
