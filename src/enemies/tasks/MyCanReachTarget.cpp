#include "enemies/tasks/MyCanReachTarget.h"

#include "pathfinding/TileMapAStar.h"
#include "platform/core/Entity.h"

namespace ff {

namespace {
// Room for a path as long as the search can find, so a tick never grows it.
constexpr size_t kPathReserve = 128;
}  // namespace

void MyCanReachTarget::DeclarePorts(BehaviorPorts& ports) { ports.Input<Ref<Entity>>("target").Variable("target"); }

void MyCanReachTarget::OnAwake() { path.reserve(kPathReserve); }

BehaviorStatus MyCanReachTarget::OnUpdate() {
    Entity* self = entity();
    Ref<Entity> target = GetInput<Ref<Entity>>("target");
    if (!self || !target) return BehaviorStatus::Failure;
    if (!searched_ || Now() - lastCheckTime > double(checkTimeInterval)) {
        from = self->position();
        to = target->position();
        TileMapAStar::FindPathFloat(from, to, path);
        lastCheckTime = Now();
        searched_ = true;
        ++searchCount_;
    }
    return path.empty() ? BehaviorStatus::Failure : BehaviorStatus::Success;
}

}  // namespace ff
