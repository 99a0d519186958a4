#pragma once
/// The base of a character's abilities (movement, dash, later weapon handling and skills). The
/// `Character` on the same entity initialises each ability once, then every frame calls
/// `HandleInput` and afterwards `ProcessAbility`; an ability has no Update of its own. An ability
/// sees its character's condition and type, its controller, health and input manager (all
/// owned by the entity, held here by weak reference), and plays its start and stop sounds
/// through the sound manager.
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Animator;
class Character;
class Health;
class InputManager;
class TopDownController2D;

class CharacterAbility : public Component {
public:
    /// When false the ability reads no input and does nothing.
    bool abilityPermitted = true;
    AudioClipRef abilityStartSfx;
    AudioClipRef abilityStopSfx;

    /// Once, from the character, before the ability's first frame.
    virtual void Initialization();
    /// Every frame, before ProcessAbility: read what the input manager holds.
    virtual void HandleInput() {}
    /// Every frame: do the ability's work.
    virtual void ProcessAbility() {}
    /// After a death or a respawn.
    virtual void ResetAbility() {}

    /// Permitted, and the character is in the normal condition.
    bool AbilityAuthorized() const;
    bool initialised() const { return initialised_; }

    Character* character() const { return character_.get(); }
    TopDownController2D* controller() const { return controller_.get(); }
    Health* health() const { return health_.get(); }
    /// The character's input manager; null for AI characters.
    InputManager* inputManager() const;
    Animator* animator() const;

    void Awake() override;

protected:
    void PlayAbilityStartSfx();
    void PlayAbilityStopSfx();

private:
    friend class Character;
    void RunInitialization();
    void PlaySfx(const AudioClipRef& clip);

    Ref<Character> character_;
    Ref<TopDownController2D> controller_;
    Ref<Health> health_;
    bool initialised_ = false;
};

}  // namespace ff
