#pragma once
/// Project-wide 2D physics settings: which layers meet (the 32 x 32 collision matrix) and the
/// default query masks. Class-wide like the layer table: it belongs to the game, not to a scene.
/// Every PhysicsWorld reads it and refilters its contacts when it changes.
///
/// Game defaults: the player's shots pass the player and enemies' shots pass enemies; shots pass
/// each other; pickables meet only the player; the dead ("Dead") meet only walls and the default
/// layer; hazards ignore shots.
#include <array>
#include <cstdint>

#include "platform/core/Layers.h"

namespace ff {

class Physics2D {
public:
    /// Every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastLayers = ~Layers::Mask(Layers::IgnoreRaycast);
    static constexpr LayerMask AllLayers = Layers::All;

    /// Stops (or restores) contacts between layers a and b, both ways. Out-of-range layers are logged.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// The layers that `layer` meets.
    static LayerMask GetLayerCollisionMask(int layer);
    /// Sets the layers that `layer` meets, mirrored onto their rows.
    static void SetLayerCollisionMask(int layer, LayerMask mask);
    /// Back to the game's defaults (tests that change the matrix call it when done).
    static void ResetCollisionMatrix();

    static bool LayersCollide(int a, int b) {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && (matrix_[size_t(a)] & Layers::Mask(b)) != 0;
    }
    /// Grows with every change of the matrix.
    static uint32_t matrixVersion() { return version_; }

private:
    static std::array<LayerMask, 32> Defaults();
    static std::array<LayerMask, 32> matrix_;
    static uint32_t version_;
};

}  // namespace ff
