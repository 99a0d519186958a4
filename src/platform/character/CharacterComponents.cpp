/*
 * Binds names to the C++ types, enum values and member pointers of the character framework, so
 * data that names a component or field reaches the real member. Each Add, Record or Enum call
 * yields a builder, and the chained Field and Value calls fill it. The code keeps no state of its
 * own; its results go into the registry passed in. A name is a plain string, separate from the
 * identifier beside it: renaming a member in C++ leaves the name as it was, while changing the
 * string cuts off data that still uses the old one.
 */
#include "platform/character/CharacterComponents.h"

#include "platform/character/ButtonActivated.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterDash2D.h"
#include "platform/character/Feedbacks.h"
#include "platform/character/CharacterMovement.h"
#include "platform/character/CharacterOrientation2D.h"
#include "platform/character/CheckPoint.h"
#include "platform/character/GUIManager.h"
#include "platform/character/Health.h"
#include "platform/character/InputManager.h"
#include "platform/character/InventoryFrameworkComponents.h"
#include "platform/character/LevelManager.h"
#include "platform/character/PatrolPath.h"
#include "platform/character/TopDownController2D.h"
#include "platform/character/WeaponComponents.h"
#include "platform/templates/ComponentRegistry.h"

namespace ff {

namespace {
// The ability base is never used alone, so each ability gets the shared fields itself.
template <class A>
TypeBuilder<A>& AbilityFields(TypeBuilder<A>& b) {
    // These point to members of the base class, so A has to derive from CharacterAbility. A new
    // ability that skips this helper would lack the permission flag and both sounds in its
    // registered fields.
    return b.Field("abilityPermitted", &CharacterAbility::abilityPermitted)
        .Field("abilityStartSfx", &CharacterAbility::abilityStartSfx)
        .Field("abilityStopSfx", &CharacterAbility::abilityStopSfx);
}
}  // namespace

void RegisterCharacterComponents(ComponentRegistry& reg) {
    reg.Enum<CharacterTypes>("CharacterTypes").Value("Player", CharacterTypes::Player).Value("AI", CharacterTypes::AI);
    reg.Enum<CharacterConditions>("CharacterConditions")
        .Value("Normal", CharacterConditions::Normal)
        .Value("Frozen", CharacterConditions::Frozen)
        .Value("Dead", CharacterConditions::Dead);
    // Only the settings are fields. The state, the charge left and the pause timer are private,
    // and Cooldown::Initialization sets them from these settings when the dash initialises.
    reg.Record<Cooldown>("Cooldown")
        .Field("unlimited", &Cooldown::unlimited)
        .Field("consumptionDuration", &Cooldown::consumptionDuration)
        .Field("pauseOnEmptyDuration", &Cooldown::pauseOnEmptyDuration)
        .Field("refillDuration", &Cooldown::refillDuration)
        .Field("canInterruptConsumption", &Cooldown::canInterruptConsumption);

    reg.Add<Character>("Character")
        .Field("characterType", &Character::characterType)
        .Field("playerID", &Character::playerID);
    reg.Add<TopDownController2D>("TopDownController2D")
        .Field("obstaclesLayerMask", &TopDownController2D::obstaclesLayerMask);
    {
        // AbilityFields takes its builder by non-const reference, so the builder needs a named
        // variable; the braces let each ability reuse the name b.
        auto b = reg.Add<CharacterMovement>("CharacterMovement");
        // The base class reads walkSpeed only in Initialization, where it goes through
        // SetMovementSpeed. Changing the field later does not alter the walking speed, whereas
        // movementSpeedMultiplier is read on each walking frame.
        b.Field("walkSpeed", &CharacterMovement::walkSpeed)
            .Field("movementSpeedMultiplier", &CharacterMovement::movementSpeedMultiplier)
            .Field("scriptDrivenInput", &CharacterMovement::scriptDrivenInput);
        AbilityFields(b);
    }
    {
        auto b = reg.Add<CharacterOrientation2D>("CharacterOrientation2D");
        // The model may stay unset: Initialization then looks for an entity named "GFX".
        b.Field("model", &CharacterOrientation2D::model).Field("threshold", &CharacterOrientation2D::threshold);
        AbilityFields(b);
    }
    {
        auto b = reg.Add<CharacterDash2D>("CharacterDash2D");
        // Distance and duration together give the speed: the defaults, 3 units in 0.2 seconds,
        // make 15 units per second. With a duration of zero or less DashStart returns before it
        // touches the cooldown. The cooldown field is of the record type registered above.
        b.Field("dashDistance", &CharacterDash2D::dashDistance)
            .Field("dashDuration", &CharacterDash2D::dashDuration)
            .Field("cooldown", &CharacterDash2D::cooldown);
        AbilityFields(b);
    }
    reg.Add<Health>("Health")
        .Field("initialHealth", &Health::initialHealth)
        .Field("maximumHealth", &Health::maximumHealth)
        .Field("currentHealth", &Health::currentHealth)
        .Field("invulnerable", &Health::invulnerable)
        .Field("model", &Health::model)
        .Field("disableCollisionsOnDeath", &Health::disableCollisionsOnDeath)
        .Field("destroyOnDeath", &Health::destroyOnDeath)
        .Field("delayBeforeDestruction", &Health::delayBeforeDestruction)
        .Field("immuneToKnockback", &Health::immuneToKnockback)
        .Field("damageFeedbacks", &Health::damageFeedbacks)
        .Field("deathFeedbacks", &Health::deathFeedbacks);
    reg.Add<InputManager>("InputManager")
        .Field("playerID", &InputManager::playerID)
        .Field("mobileMode", &InputManager::mobileMode)
        .Field("inputDetectionActive", &InputManager::inputDetectionActive);
    reg.Add<GUIManager>("GUIManager")
        .Field("HUD", &GUIManager::HUD)
        .Field("pauseScreen", &GUIManager::pauseScreen)
        .Field("mobileControls", &GUIManager::mobileControls);
    reg.Add<LevelManager>("LevelManager")
        .Field("playerPrefab", &LevelManager::playerPrefab)
        .Field("initialSpawnPoint", &LevelManager::initialSpawnPoint);
    // No fields: a check point's only datum is its entity's position.
    reg.Add<CheckPoint>("CheckPoint");
    // Nested enums carry their owner's name and a dot, which keeps a common word such as
    // "Direction" free for other types.
    reg.Enum<PatrolPath::CycleOption>("PatrolPath.CycleOption")
        .Value("BackAndForth", PatrolPath::CycleOption::BackAndForth)
        .Value("Loop", PatrolPath::CycleOption::Loop)
        .Value("OnlyOnce", PatrolPath::CycleOption::OnlyOnce);
    reg.Enum<PatrolPath::Direction>("PatrolPath.Direction")
        .Value("Forward", PatrolPath::Direction::Forward)
        .Value("Backward", PatrolPath::Direction::Backward);
    reg.Record<PatrolPoint>("PatrolPoint").Field("position", &PatrolPoint::position).Field("delay", &PatrolPoint::delay);
    reg.Add<PatrolPath>("PatrolPath")
        .Field("points", &PatrolPath::points)
        .Field("cycleOption", &PatrolPath::cycleOption)
        .Field("initialDirection", &PatrolPath::initialDirection)
        .Field("goalDistance", &PatrolPath::goalDistance);
    reg.Add<ButtonActivated>("ButtonActivated")
        .Field("requiresPlayerType", &ButtonActivated::requiresPlayerType)
        .Field("autoActivation", &ButtonActivated::autoActivation)
        .Field("unlimitedActivations", &ButtonActivated::unlimitedActivations)
        .Field("maxNumberOfActivations", &ButtonActivated::maxNumberOfActivations)
        .Field("delayBetweenUses", &ButtonActivated::delayBetweenUses)
        .Field("buttonPrompt", &ButtonActivated::buttonPrompt);
    // The fight: weapons, shots, touch damage, bars, feedbacks.
    RegisterWeaponComponents(reg);
    // Gets the same registry as the weapon call above, so one call to this function covers all
    // three groups.
    RegisterInventoryFrameworkComponents(reg);
}

}  // namespace ff
