#pragma once
/// Runs an `AnimatorController` on its entity: follows triggers and bools through the controller's
/// transitions and shows the current state's clip on the entity's `SpriteRenderer`. Game time
/// drives it (unscaled time when `unscaledTime`, for the interface). Disabling the component
/// freezes the animation. Listeners hear clip ends and clip events; a listener bound to an owner
/// is dropped once the owner is destroyed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/AnimatorController.h"

namespace ff {

class SpriteRenderer;
struct AnimationClip;
struct Sprite;

struct AnimatorEvent {
    enum class Kind { ClipEnded, ClipEvent };
    Kind kind = Kind::ClipEnded;
    std::string_view state;  // the state whose clip raised it
    std::string_view name;   // the event's name (ClipEvent)
};

class Animator : public Component {
public:
    float speed = 1.f;
    bool unscaledTime = false;

    /// The controller by resource path (templates set this; read once the animator is on an
    /// entity); missing or broken: the animator idles.
    void SetController(std::string_view path);
    void SetController(const AnimatorController* controller);
    const AnimatorController* controller() const { return controller_; }
    const std::string& controllerPath() const { return controllerPath_.empty() ? pendingPath_ : controllerPath_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Whether the trigger is set and not yet used by a transition.
    bool GetTrigger(std::string_view name) const;
    /// Jumps to the state at its start, whatever the transitions say.
    void Play(std::string_view state);
    /// Starts over as when first set up: the default state from its first frame, every
    /// parameter at its default (an effect shown again from a pool). Listeners stay.
    void Rebind();

    /// The current state's name ("" without a controller).
    std::string_view currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    /// The frame the current clip shows now (for a target that is not a SpriteRenderer); null if none.
    const Sprite* currentSprite() const;
    /// Passes of the current clip played: 0 at its start, 1 when a non-looping clip has played through.
    float normalizedTime() const;

    /// Hears clip ends and clip events until the owner is destroyed (owner may be null: forever).
    void Listen(Object* owner, std::function<void(const AnimatorEvent&)> fn);

    /// Advances by `seconds` (Update calls it with the frame time).
    void Advance(float seconds);

    void Awake() override;
    void Update() override;

private:
    /// Looks the controller up by the path set before the animator was on an entity.
    void Resolve() {
        if (!pendingPath_.empty()) ResolvePending();
    }
    void ResolvePending();
    void Enter(int state);
    bool TakeTransitions();
    void ShowFrame();
    int FrameAt(float stateTime) const;
    void Raise(const AnimatorEvent& e);

    const AnimatorController* controller_ = nullptr;
    std::string pendingPath_;
    std::string controllerPath_;
    Ref<SpriteRenderer> renderer_;
    std::vector<char> values_;  // per parameter: trigger set / bool value
    // No transition of the state held at the last try, with the parameters as they are and the
    // clip played through or not as quietPlayed_ says; a parameter set or a state entered ends it.
    bool quiet_ = false;
    bool quietPlayed_ = false;
    int state_ = -1;
    // The transitions the current state may take, in the order they are tried (any state's
    // first, then its own, each in file order); made again by Enter, room kept from SetController.
    std::vector<int> candidates_;
    // The current state, its clip (null: nothing to show) and the clip's length, kept by Enter
    // (controllers and clips do not change once loaded).
    const AnimatorController::State* stateRecord_ = nullptr;
    const AnimationClip* clip_ = nullptr;
    float clipLength_ = 0.f;
    float stateTime_ = 0.f;
    int lastFrame_ = -1;
    // State times from the last look on that show lastFrame_, both ends looked at (empty after
    // Enter): a frame within them needs no new look.
    float steadyFrom_ = 1.f, steadyUntil_ = 0.f;
    bool endRaised_ = false;
    struct Listener {
        bool hasOwner;
        Ref<Object> owner;
        std::function<void(const AnimatorEvent&)> fn;
    };
    std::vector<Listener> listeners_;
};

}  // namespace ff
