// Animators: clips from JSON, a controller's trigger, bool and exit transitions, events.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestScene.h"
#include "support/TempPath.h"

namespace ff::test {
namespace {

namespace fs = std::filesystem;

// Runs an Animator on a small controller and clip file written to a temporary folder, with sprites
// built in memory, and checks the state, the parameters, the sprite shown and the events raised.
// The fixture writes the files, creates the atlas and then attaches the controller, so a test
// starts with the animator in Idle. Most tests call Advance themselves to control the time
// exactly; the one about disabling lets the scene step instead. The expected values follow from
// the clip lengths in the JSON, so changing a frame list, a rate or a transition there shifts the
// numbers in the tests.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

/// An assets folder of its own with a clip file and a controller like the game's characters use.
class Animators : public ::testing::Test {
protected:
    // Static because the fixture calls it while its members are still being initialised. Both
    // root_ and ts_ take their path from here, so the files are written where the engine looks for
    // them.
    static EngineConfig Config() {
        EngineConfig c = TestScene::DefaultConfig();
        c.assetsDir = ff::test::TempPath("ff_render_animator_assets").string();
        return c;
    }

    Animators() : root_(Config().assetsDir) {
        // Clears what an interrupted earlier run may have left, so that only the files written
        // below can be found.
        fs::remove_all(root_);
        // Clip length is frames divided by fps: idle lasts 0.5 s, hurt 0.2 s, act 0.3 s, dying 0.2
        // s and dead 1 s. The Hit event sits on act's second frame, which begins at 0.1 s.
        Write(root_ / "Anim/Slime.json", R"({
          "atlas": "Test/Slime",
          "clips": {
            "idle":  { "frames": ["idle_0", "idle_1"], "fps": 4, "loop": true },
            "hurt":  { "frames": ["hurt_0", "hurt_1"], "fps": 10, "loop": false },
            "act":   { "frames": ["idle_0", "hurt_0", "idle_1"], "fps": 10, "loop": false,
                       "events": [ { "frame": 1, "name": "Hit" } ] },
            "dying": { "frames": ["hurt_1", "dead"], "fps": 10, "loop": false },
            "dead":  { "frames": ["dead"], "fps": 1, "loop": true }
          } })");
        // An exit transition waits for the clip to end; the others wait for a parameter. Open has
        // no way out except the any-state one, and it borrows the dead clip. Only Idle reacts to
        // OpenChest, which lets the tests leave that trigger waiting in another state.
        Write(root_ / "Anim/SlimeController.json", R"({
          "parameters": { "Damage": "trigger", "Action": "trigger", "Die": "bool", "DieOver": "bool",
                          "Alive": { "type": "bool", "default": true }, "OpenChest": "trigger" },
          "default": "Idle",
          "states": { "Idle": { "clip": "Anim/Slime:idle" }, "Hurt": { "clip": "Anim/Slime:hurt" },
                      "Act": { "clip": "Anim/Slime:act" }, "Dying": { "clip": "Anim/Slime:dying" },
                      "Dead": { "clip": "Anim/Slime:dead" }, "Open": { "clip": "Anim/Slime:dead" } },
          "transitions": [
            { "from": "any",   "to": "Dead",  "bool": "DieOver", "value": true },
            { "from": "Idle",  "to": "Dying", "bool": "Die", "value": true },
            { "from": "Hurt",  "to": "Dying", "bool": "Alive", "value": false },
            { "from": "Idle",  "to": "Dying", "bool": "Alive", "value": false },
            { "from": "Idle",  "to": "Hurt",  "trigger": "Damage" },
            { "from": "Hurt",  "to": "Hurt",  "trigger": "Damage" },
            { "from": "Hurt",  "to": "Idle",  "exit": true },
            { "from": "Idle",  "to": "Act",   "trigger": "Action" },
            { "from": "Act",   "to": "Idle",  "exit": true },
            { "from": "Dying", "to": "Dead",  "exit": true },
            { "from": "Idle",  "to": "Open",  "trigger": "OpenChest" }
          ] })");

