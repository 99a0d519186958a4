// GetComponent answers are remembered per entity: they must follow every add, removal and
// destruction mark, and a base kind must still find a derived component.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "support/TestScene.h"

using namespace ff;

namespace {

// Circle and Square share the base Shape, so a lookup for Shape can have two candidates and the
// order of adding decides between them.
class Shape : public Component {};
class Circle : public Shape {};
class Square : public Shape {};
class Other : public Component {};
// Kinds to fill the remembered answers past their room.
template <int N>
class Kind : public Component {};

// Looks itself up while being disabled: it must not find itself once it is being destroyed.
class SelfSeeker : public Component {
public:
    explicit SelfSeeker(SelfSeeker** seen) : seen_(seen) {}
    void OnDisable() override { *seen_ = GetComponent<SelfSeeker>(); }

private:
    SelfSeeker** seen_;
};

}  // namespace

TEST(ComponentLookup, ABaseKindFindsTheFirstDerivedAndFollowsAddsAndRemovals) {
    test::TestScene t;
    Entity* e = t.scene().CreateEntity("E");
    // These two lookups come before any component exists, so that null answers are already
    // remembered when the Square arrives.
    EXPECT_EQ(e->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(e->GetComponent<Circle>(), nullptr);

    auto* square = e->AddComponent<Square>();
    EXPECT_EQ(e->GetComponent<Shape>(), square) << "a null answer is forgotten when a component comes";
    EXPECT_EQ(e->GetComponent<Circle>(), nullptr);
    auto* circle = e->AddComponent<Circle>();
    EXPECT_EQ(e->GetComponent<Shape>(), square) << "the first one added wins";
    EXPECT_EQ(e->GetComponent<Circle>(), circle);
    // A const kind must lead to the same component as the plain one.
    EXPECT_EQ(e->GetComponent<const Circle>(), circle);

    t.scene().Destroy(square);
    EXPECT_EQ(e->GetComponent<Shape>(), circle) << "a component marked for destruction is skipped at once";
    // The step carries out the removal. The answers must be the same before and after it, when the
    // square is only marked and when it is really gone.
    t.Step();
    EXPECT_EQ(e->GetComponent<Shape>(), circle);
    EXPECT_EQ(e->GetComponent<Square>(), nullptr);

    t.scene().Destroy(circle);
    EXPECT_EQ(e->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(e->GetComponent<Circle>(), nullptr);
    t.Step();
    // The lookups above answered null for both kinds. A new Circle must replace those answers, for
    // its own kind and for its base.
    auto* again = e->AddComponent<Circle>();
    EXPECT_EQ(e->GetComponent<Shape>(), again);
}

TEST(ComponentLookup, DestroyingAnEntityHidesItsComponentsAndThoseOfItsChildren) {
    test::TestScene t;
    Entity* parent = t.scene().CreateEntity("P");
    Entity* child = t.scene().CreateEntity("C", parent);
    parent->AddComponent<Circle>();
    child->AddComponent<Square>();
    // These lookups make both entities remember an answer. Without them the checks after Destroy
    // could pass even if old answers were never dropped.
    ASSERT_NE(parent->GetComponent<Shape>(), nullptr);
    ASSERT_NE(child->GetComponent<Shape>(), nullptr);
    // Only the parent is destroyed, and no frame follows. The mark alone must reach the child and
    // make its remembered Square invalid.
    t.scene().Destroy(parent);
    EXPECT_EQ(parent->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(child->GetComponent<Shape>(), nullptr);
}

TEST(ComponentLookup, MoreKindsThanRememberedStillAnswerRight) {
    test::TestScene t;
    Entity* e = t.scene().CreateEntity("E");
    auto* k0 = e->AddComponent<Kind<0>>();
    auto* k3 = e->AddComponent<Kind<3>>();
    auto* k7 = e->AddComponent<Kind<7>>();
    auto* k11 = e->AddComponent<Kind<11>>();
    // Each round asks for 13 kinds, four present and nine absent. The later rounds repeat the
    // questions after other kinds have had the chance to push answers out, so a mixed-up or stale
    // entry would show.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(e->GetComponent<Kind<0>>(), k0);
        EXPECT_EQ(e->GetComponent<Kind<1>>(), nullptr);
        EXPECT_EQ(e->GetComponent<Kind<2>>(), nullptr);
        EXPECT_EQ(e->GetComponent<Kind<3>>(), k3);
        EXPECT_EQ(e->GetComponent<Kind<4>>(), nullptr);
        EXPECT_EQ(e->GetComponent<Kind<5>>(), nullptr);
        EXPECT_EQ(e->GetComponent<Kind<6>>(), nullptr);
        EXPECT_EQ(e->GetComponent<Kind<7>>(), k7);
        EXPECT_EQ(e->GetComponent<Kind<8>>(), nullptr);
        EXPECT_EQ(e->GetComponent<Kind<9>>(), nullptr);
        EXPECT_EQ(e->GetComponent<Kind<10>>(), nullptr);
        EXPECT_EQ(e->GetComponent<Kind<11>>(), k11);
        EXPECT_EQ(e->GetComponent<Other>(), nullptr);
    }
    // Kind<9> has been answered with null three times by now, and adding it must override that.
    auto* k9 = e->AddComponent<Kind<9>>();
    EXPECT_EQ(e->GetComponent<Kind<9>>(), k9);
}

TEST(ComponentLookup, AComponentBeingDestroyedDoesNotFindItselfInItsOwnOnDisable) {
    test::TestScene t;
    Entity* e = t.scene().CreateEntity("E");
    SelfSeeker* seen = nullptr;
    auto* first = e->AddComponent<SelfSeeker>(&seen);
    auto* second = e->AddComponent<SelfSeeker>(&seen);
    ASSERT_EQ(e->GetComponent<SelfSeeker>(), first);  // remembered before the destruction
    t.scene().Destroy(first);
    // The destruction runs here and calls OnDisable on the first seeker. Its lookup must skip
    // itself, although it was the remembered answer, and find the second.
    t.Step();
    EXPECT_EQ(seen, second);
    EXPECT_EQ(e->GetComponent<SelfSeeker>(), second);
}

TEST(ComponentLookup, FindWithTagFollowsTagsActivationOrderAndDestruction) {
    test::TestScene t;
    Scene& s = t.scene();
    // The tree starts as Holder with A below it, then B. Search order follows the tree, so A comes
    // before B although B is the first to be tagged.
    Entity* holder = s.CreateEntity("Holder");
    Entity* a = s.CreateEntity("A", holder);
    Entity* b = s.CreateEntity("B");
    EXPECT_EQ(s.FindWithTag("Player"), nullptr);
    b->SetTag("Player");
    EXPECT_EQ(s.FindWithTag("Player"), b) << "a null answer is forgotten when a tag is set";
    a->SetTag("Player");
    EXPECT_EQ(s.FindWithTag("Player"), a) << "the first in the tree";
    // A keeps its tag and its own active flag. Only its parent is off, yet the answer must move on
    // to B and come back once the holder is active again.
    holder->SetActive(false);
    EXPECT_EQ(s.FindWithTag("Player"), b) << "an ancestor's deactivation counts";
    holder->SetActive(true);
    EXPECT_EQ(s.FindWithTag("Player"), a);
    // A parent comes before its children, so B now wins over A without a change to either tag.
    a->SetParent(b);
    EXPECT_EQ(s.FindWithTag("Player"), b) << "moved under b, which comes first";
    s.Destroy(b);
    EXPECT_EQ(s.FindWithTag("Player"), nullptr) << "b and a with it are being destroyed";
    t.Step();
    Entity* c = s.CreateEntity("C");
    EXPECT_EQ(s.FindWithTag("Player"), nullptr);
    c->SetTag("Player");
    EXPECT_EQ(s.FindWithTag("Player"), c);
    // Changing the tag must correct two answers: Player loses C and Enemy gains it.
    c->SetTag("Enemy");
    EXPECT_EQ(s.FindWithTag("Player"), nullptr);
    EXPECT_EQ(s.FindWithTag("Enemy"), c);
    // The holder was never given a tag, so Untagged is what an entity carries by default. C has a
    // tag by now, and A and B are gone.
    EXPECT_EQ(s.FindWithTag("Untagged"), holder);
}
