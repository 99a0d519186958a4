#pragma once
/// Floating texts that make themselves: `AddMessage` finds the scene's canvas (or clones the
/// canvas template), finds or clones the "MessageBox" column under it and clones a text there;
/// after its duration of game time the oldest text on show plays its "destroy" animation and
/// goes, so texts leave in the order they came. Class-wide state only; the texts are entities of
/// the scene, and the references here read null once they are gone.
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace ff {

class Scene;
class Entity;
class Animator;
class Text;

class MessageBoxV2 {
public:
    static constexpr const char* kCanvasTemplate = "UI/Interface/Canvas";
    static constexpr const char* kMessageBoxTemplate = "UI/Interface/MessageBox";
    static constexpr const char* kMessageTextTemplate = "UI/Interface/MessageText";
    /// Seconds between the "destroy" trigger and the text's removal.
    static constexpr float kDestroyDelay = 0.5f;

    static inline Ref<Entity> canvas;
    static inline Ref<Entity> messageBox;
    /// Animators of the texts on show, oldest first.
    static inline std::vector<Ref<Animator>> tmpTextAnimator;

    static void AddMessage(Scene& scene, const std::string& message, float duration);
    /// Sends the oldest text on show away.
    static void PlayDestroyAnim();

    MessageBoxV2() = delete;

private:
    static Text* LoadText(Scene& scene, float duration);
};

}  // namespace ff
