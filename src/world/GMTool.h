#pragma once
/// Shortcuts for people making levels: jump to a level, kill every enemy of the current room.
/// Bound to debug keys (F1 to F4: to level 1 to 4; F5: kill all) and callable from code; the
/// game's own logic never calls them.
#include <array>

#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace ff {

class GMTool : public Component {
public:
    /// A level to jump to as soon as the world has entered its first (0: none).
    int startLevel = 0;

    void Awake() override;
    void Update() override;

    void ToLevel(int level);
    /// Destroys every child of the current room's "Enemies" entity; they do not count as kills.
    void KillAll();

private:
    // The engine's input and the debug buttons it was given, from Awake: read every frame.
    Input* input_ = nullptr;
    std::array<Input::ButtonId, 4> toLevel_{-1, -1, -1, -1};
    Input::ButtonId killAll_ = -1;
};

}  // namespace ff
