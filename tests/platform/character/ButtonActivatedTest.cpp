// The button zone: its action runs only while the player stands in it and presses the action
// button; entering with several colliders is one visit; a subclass can gate the action and
// extend the enter and exit hooks; uses may be limited and spaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "platform/character/ButtonActivated.h"

namespace ff::test {
namespace {

/// A zone that acts only while `open`, as the room chest does while enemies live.
class GatedZone : public ButtonActivated {
public:
    bool open = true;
    std::vector<std::string>* journal = nullptr;
    // While `open` is false the base method is not reached at all, so a press in the zone leaves
    // `uses` as it was.
    void TriggerButtonAction() override {
        if (open) ButtonActivated::TriggerButtonAction();
    }
    // Notes the visit before passing it on. `journal` is used without a null check, so it has to
    // be set before the first character can enter.
    void TriggerEnter(Character& c) override {
        journal->push_back("enter");
        ButtonActivated::TriggerEnter(c);
    }
    void TriggerExit(Character& c) override {
        journal->push_back("exit");
        ButtonActivated::TriggerExit(c);
    }
};

class Zone : public ::testing::Test {
protected:
    // The 2 by 2 box centred on (6, 0) spans x from 5 to 7, so a hero of radius 0.3 at the origin
    // starts well outside. The prompt begins switched off, which lets a test see the zone switch
    // it on.
    void SetUp() override {
        manager = t.AddInputManager();
        Entity* chest = t.scene().CreateEntity("Chest");
        chest->SetPosition({6, 0});
        auto* area = chest->AddComponent<BoxCollider2D>();
        area->SetSize({2, 2});
        area->SetIsTrigger(true);
        zone = chest->AddComponent<GatedZone>();
        zone->journal = &journal;
        prompt = t.scene().CreateEntity("Prompt", chest);
        prompt->SetActive(false);
        zone->buttonPrompt = prompt;
        zone->OnActivation(nullptr, [this] { ++uses; });
        hero = t.AddCharacter("Hero", {0, 0});
        t.Step();
    }
    // The release gets a step of its own, so two calls in a row make two separate presses instead
    // of one long hold.
    void Press() {
        t.Key(SDL_SCANCODE_E, true);
        t.Step();
        t.Key(SDL_SCANCODE_E, false);
        t.Step();
    }
    // SetPosition jumps straight there; the steps after it give physics and zone time to notice
    // the overlap before a test checks it.
    void Enter() {
        hero->SetPosition({6, 0});
        t.Step(3);
    }
    void Leave() {
        hero->SetPosition({0, 0});
        t.Step(3);
    }

    CharacterScene t;
    InputManager* manager = nullptr;
    GatedZone* zone = nullptr;
    Entity* prompt = nullptr;
    Entity* hero = nullptr;
    std::vector<std::string> journal;
    int uses = 0;
};

TEST_F(Zone, ActsOnlyWhileThePlayerIsInsideAndPressesTheButton) {
    Press();
    EXPECT_EQ(uses, 0) << "pressed outside";
    Enter();
    EXPECT_EQ(zone->characterInside(), hero->GetComponent<Character>());
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_EQ(uses, 0) << "standing there is not using it";
    t.Key(SDL_SCANCODE_E, true);
    t.Step(10);  // holding is one press
    t.Key(SDL_SCANCODE_E, false);
    t.Step();
    EXPECT_EQ(uses, 1);
    Press();
    EXPECT_EQ(uses, 2);
    Leave();
    EXPECT_FALSE(prompt->activeSelf());
    Press();
    EXPECT_EQ(uses, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(Zone, TheOnScreenActionButtonWorksToo) {
    Enter();
    // The hook reports the press at the start of the frame, before components update. It is
    // cleared after one step, or the button would be reported down again in each later frame.
    t.frameStart().hook = [&] { manager->InteractButtonDown(); };
    t.Step();
    t.frameStart().hook = nullptr;
    t.Step();
    EXPECT_EQ(uses, 1);
}

TEST_F(Zone, ASubclassCanHoldTheActionBack) {
    zone->open = false;
    Enter();
    Press();
    // A press made while closed is not saved up: after opening, one more press gives 1, not 2.
    EXPECT_EQ(uses, 0);
    zone->open = true;
    Press();
    EXPECT_EQ(uses, 1);
}

TEST_F(Zone, TwoCollidersOfThePlayerAreOneVisit) {
    Entity* feet = t.scene().CreateEntity("Feet", hero);
    auto* c = feet->AddComponent<CircleCollider2D>();
    c->SetRadius(0.2f);
    c->SetIsTrigger(true);
    Enter();
    // The body reaches back to 7.2 - 0.3 = 6.9, still left of the box's edge at 7, so this move
    // must not end the visit.
    hero->SetPosition({7.2f, 0});  // body still inside, the second collider too
    t.Step(3);
    Leave();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(Zone, OthersThanThePlayerDoNotCount) {
    Entity* slime = t.AddCharacter("Slime", {6, 0}, CharacterTypes::AI);
    (void)slime;
    t.Step(3);
    EXPECT_EQ(zone->characterInside(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Zone, LimitedUsesRunOutAndUsesAreSpaced) {
    zone->unlimitedActivations = false;
    zone->maxNumberOfActivations = 2;
    zone->delayBetweenUses = 1.f;
    Enter();
    Press();
    // This press falls inside the 1 second delay. It is refused without using up one of the two
    // activations, so the press after the wait still counts.
    Press();
    EXPECT_EQ(uses, 1) << "too soon after the first";
    t.StepSeconds(1.f);
    Press();
    EXPECT_EQ(uses, 2);
    EXPECT_FALSE(zone->activable());
    EXPECT_FALSE(prompt->activeSelf());
    // Waiting out the delay again leaves the spent limit as the reason why the last press does
    // nothing.
    t.StepSeconds(1.f);
    Press();
    EXPECT_EQ(uses, 2);
}

TEST_F(Zone, AutoActivationActsOnEntering) {
    zone->autoActivation = true;
    Enter();
    EXPECT_EQ(uses, 1);
    Press();
    EXPECT_EQ(uses, 1);
}

TEST_F(Zone, AZoneSwitchedOffLetsThePlayerGo) {
    Enter();
    zone->entity()->SetActive(false);
    // No step lies between switching off and this check: the exit is delivered at once. Switching
    // on again with the hero still there counts as a new visit.
    EXPECT_EQ(zone->characterInside(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter", "exit"}));
    zone->entity()->SetActive(true);
    t.Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter", "exit", "enter"}));
    Press();
    EXPECT_EQ(uses, 1);
}

}  // namespace
}  // namespace ff::test
