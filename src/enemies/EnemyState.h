#pragma once
/// Puts an enemy to sleep while the player is far: beyond `farDistance` (strictly) the listed
/// components are disabled and the listed child entities deactivated; within it they come back.
/// After death (health 0 or less) it waits 0.5 s and settles the body: its sorting group goes
/// one order down and onto the "Ground" layer under the living, the listed components stay off
/// and the listed entities come on, so a body killed while asleep is seen.
///
/// Templates name the components as "Type" (on the enemy's own entity) or "Child/Path:Type"
/// (on an entity below it) and the entities as child paths. Every enemy starts asleep and wakes
/// in its first frame when the player is near (or not yet known).
#include <string>
#include <vector>

#include "platform/core/PositionCache.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StateMachine.h"

namespace ff {

class MyHealth;
class SortingGroup;

class EnemyState : public Component {
public:
    enum class EnemyStates { Visible = 0, Invisible = 1, Death = 2 };

    /// Seconds between the death and the settled body.
    static constexpr float kDeathSettleSeconds = 0.5f;
    static constexpr const char* kBodyLayer = "Ground";

    Ref<SortingGroup> sortingGroup;
    /// Component names as above, resolved into `behaviours` when the enemy is created.
    std::vector<std::string> behavioursToDisable;
    std::vector<Ref<Entity>> goToDeactive;
    Ref<MyHealth> myHealth;
    float farDistance = 25.f;
    float distanceToPlayer = 0.f;
    Ref<Entity> player;

    /// The components named by `behavioursToDisable` that were found (missing ones are logged).
    std::vector<Ref<Component>> behaviours;

    /// Whether the player is farther than `farDistance`; the first call, which looks the player
    /// up, always answers near.
    bool FarFromPlayer();
    EnemyStates state() const { return fsm_.State(); }

    void Awake() override;
    void Update() override;

private:
    PositionCache position_;
    void ResolveBehaviours();
    void Invisible_Enter();
    void Invisible_Update();
    void Visible_Enter();
    void Visible_Update();
    Routine Death_Enter();
    bool Dead() const;

    StateMachine<EnemyStates> fsm_{this};
};

}  // namespace ff
