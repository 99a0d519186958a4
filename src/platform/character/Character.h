#pragma once
/// A character of the game, the player or an enemy: its type, its condition (normal, frozen,
/// dead), its movement state and the abilities on its entity. Every frame it asks each ability,
/// in the order they sit on the entity, to read input and then to process; abilities do not
/// update themselves. The character owns nothing: the abilities, the controller, the health and
/// the animator are components of its entity (the animator usually on the model child), found
/// once and held by weak reference.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Animator;
class CharacterAbility;
class Health;
class InputManager;
class TopDownController2D;

enum class CharacterTypes { Player, AI };
enum class CharacterConditions { Normal, Frozen, Dead };
enum class CharacterMovementStates { Idle, Walking, Dashing };

class Character : public Component {
public:
    CharacterTypes characterType = CharacterTypes::AI;
    /// Which input manager drives a player character: the one with the same player ID.
    std::string playerID = "Player1";

    bool IsPlayer() const { return characterType == CharacterTypes::Player; }

    CharacterConditions condition() const { return condition_; }
    /// Frozen and dead characters stop moving; abilities see the change on their next frame.
    void SetCondition(CharacterConditions condition);
    /// Frozen from normal; a dead character stays dead.
    void Freeze();
    /// Normal again, from frozen only.
    void UnFreeze();

    CharacterMovementStates movementState() const { return movementState_; }
    void SetMovementState(CharacterMovementStates state) { movementState_ = state; }

    /// The input manager of a player character (found by player ID at start); null for AI.
    InputManager* linkedInputManager() const { return inputManager_.get(); }
    void SetInputManager(InputManager* manager);

    TopDownController2D* controller() const { return controller_.get(); }
    Health* health() const { return health_.get(); }
    Animator* animator() const { return animator_.get(); }

    /// The first live ability of kind T on this character, or null.
    template <class T>
    T* FindAbility() const {
        for (const auto& a : abilities_)
            if (auto* t = dynamic_cast<T*>(a.get())) return t;
        return nullptr;
    }
    /// Abilities call it when they wake; one that arrives after the character started is
    /// initialised at once.
    void RegisterAbility(CharacterAbility& ability);
    /// Every ability's reset, as after a death or a respawn.
    void ResetAbilities();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindParts();

    CharacterConditions condition_ = CharacterConditions::Normal;
    CharacterMovementStates movementState_ = CharacterMovementStates::Idle;
    std::vector<Ref<CharacterAbility>> abilities_;
    Ref<InputManager> inputManager_;
    Ref<TopDownController2D> controller_;
    Ref<Health> health_;
    Ref<Animator> animator_;
    bool initialised_ = false;
};

}  // namespace ff
