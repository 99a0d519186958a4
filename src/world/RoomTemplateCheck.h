#pragma once
/// The start-up check of room templates: a template must load, carry a RoomTilesManager on its
/// root with a ground layer and its markers, and a body of the player's size must be able to walk
/// between every pair of its doorways and to the centre marker over floor, past the walls and
/// solid objects. A room failing it would load the player into a room it cannot cross.
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ff {

class Engine;
class Entity;

class RoomTemplateCheck {
public:
    /// The radius of the player's body when the player template does not say.
    static constexpr float kPlayerRadius = 0.3f;
    /// Room templates refused at start; the room builder takes another of their kind.
    static inline std::set<std::string> refused;

    /// What makes the room template at `path` unplayable, each naming the file; empty when good.
    /// The template is built in a scene of its own, which goes when the check is done.
    static std::vector<std::string> Faults(Engine& engine, const std::string& path, float playerRadius = kPlayerRadius);
    /// What keeps a body of `radius` from crossing a built room (its root holds the RoomTilesManager).
    static std::vector<std::string> CrossingFaults(Entity& room, const std::string& file, float radius);
};

}  // namespace ff
