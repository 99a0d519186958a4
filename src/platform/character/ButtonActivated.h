#pragma once
/// A zone the player uses by pressing the action button ("Interact") while standing in it: a
/// trigger collider of the entity (or its children) marks the zone. Only a player character
/// counts unless `requiresPlayerType` is off; with `autoActivation` entering is enough. Uses may
/// be limited in number and spaced in time. Subclasses replace `TriggerButtonAction` (what the
/// zone does) and extend the enter and exit hooks (calling this class's), e.g. the room chest.
/// The zone holds the character inside by weak reference and owns nothing.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Character;
class Collider2D;
class Entity;

class ButtonActivated : public Component {
public:
    bool requiresPlayerType = true;
    bool autoActivation = false;
    bool unlimitedActivations = true;
    int maxNumberOfActivations = 1;
    /// Seconds of game time between two uses.
    float delayBetweenUses = 0.f;
    /// Shown while a character that may use the zone stands in it.
    Ref<Entity> buttonPrompt;

    /// The zone's use: counts it and calls the activation listeners, when a use is left.
    virtual void TriggerButtonAction();
    /// A character that may use the zone came in / left.
    virtual void TriggerEnter(Character& character);
    virtual void TriggerExit(Character& character);

    void ActivateZone() { activable_ = true; }
    void DisableZone();
    bool activable() const { return activable_; }
    int activations() const { return activations_; }
    /// The character standing in the zone, or null.
    Character* characterInside() const { return inside_.get(); }

    /// Heard on every use; the owner may be null (forever).
    void OnActivation(Object* owner, std::function<void()> fn);

    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

protected:
    /// A use is left and the delay since the last one has passed.
    bool CanUse() const;
    /// Counts a use now.
    void NoteUse();

private:
    Character* CharacterOf(Collider2D& other) const;
    void ShowPrompt(bool on);

    struct Listener {
        bool hasOwner;
        Ref<Object> owner;
        std::function<void()> fn;
    };
    std::vector<Listener> onActivation_;
    Ref<Character> inside_;
    int collidersInside_ = 0;
    bool activable_ = true;
    int activations_ = 0;
    double lastUse_ = -1e9;
};

}  // namespace ff
