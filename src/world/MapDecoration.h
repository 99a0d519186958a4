#pragma once
/// One kind of decoration a biome scatters in its rooms: the templates to pick from, the clearance
/// kept free around each one placed, and whether it stands on walls or on the floor. A plain
/// record, edited in the scene inside a `Biome`.
#include <array>
#include <vector>

#include "platform/templates/TemplateRef.h"

namespace ff {

struct MapDecoration {
    std::vector<TemplateRef> entities;
    /// Cells kept free around each placement: up, left, right, down (x, y, z, w). Meant to be zero
    /// or more; a negative one counts as zero (and is logged once).
    std::array<float, 4> upDownLeftRightDistance{};
    /// True: on wall cells; false: on floor cells.
    bool wallsOrGround = false;

    /// Set once a negative clearance of this kind was logged; not a field of the scene.
    bool negativeClearanceLogged = false;
};

}  // namespace ff