        // The sprites, made in memory: five 4x4 frames side by side.
        SurfacePtr img(SDL_CreateRGBSurfaceWithFormat(0, 20, 4, 32, SDL_PIXELFORMAT_RGBA32));
        SpriteAtlas& atlas = ts_.engine().Service<SpriteLibrary>().Create("Test/Slime", std::move(img));
        // These names have to match the frame names in the clip file, since that is how a clip
        // refers to its sprites.
        const char* names[] = {"idle_0", "idle_1", "hurt_0", "hurt_1", "dead"};
        // Frame i starts at x = 4 * i, so dead, the last one, covers x from 16 to 19 of the 20
        // pixel wide image.
        for (int i = 0; i < 5; ++i) atlas.AddFrame(names[i], {i * 4, 0, 4, 4}, {0.5f, 0.5f}, 16);

        Entity* e = ts_.scene().CreateEntity("Slime");
        renderer_ = e->AddComponent<SpriteRenderer>();
        animator_ = e->AddComponent<Animator>();
        // Done last, because the controller is loaded during this call and its files have to be on
        // disk by then.
        animator_->SetController(std::string_view("Anim/SlimeController"));
    }
    ~Animators() override { fs::remove_all(root_); }

    // Gives an empty string while the renderer has no sprite, so a comparison fails readably
    // instead of following a null pointer.
    std::string Shown() const { return renderer_->sprite ? renderer_->sprite->name : ""; }

    fs::path root_;
    // Built before the constructor body runs, which is why the body can already use the engine and
    // the scene.
    TestScene ts_{Config()};
    SpriteRenderer* renderer_ = nullptr;
    Animator* animator_ = nullptr;
};

