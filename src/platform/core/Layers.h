#pragma once
/// The game's 32 physics layers, fixed project settings like the tag list. An entity sits on one
/// layer; queries and collision rules use masks of layers (bit i = layer i).
#include <array>
#include <cstdint>
#include <string_view>

namespace ff {

using LayerMask = uint32_t;

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int UI = 5;
    static constexpr int Player = 8;
    static constexpr int Enemies = 9;
    static constexpr int Obstacles = 10;
    /// Shots of both sides; whom a shot hurts is its touch damage's target layers.
    static constexpr int Projectile = 11;
    static constexpr int Pickable = 13;
    static constexpr int Trigger = 14;
    static constexpr int Hazard = 15;
    static constexpr int Dead = 16;

    static constexpr std::array<std::string_view, 32> kNames = {
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
        "Player", "Enemies", "Obstacles", "Projectile", "", "Pickable", "Trigger", "Hazard",
        "Dead", "", "", "", "", "", "", "",
        "", "", "", "", "", "", "", ""};

    /// -1 when no layer has that name.
    static constexpr int NameToLayer(std::string_view name) {
        if (name.empty()) return -1;
        for (int i = 0; i < 32; ++i)
            if (kNames[size_t(i)] == name) return i;
        return -1;
    }
    static constexpr std::string_view LayerToName(int layer) {
        return layer >= 0 && layer < 32 ? kNames[size_t(layer)] : std::string_view{};
    }
    static constexpr LayerMask Mask(int layer) { return layer >= 0 && layer < 32 ? (LayerMask(1) << layer) : 0; }
    static constexpr LayerMask All = 0xFFFFFFFFu;
};

}  // namespace ff
