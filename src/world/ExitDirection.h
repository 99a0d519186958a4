#pragma once
/// The side of a room: which wall an exit sits in, or the room's middle. The integer values are
/// stored in the data tables and must not change. The value names also name a room's markers:
/// "*" + name ("*Up", "*Center") under its "*PlayerPosition" entity.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace ff {

enum class ExitDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Center = 4 };

/// The four sides that hold exits, in the order rooms treat them.
inline constexpr std::array<ExitDirection, 4> kExitSides{ExitDirection::Up, ExitDirection::Down, ExitDirection::Left,
                                                         ExitDirection::Right};

constexpr std::string_view ExitDirectionName(ExitDirection d) {
    switch (d) {
        case ExitDirection::Up: return "Up";
        case ExitDirection::Down: return "Down";
        case ExitDirection::Left: return "Left";
        case ExitDirection::Right: return "Right";
        case ExitDirection::Center: return "Center";
    }
    return "";
}

/// The value of a name ("Up"); nothing for any other text.
constexpr std::optional<ExitDirection> ParseExitDirection(std::string_view name) {
    for (ExitDirection d : {ExitDirection::Up, ExitDirection::Down, ExitDirection::Left, ExitDirection::Right,
                            ExitDirection::Center})
        if (ExitDirectionName(d) == name) return d;
    return std::nullopt;
}

/// The name of the marker of a side: "*Up".
inline std::string MarkerName(ExitDirection d) { return "*" + std::string(ExitDirectionName(d)); }

/// The step from a room to its neighbour through an exit; (0, 0) for Center.
constexpr Vec2i ExitOffset(ExitDirection d) {
    switch (d) {
        case ExitDirection::Up: return {0, 1};
        case ExitDirection::Down: return {0, -1};
        case ExitDirection::Left: return {-1, 0};
        case ExitDirection::Right: return {1, 0};
        default: return {0, 0};
    }
}

/// The side of the next room at which one arrives through an exit; Center for Center.
constexpr ExitDirection OppositeSide(ExitDirection d) {
    switch (d) {
        case ExitDirection::Up: return ExitDirection::Down;
        case ExitDirection::Down: return ExitDirection::Up;
        case ExitDirection::Left: return ExitDirection::Right;
        case ExitDirection::Right: return ExitDirection::Left;
        default: return ExitDirection::Center;
    }
}

}  // namespace ff
