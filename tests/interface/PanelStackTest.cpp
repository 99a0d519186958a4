// The open-panel stack: Escape closes the topmost panel first, panels that want an answer stay,
// and the time scale follows the pausing panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/PanelStack.h"
#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "support/TestScene.h"

namespace ff::test {

namespace {

// Tests the stack with empty components on plain entities, since a panel needs only an entity that
// can be active and the options it was pushed with. Open pushes a panel whose close action notes
// its name and hides its entity, and the tests compare the noted names with the order expected.
// The stack is static and outlives each test, so the Stack helper clears it at both ends.
class Panel : public Component {};

struct Stack {
    TestScene ts;
    std::vector<std::string> closed;
    Stack() { PanelStack::Clear(); }
    // A destructor's body runs before the members are destroyed, so the stack is emptied while the
    // scene and its panels still exist.
    ~Stack() { PanelStack::Clear(); }

    Panel* Open(const std::string& name, bool closable, bool pauses) {
        Entity* e = ts.scene().CreateEntity(name);
        auto* p = e->AddComponent<Panel>();
        PanelStack::Options o;
        if (closable)
            o.close = [this, e, name] {
                closed.push_back(name);
                // Hiding the entity is all the close action does; the stack drops a panel once it
                // is no longer active, without a call to Remove.
                e->SetActive(false);
            };
        o.pauses = pauses;
        o.modal = pauses;
        PanelStack::Push(*p, o);
        return p;
    }
};

}  // namespace

TEST(PanelStack, EscapeClosesTheTopmostFirstThenTheOnesBelow) {
    Stack s;
    s.Open("map", true, false);
    s.Open("menu", true, true);
    s.Open("hint", true, true);
    EXPECT_EQ(PanelStack::Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(PanelStack::CloseTop());
    EXPECT_EQ(s.closed, (std::vector<std::string>{"hint", "menu", "map"}));
    EXPECT_FALSE(PanelStack::CloseTop()) << "nothing left: the caller may open the menu";
}

TEST(PanelStack, APanelWithoutACloseActionStaysAndUsesThePress) {
    Stack s;
    s.Open("map", true, false);
    s.Open("choice", false, true);
    // True means the press was used, not that something closed. The second call shows that the
    // choice goes on blocking the map.
    EXPECT_TRUE(PanelStack::CloseTop());
    EXPECT_TRUE(PanelStack::CloseTop());
    EXPECT_TRUE(s.closed.empty()) << "the map below the choice waits too";
    EXPECT_EQ(PanelStack::Count(), 2);
}

TEST(PanelStack, HiddenOrDestroyedPanelsDropOut) {
    Stack s;
    Panel* a = s.Open("a", true, false);
    Panel* b = s.Open("b", true, false);
    b->entity()->SetActive(false);
    EXPECT_EQ(PanelStack::Top(), a);
    s.ts.scene().Destroy(a->entity());
    // Destroy takes effect as the frame runs, so a step is needed before the count.
    s.ts.Step();
    EXPECT_EQ(PanelStack::Count(), 0);
}

TEST(PanelStack, TheGameStaysPausedUntilTheLastPausingPanelGoes) {
    struct Case {
        float before;
    };
    // Starting at 0 and 0.5 shows that the earlier scale is not restored: both end at 1. Each
    // round has its own scene and clock.
    for (Case c : {Case{1.f}, Case{0.f}, Case{0.5f}}) {
        Stack s;
        Time& t = s.ts.time();
        t.timeScale = c.before;
        Panel* map = s.Open("map", true, false);
        EXPECT_EQ(t.timeScale, c.before) << "a panel that does not pause leaves time alone";
        Panel* menu = s.Open("menu", true, true);
        Panel* prompt = s.Open("prompt", true, true);
        EXPECT_EQ(t.timeScale, 0.f);
        // The prompt's own close step sets 1; the menu under it keeps the game paused.
        t.timeScale = 1.f;
        prompt->entity()->SetActive(false);
        PanelStack::Remove(*prompt);
        // Remove sets the scale again from the panels that are left, so the menu's pause overrides
        // the 1 just written.
        EXPECT_EQ(t.timeScale, 0.f);
        menu->entity()->SetActive(false);
        PanelStack::Remove(*menu);
        EXPECT_EQ(t.timeScale, 1.f) << "back at exactly 1, whatever it was before (" << c.before << ")";
        PanelStack::Remove(*map);
        EXPECT_EQ(t.timeScale, 1.f);
    }
}

TEST(PanelStack, OnePressIsHandledOncePerFrame) {
    Stack s;
    s.Open("map", true, false);
    s.Open("tree", true, false);
    Engine& e = s.ts.engine();
    EXPECT_EQ(PanelStack::OnEscape(e), PanelStack::Escape::ClosedPanel);
    // The frame decides what counts as one press: a second call in the same frame closes nothing,
    // so "map" stays open until a step has passed.
    EXPECT_EQ(PanelStack::OnEscape(e), PanelStack::Escape::AlreadyHandled) << "a second reader of the same press";
    EXPECT_EQ(s.closed, std::vector<std::string>{"tree"});
    s.ts.Step();
    EXPECT_EQ(PanelStack::OnEscape(e), PanelStack::Escape::ClosedPanel);
    s.ts.Step();
    EXPECT_EQ(PanelStack::OnEscape(e), PanelStack::Escape::NothingOpen);
}

TEST(PanelStack, PushingAnOpenPanelAgainMovesItOnTop) {
    Stack s;
    Panel* a = s.Open("a", true, false);
    s.Open("b", true, false);
    // Pushing again also replaces the options. The close action given by Open is gone, so "a
    // again" is noted and "a" is not.
    PanelStack::Push(*a, {[&] { s.closed.push_back("a again"); a->entity()->SetActive(false); }, false, false, {}});
    EXPECT_EQ(PanelStack::Count(), 2);
    EXPECT_EQ(PanelStack::Top(), a);
    PanelStack::CloseTop();
    EXPECT_EQ(s.closed, std::vector<std::string>{"a again"});
}

}  // namespace ff::test