// The steps build on each other: each starts in the state, and with the parameters, that the
// previous one left, so they can't be reordered. OpenChest, set while Act is playing, stays
// pending through Act's exit to Idle and is used only on the following update. In the last step
// Alive is still false, so Hurt to Dying would hold as well; reaching Dead shows that the
// any-state transition, listed first, is the one taken.
TEST_F(Animators, StatesFollowTriggersBoolsAndClipEnds) {
    struct Step {
        const char* what;
        std::function<void(Animator&)> act;
        float seconds;
        const char* state;
    };
    const Step steps[] = {
        {"starts in the default state", [](Animator&) {}, 0.f, "Idle"},
        {"a trigger moves on", [](Animator& a) { a.SetTrigger("Damage"); }, 0.01f, "Hurt"},
        {"a one-shot clip plays through, then exits", [](Animator&) {}, 0.25f, "Idle"},
        {"a trigger that no transition of the state uses waits", [](Animator& a) { a.SetTrigger("OpenChest"); a.Play("Act"); }, 0.01f, "Act"},
        {"the one-shot clip ends", [](Animator&) {}, 0.35f, "Idle"},
        {"one transition an update: the waiting trigger is taken next", [](Animator&) {}, 0.01f, "Open"},
        {"Play jumps anywhere", [](Animator& a) { a.Play("Idle"); }, 0.f, "Idle"},
        {"a reset trigger is forgotten", [](Animator& a) { a.SetTrigger("Action"); a.ResetTrigger("Action"); }, 0.05f, "Idle"},
        {"unknown names change nothing", [](Animator& a) { a.SetTrigger("Nope"); a.SetBool("Nope", true); }, 0.05f, "Idle"},
        {"a bool moves on and the next exit follows", [](Animator& a) { a.SetBool("Alive", false); }, 0.01f, "Dying"},
        {"dying ends dead", [](Animator&) {}, 0.3f, "Dead"},
        {"any-state transition from anywhere", [](Animator& a) { a.Play("Hurt"); a.SetBool("DieOver", true); }, 0.01f, "Dead"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Parameters are changed first, because transitions are taken inside Advance. Play needs
        // no such update, as the step with 0 seconds shows.
        s.act(*animator_);
        animator_->Advance(s.seconds);
        EXPECT_EQ(animator_->currentState(), s.state);
    }
    // Bools keep their values after causing a transition, while the Damage trigger was used up by
    // the one it caused.
    EXPECT_FALSE(animator_->GetBool("Alive"));
    EXPECT_TRUE(animator_->GetBool("DieOver"));
    EXPECT_FALSE(animator_->GetTrigger("Damage"));
}

TEST_F(Animators, ATriggerIsUsedOnceAndReplaysTheState) {
    animator_->SetTrigger("Damage");
    animator_->Advance(0.01f);
    EXPECT_EQ(animator_->currentState(), "Hurt");
    EXPECT_FALSE(animator_->GetTrigger("Damage"));
    animator_->Advance(0.1f);
    // At least 0.1 s of the 0.2 s hurt clip has played, so the time is 0.5 or more. Without a
    // restart it would only grow further, and the check below 0.2 would fail.
    EXPECT_GT(animator_->normalizedTime(), 0.4f);
    animator_->SetTrigger("Damage");  // hit again while hurt: the clip starts over
    animator_->Advance(0.01f);
    EXPECT_EQ(animator_->currentState(), "Hurt");
    EXPECT_LT(animator_->normalizedTime(), 0.2f);
}

TEST_F(Animators, ALastingConditionDoesNotRestartTheStateItShows) {
    // Unlike a trigger, a bool isn't cleared when used, so the any-state transition to Dead still
    // holds on each later update.
    animator_->SetBool("DieOver", true);
    animator_->Advance(0.01f);
    ASSERT_EQ(animator_->currentState(), "Dead");
    animator_->Advance(0.5f);
    EXPECT_GT(animator_->normalizedTime(), 0.4f);  // still running, not re-entered each update
}

TEST_F(Animators, TheClipDrivesTheSpriteRenderer) {
    animator_->Advance(0.f);
    EXPECT_EQ(Shown(), "idle_0");
    // An idle frame lasts 0.25 s, so 0.26 s is just inside the second one. Another 0.25 s makes
    // 0.51 s, past the clip's 0.5 s, and the first frame is back.
    animator_->Advance(0.26f);  // 4 fps
    EXPECT_EQ(Shown(), "idle_1");
    animator_->Advance(0.25f);  // loops
    EXPECT_EQ(Shown(), "idle_0");
    animator_->Play("Dying");
    animator_->Advance(0.5f);  // a one-shot clip holds its last frame
    EXPECT_EQ(Shown(), "dead");
    EXPECT_EQ(animator_->currentSprite(), renderer_->sprite);
}

TEST_F(Animators, EachStateShowsItsOwnClipAtItsOwnRate) {
    // The animator keeps what a frame needs of the clip it shows; every way into a state
    // must give it the new clip's frames, rate and ending.
    struct Step {
        const char* what;
        std::function<void(Animator&)> act;
        float seconds;
        const char* shown;
    };
    // The times are picked so that a leftover rate would show. Idle after 0.15 s is at 0.15 * 4 =
    // 0.6, still its first frame, but at act's 10 fps it would be at 1.5, the second. After 0.3 s
    // it is at 1.2 and moves on. Hurt's second frame is read at 0.15 s, before the clip ends at
    // 0.2 s.
    const Step steps[] = {
        {"one state right after another", [](Animator& a) { a.Play("Hurt"); a.Play("Idle"); }, 0.05f, "idle_0"},
        {"act at 10 fps", [](Animator& a) { a.Play("Act"); }, 0.15f, "hurt_0"},
        {"idle at 4 fps", [](Animator& a) { a.Play("Idle"); }, 0.15f, "idle_0"},
        {"idle moves on at its own rate", [](Animator&) {}, 0.15f, "idle_1"},
        {"a trigger's state at 10 fps", [](Animator& a) { a.SetTrigger("Damage"); }, 0.f, "hurt_0"},
        {"its second frame", [](Animator&) {}, 0.15f, "hurt_1"},
        {"a one-frame clip", [](Animator& a) { a.Play("Dead"); }, 3.5f, "dead"},
        {"after a rebind the default clip", [](Animator& a) { a.Rebind(); }, 0.3f, "idle_1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*animator_);
        animator_->Advance(s.seconds);
        EXPECT_EQ(Shown(), s.shown);
    }
}

TEST_F(Animators, ListenersHearClipEventsAndEnds) {
    std::vector<std::string> heard;
    // A null owner ties the listener to no entity, in contrast to the test that destroys the
    // owner.
    animator_->Listen(nullptr, [&](const AnimatorEvent& e) {
        heard.push_back(std::string(e.kind == AnimatorEvent::Kind::ClipEnded ? "end " : "event ") +
                        std::string(e.state) + (e.name.empty() ? "" : " " + std::string(e.name)));
    });
    animator_->SetTrigger("Action");
    animator_->Advance(0.01f);
    // Together with the first update this makes 0.31 s, just past act's 0.3 s. The small steps put
    // the Hit event and the clip's end in different updates.
    for (int i = 0; i < 6; ++i) animator_->Advance(0.05f);
    EXPECT_EQ(heard, (std::vector<std::string>{"event Act Hit", "end Act"}));
    EXPECT_EQ(animator_->currentState(), "Idle");
}

TEST_F(Animators, AListenerGoesWithItsOwner) {
    Entity* owner = ts_.scene().CreateEntity("Owner");
    int calls = 0;
    animator_->Listen(owner, [&](const AnimatorEvent&) { ++calls; });
    ts_.scene().DestroyImmediate(owner);
    animator_->Play("Hurt");
    // Hurt ends after 0.2 s, so a listener still attached would have been called by now.
    animator_->Advance(0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(Animators, ADisabledAnimatorIsFrozen) {
    animator_->SetTrigger("Damage");
    // Here the scene's own update drives the animator, since a direct call of Advance would say
    // nothing about being enabled.
    ts_.Step();
    ASSERT_EQ(animator_->currentState(), "Hurt");
    animator_->SetEnabled(false);
    // Five times the length of hurt: if time still reached the animator, it would have left for
    // Idle.
    ts_.StepSeconds(1.f);
    EXPECT_EQ(animator_->currentState(), "Hurt");
    animator_->SetEnabled(true);
    ts_.StepSeconds(0.5f);
    EXPECT_EQ(animator_->currentState(), "Idle");
}

TEST_F(Animators, RebindStartsOverFromTheDefaultStateWithDefaultParameters) {
    std::vector<std::string> heard;
    animator_->Listen(nullptr, [&](const AnimatorEvent& e) { heard.push_back(std::string(e.state)); });
    animator_->SetBool("Alive", false);
    animator_->SetBool("DieOver", true);
    // Dead is reached by the any-state transition and has no use for Damage, so the trigger is
    // still pending when Rebind has to clear it.
    animator_->SetTrigger("Damage");
    animator_->Advance(0.5f);
    ASSERT_EQ(animator_->currentState(), "Dead");
    ASSERT_EQ(Shown(), "dead");

    animator_->Rebind();
    EXPECT_EQ(animator_->currentState(), "Idle");
    // Checked with no Advance in between: Rebind itself has to put the default clip's first frame
    // on the renderer.
    EXPECT_EQ(Shown(), "idle_0");
    EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0.f);
    EXPECT_TRUE(animator_->GetBool("Alive"));  // its default, not false
    EXPECT_FALSE(animator_->GetBool("DieOver"));
    EXPECT_FALSE(animator_->GetTrigger("Damage"));

    // The one-shot clip ends again, and the listener kept hears it.
    heard.clear();
    animator_->Play("Hurt");
    animator_->Advance(0.5f);
    // Hurt has already ended once and exited to Idle; playing it after the rebind must report its
    // end a second time, which gives two entries.
    animator_->Rebind();
    animator_->Play("Hurt");
    animator_->Advance(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Hurt", "Hurt"}));
}

TEST_F(Animators, ABrokenControllerIsReportedAndTheAnimatorIdles) {
    // Readable JSON with a faulty content: the transition leads to a state B that isn't defined.
    // The next file breaks off in the middle, and Missing is never written, so three kinds of
    // failure are covered.
    Write(root_ / "Anim/Broken.json", R"({ "states": { "A": {} }, "transitions": [ { "from": "A", "to": "B", "trigger": "X" } ] })");
    Write(root_ / "Anim/Garbled.json", R"({ "states": { "A": )");
    for (const char* path : {"Anim/Broken", "Anim/Garbled", "Anim/Missing"}) {
        SCOPED_TRACE(path);
        // Created anew for each path, so an error logged for one file can't satisfy the check for
        // the next.
        LogCapture log;
        Entity* e = ts_.scene().CreateEntity("Other");
        auto* a = e->AddComponent<Animator>();
        a->SetController(std::string_view(path));
        EXPECT_EQ(a->controller(), nullptr);
        // Cuts off the five characters of "Anim/", so the error has to mention the name of the
        // file, such as Broken.
        EXPECT_TRUE(log.Contains(std::string(path).substr(5), LogLevel::Error));
        // With no controller loaded, setting a trigger and advancing must still work, and the
        // state stays empty.
        a->SetTrigger("X");
        a->Advance(1.f);
        EXPECT_EQ(a->currentState(), "");
    }
}

}  // namespace
}  // namespace ff::test
