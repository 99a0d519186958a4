/*
 * Runs a test scene in frames as long as one fixed step and gathers contact calls as text. Tests
 * build shapes with Box or Circle, add a Body where needed, step the scene and then count entries
 * in a journal that several ContactLog components can share.
 */
#pragma once
// Helpers for the physics tests: a scene stepped one fixed step per frame, entity builders and a
// component that writes down every contact call it gets.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestScene.h"

namespace ff::test {

class PhysicsScene : public TestScene {
public:
    PhysicsWorld& physics() { return scene().System<PhysicsWorld>(); }
    /// Frames of exactly one fixed step each.
    void StepPhysics(int steps = 1) {
        // A frame as long as fixedDeltaTime yields one step; another length could give none or
        // several.
        for (int i = 0; i < steps; ++i) engine().Frame(engine().time().fixedDeltaTime);
    }

    // The size is the full width and height: {1, 4} at x = 5 has its left face at 4.5. Without a
    // Body call the entity gets no Rigidbody2D.
    Entity* Box(const std::string& name, Vec2 at, Vec2 size, int layer = Layers::Default, bool trigger = false) {
        Entity* e = scene().CreateEntity(name);
        e->SetPosition(at);
        e->SetLayer(layer);
        auto* c = e->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return e;
    }
    Entity* Circle(const std::string& name, Vec2 at, float radius, int layer = Layers::Default, bool trigger = false) {
        Entity* e = scene().CreateEntity(name);
        e->SetPosition(at);
        e->SetLayer(layer);
        auto* c = e->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return e;
    }
    // Adds a new component on every call, so use it once per entity.
    static Rigidbody2D* Body(Entity* e, RigidbodyType2D type) {
        auto* rb = e->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }
};

/// Writes "Receiver:Event:Other" for every contact call into a shared journal.
class ContactLog : public Component {
public:
    // The journal is not owned and must stay valid while contact calls can arrive.
    explicit ContactLog(std::vector<std::string>* journal) : journal_(journal) {}
    void OnTriggerEnter2D(Collider2D& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Note("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Kept by value so a test can inspect it after the step; trigger calls leave it as it was.
        last = c;
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        last = c;
        Note("CollisionStay", *c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        last = c;
        Note("CollisionExit", *c.collider);
    }
    Collision2D last;

private:
    void Note(const char* what, Collider2D& other) {
        journal_->push_back(entity()->name() + ":" + what + ":" + other.entity()->name());
    }
    std::vector<std::string>* journal_;
};

// Matches whole entries, so s must name receiver, event and other exactly.
inline int Count(const std::vector<std::string>& j, const std::string& s) {
    return int(std::count(j.begin(), j.end(), s));
}

}  // namespace ff::test
