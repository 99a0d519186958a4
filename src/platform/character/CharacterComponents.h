#pragma once
/// Makes the character framework's components known to the template registry by name, with
/// their fields, so the player template and the game scene can hold them. Register the physics,
/// render and audio components first (the player template uses them too).
namespace ff {

class ComponentRegistry;

/// Registers "Character", "TopDownController2D", "CharacterMovement", "CharacterOrientation2D",
/// "CharacterDash2D", "Health", "InputManager", "GUIManager", "LevelManager", "CheckPoint",
/// "ButtonActivated", "PatrolPath", the records "Cooldown" and "PatrolPoint" and the enums
/// "CharacterTypes", "CharacterConditions", "PatrolPath.CycleOption" and "PatrolPath.Direction".
void RegisterCharacterComponents(ComponentRegistry& registry);

}  // namespace ff
