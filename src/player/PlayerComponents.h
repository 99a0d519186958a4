#pragma once
/// Makes the player's components known to the template registry by name: "MyCharacterMovement",
/// "MyCharacterDash2D", "MyInputManager" and "MyGUIManager", each with the fields of the framework
/// type it extends, and the skills: the armour (shield, boots' trail, necklace tint and time bar),
/// the fire wall and fire cannon, magic and its bar, the joystick setting. Registers the character framework's components first when they are not yet.
namespace ff {

class ComponentRegistry;

void RegisterPlayerComponents(ComponentRegistry& registry);

}  // namespace ff
