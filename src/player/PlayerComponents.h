#pragma once
/// Makes the player's components known to the template registry by name: "MyCharacterMovement",
/// "MyCharacterDash2D", "MyInputManager" and "MyGUIManager", each with the fields of the framework
/// type it extends. Registers the character framework's components first when they are not yet.
namespace ff {

class ComponentRegistry;

void RegisterPlayerComponents(ComponentRegistry& registry);

}  // namespace ff
