/*
 * Describes the physics components to the registry as names paired with getters and setters. A
 * Rigidbody2D is described in one chain, while each collider type adds its own fields, if it has
 * them, and then passes its builder to ColliderFields for the shared ones.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/templates/ComponentRegistry.h"

namespace ff {

namespace {
// The base class is abstract, so each collider gets the shared fields itself.
template <class C>
void ColliderFields(TypeBuilder<C>& b) {
    // The members belong to Collider2D, so C has to derive from it. A new collider type needs its
    // own call to this helper, or it is registered without these four fields.
    b.Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
        .Property("offset", &Collider2D::offset, &Collider2D::SetOffset)
        .Property("friction", &Collider2D::friction, &Collider2D::SetFriction)
        .Property("bounciness", &Collider2D::bounciness, &Collider2D::SetBounciness);
}
}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& reg) {
    reg.Enum<RigidbodyType2D>("RigidbodyType2D")
        .Value("Dynamic", RigidbodyType2D::Dynamic)
        .Value("Kinematic", RigidbodyType2D::Kinematic)
        .Value("Static", RigidbodyType2D::Static);

    // Each property hands over a setter, not the field itself, so a value written through it gets
    // whatever handling that setter does.
    reg.Add<Rigidbody2D>("Rigidbody2D")
        .Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Property("simulated", &Rigidbody2D::simulated, &Rigidbody2D::SetSimulated)
        .Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
        .Property("fixedRotation", &Rigidbody2D::fixedRotation, &Rigidbody2D::SetFixedRotation)
        .Property("linearDrag", &Rigidbody2D::linearDrag, &Rigidbody2D::SetLinearDrag)
        .Property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag)
        .Property("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
        .Property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity)
        .Property("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::SetAngularVelocity);

    {
        // The builder is kept in a variable because ColliderFields takes a non-const reference,
        // which a temporary cannot bind to. The braces let each block reuse the name.
        auto b = reg.Add<BoxCollider2D>("BoxCollider2D");
        b.Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
        ColliderFields(b);
    }
    {
        auto b = reg.Add<CircleCollider2D>("CircleCollider2D");
        b.Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
        ColliderFields(b);
    }
    {
        // Has no property of its own, only the shared ones.
        auto b = reg.Add<TilemapCollider2D>("TilemapCollider2D");
        ColliderFields(b);
    }
}

}  // namespace ff
