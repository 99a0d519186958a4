/*
 * Keeps the layer matrix as 32 masks, where bit b of row a says that a and b meet. LayersCollide
 * reads one row only, so each change is written to both rows to keep the answer the same in either
 * order. Changes also raise version_, which PhysicsWorld::FixedStep compares with its own copy to
 * know when to refilter its fixtures.
 */
#include "platform/physics/Physics2D.h"

#include <string>

#include "platform/core/Log.h"

namespace ff {

std::array<LayerMask, 32> Physics2D::matrix_ = Physics2D::Defaults();
uint32_t Physics2D::version_ = 0;

std::array<LayerMask, 32> Physics2D::Defaults() {
    std::array<LayerMask, 32> m;
    m.fill(Layers::All);
    // Only ever clears bits, so the order of the calls below does not matter.
    auto ignore = [&m](int a, int b) {
        m[size_t(a)] &= ~Layers::Mask(b);
        m[size_t(b)] &= ~Layers::Mask(a);
    };
    // Shots of both sides share one layer; their touch damage picks whom they hurt.
    ignore(Layers::Projectile, Layers::Projectile);
    ignore(Layers::Hazard, Layers::Projectile);
    for (int l = 0; l < 32; ++l) {
        // Includes l == Pickable, so pickables do not meet each other either.
        if (l != Layers::Player) ignore(Layers::Pickable, l);
        if (l != Layers::Obstacles && l != Layers::Default) ignore(Layers::Dead, l);
    }
    return m;
}

namespace {
bool CheckLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error(std::string("Physics2D.") + what + ": layer " + std::to_string(layer) + " is out of range 0..31");
    return false;
}
}  // namespace

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!CheckLayer(a, "IgnoreLayerCollision") || !CheckLayer(b, "IgnoreLayerCollision")) return;
    if (ignore) {
        matrix_[size_t(a)] &= ~Layers::Mask(b);
        matrix_[size_t(b)] &= ~Layers::Mask(a);
    } else {
        matrix_[size_t(a)] |= Layers::Mask(b);
        matrix_[size_t(b)] |= Layers::Mask(a);
    }
    ++version_;
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    // Returns before the negation: LayersCollide is false for a bad layer, which would otherwise
    // read as ignored.
    if (!CheckLayer(a, "GetIgnoreLayerCollision") || !CheckLayer(b, "GetIgnoreLayerCollision")) return false;
    return !LayersCollide(a, b);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) {
    return CheckLayer(layer, "GetLayerCollisionMask") ? matrix_[size_t(layer)] : 0;
}

void Physics2D::SetLayerCollisionMask(int layer, LayerMask mask) {
    if (!CheckLayer(layer, "SetLayerCollisionMask")) return;
    // Replaces the whole row and mirrors it. For layer 3 with a mask of bit 5 alone, row 3 becomes
    // just bit 5, row 5 gains bit 3, and the other rows lose bit 3.
    for (int other = 0; other < 32; ++other) {
        bool meet = (mask & Layers::Mask(other)) != 0;
        if (meet) {
            matrix_[size_t(layer)] |= Layers::Mask(other);
            matrix_[size_t(other)] |= Layers::Mask(layer);
        } else {
            matrix_[size_t(layer)] &= ~Layers::Mask(other);
            matrix_[size_t(other)] &= ~Layers::Mask(layer);
        }
    }
    ++version_;
}

void Physics2D::ResetCollisionMatrix() {
    matrix_ = Defaults();
    // Raised rather than set back to 0, so a world holding an older number sees the reset as a
    // change.
    ++version_;
}

}  // namespace ff
