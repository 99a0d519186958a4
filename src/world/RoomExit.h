#pragma once
/// One exit of a room: the side marker "*Up", "*Down", "*Left" or "*Right" under the room's
/// "*PlayerPosition". A player walking into it goes on to the neighbouring room, unless the exit
/// is walled up or leads nowhere (`GoToRoomIndex` 0). It carries the signpost naming the room
/// beyond; the signpost is a child entity of the exit and lives with it. The first exit of a run
/// (out of the level-1 spawn room) asks for the difficulty first.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "world/ExitDirection.h"

namespace ff {

class Collider2D;
struct Collision2D;

class RoomExit : public Component {
public:
    /// The signpost's resource path.
    static constexpr const char* kSignpostTemplate = "指路标示";
    /// How long a signpost's text stays up: for good.
    static constexpr float kSignpostSeconds = 9999.f;
    /// `MyDialog.ShowDialog(text, seconds)` of the speech bubble in a signpost; false when the
    /// signpost has none, and its first text then shows the words plainly.
    static inline std::function<bool(Entity& signpost, const std::string& text, float seconds)> SignpostDialog;

    ExitDirection _exitDirection = ExitDirection::Center;
    Ref<Entity> 指路标示;
    /// The number of the room beyond, set when the room is built; -1 before; 0 bars it for good.
    int GoToRoomIndex = -1;
    bool _已封 = false;

    /// The side, read from the entity's name with every "*" removed; also kept in `_exitDirection`.
    /// A name that is no side is logged and reads as Center.
    ExitDirection 方向();

    bool 已封() const { return _已封; }
    /// Sealing destroys the signpost.
    void 已封(bool sealed);

    /// Puts up the signpost with `text`; nothing for a sealed exit.
    void 设定指路标示(const std::string& text);
    void 显示指路标示();
    void 隐藏指路标示();

    /// The text the signpost shows, empty without one (for tests and tools).
    std::string SignpostText() const;

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    /// A body touched the exit: leave through it if it is the player's and the exit is open.
    void PlayerTouched(Entity& body);
};

}  // namespace ff
