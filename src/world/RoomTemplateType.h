#pragma once
/// The kind of a room, read from the colour of its cell in the level map. The integer values are
/// stored in the data tables (the spawn table's `roomTemplateType`) and must not change.
#include <cstdint>
#include <string_view>

namespace ff {

enum class RoomTemplateType : int32_t { Spawn = 0, Normal = 1, Portal = 2 };

constexpr std::string_view RoomTemplateTypeName(RoomTemplateType t) {
    switch (t) {
        case RoomTemplateType::Spawn: return "Spawn";
        case RoomTemplateType::Normal: return "Normal";
        case RoomTemplateType::Portal: return "Portal";
    }
    return "";
}

}  // namespace ff
