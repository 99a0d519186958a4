// Key bindings: remapping, refused conflicts naming both actions, reserved keys, the stored form
// and its bad entries, and Input reading the chosen keys instead of the fixed ones.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "support/TestScene.h"

namespace ff {
namespace {

// The tests change a KeyBindings through RebindKey, RebindPad or FromJson and read the outcome
// back with Find. A new KeyBindings starts on the defaults, so no test depends on another. The
// last test goes further: ApplyTo hands the bindings to Input, and events built here by hand stand
// in for a keyboard and a pad. Input answers frame by frame, so a Step lies between sending an
// event and checking its effect.
SDL_Event Key(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    return e;
}
SDL_Event PadButton(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    // The same instance id goes into each event, so they all read as coming from one controller.
    e.cbutton.which = 1;
    e.cbutton.button = uint8_t(b);
    return e;
}

// A pad input is a button or a trigger. The unused half needs its INVALID value, because zero is a
// real entry in both SDL enums: the A button and the left stick's X axis.
PadInput Button(SDL_GameControllerButton b) { return {b, SDL_CONTROLLER_AXIS_INVALID}; }

TEST(KeyBindings, DefaultsFollowTheInputMap) {
    KeyBindings k;
    // Find returns null for a name it does not know, so this has to stop the test before the lines
    // below dereference the result.
    ASSERT_NE(k.Find("Fire"), nullptr);
    EXPECT_EQ(k.Find("Fire")->key, SDL_SCANCODE_J);
    EXPECT_EQ(k.Find("Fire")->pad.trigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    EXPECT_EQ(k.Find("Dash")->pad.button, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(k.Find("MoveUp")->key, SDL_SCANCODE_W);
    // A movement action has two keys: key can be remapped, while fixedKey stays beside it and
    // still counts as taken when another action asks for it.
    EXPECT_EQ(k.Find("MoveUp")->fixedKey, SDL_SCANCODE_UP);
    EXPECT_EQ(k.Find("Nope"), nullptr);
}

TEST(KeyBindings, RemapOutcomes) {
    struct Case {
        const char* action;
        SDL_Scancode key;
        KeyBindings::Outcome outcome;
        const char* other;
    };
    for (const Case& c : {
             Case{"Fire", SDL_SCANCODE_L, KeyBindings::Outcome::Bound, ""},
             Case{"Fire", SDL_SCANCODE_SPACE, KeyBindings::Outcome::Conflict, "Dash"},
             Case{"Fire", SDL_SCANCODE_UP, KeyBindings::Outcome::Conflict, "MoveUp"},  // a fixed companion
             Case{"Slot1", SDL_SCANCODE_KP_2, KeyBindings::Outcome::Conflict, "Slot2"},
             Case{"Fire", SDL_SCANCODE_J, KeyBindings::Outcome::Bound, ""},  // its own key again
             Case{"MoveUp", SDL_SCANCODE_I, KeyBindings::Outcome::Bound, ""},
             Case{"Dash", SDL_SCANCODE_F11, KeyBindings::Outcome::Reserved, ""},
             Case{"Dash", SDL_SCANCODE_F1, KeyBindings::Outcome::Reserved, ""},
             Case{"Jump", SDL_SCANCODE_L, KeyBindings::Outcome::UnknownAction, ""},
         }) {
        SCOPED_TRACE(std::string(c.action) + " " + SDL_GetScancodeName(c.key));
        // Fresh defaults for each case: the first row puts Fire on L, and the fifth still finds it
        // on J.
        KeyBindings k;
        // Jump is no action, so Find gives null here; the placeholder is never compared, since the
        // check below is skipped for null as well.
        SDL_Scancode before = k.Find(c.action) ? k.Find(c.action)->key : SDL_SCANCODE_UNKNOWN;
        auto r = k.RebindKey(c.action, c.key);
        EXPECT_EQ(r.outcome, c.outcome);
        // Only a conflict names another action; the other outcomes leave this empty.
        EXPECT_EQ(r.otherAction, c.other);
        if (const auto* a = k.Find(c.action)) {
            EXPECT_EQ(a->key, r.ok() ? c.key : before) << "a refusal changes nothing";
        }
    }
}

TEST(KeyBindings, PadRemapRefusesConflictsAndKeepsMovementOnTheSticks) {
    KeyBindings k;
    EXPECT_TRUE(k.RebindPad("Dash", Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK)).ok());
    EXPECT_EQ(k.Find("Dash")->pad.button, SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    auto taken = k.RebindPad("Skill", Button(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(taken.outcome, KeyBindings::Outcome::Conflict);
    EXPECT_EQ(taken.otherAction, "Interact");
    auto dpad = k.RebindPad("Skill", Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    EXPECT_EQ(dpad.otherAction, "MoveLeft");
    // Movement answers Fixed, an outcome of its own, rather than a conflict that names another
    // action.
    EXPECT_EQ(k.RebindPad("MoveUp", Button(SDL_CONTROLLER_BUTTON_Y)).outcome, KeyBindings::Outcome::Fixed);
    // A trigger is a pad input like a button.
    auto trigger = k.RebindPad("Cannon", {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERRIGHT});
    EXPECT_EQ(trigger.otherAction, "Fire");
}

TEST(KeyBindings, StoredFormRoundTrips) {
    KeyBindings k;
    ASSERT_TRUE(k.RebindKey("Fire", SDL_SCANCODE_L).ok());
    ASSERT_TRUE(k.RebindKey("MoveLeft", SDL_SCANCODE_LSHIFT).ok());
    ASSERT_TRUE(k.RebindPad("Dash", Button(SDL_CONTROLLER_BUTTON_LEFTSTICK)).ok() == false);  // Cannon's
    ASSERT_TRUE(k.RebindPad("Dash", Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK)).ok());
    std::vector<std::string> problems;
    // Going through dump and parse tests the text as it would be stored, not just the JSON object
    // in memory.
    KeyBindings back = KeyBindings::FromJson(nlohmann::ordered_json::parse(k.ToJson().dump()), "KeyBindings.json", problems);
    // The streamed message is evaluated only on failure, when the list has an entry, so front() is
    // not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (const auto& a : k.actions()) {
        EXPECT_EQ(back.Find(a.name)->key, a.key) << a.name;
        EXPECT_EQ(back.Find(a.name)->pad, a.pad) << a.name;
    }
}

TEST(KeyBindings, BadStoredEntriesAreNamedAndKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* action;
        SDL_Scancode key;        // what the action ends on
        const char* problem;     // a part of the message
    };
    // A bad entry costs only itself: in the Jump row, Dash still moves to L. An action the file
    // leaves out keeps its default key and can conflict too: Fire on Space meets Dash there and
    // returns to J.
    for (const Case& c : {
             Case{R"({"keyboard": {"Fire": "Banana"}})", "Fire", SDL_SCANCODE_J, "Fire names the unknown key \"Banana\"; it keeps J"},
             Case{R"({"keyboard": {"Fire": 7}})", "Fire", SDL_SCANCODE_J, "Fire names the unknown key \"7\""},
             Case{R"({"keyboard": {"Fire": "F11"}})", "Fire", SDL_SCANCODE_J, "reserved key \"F11\""},
             Case{R"({"keyboard": {"Jump": "L", "Dash": "L"}})", "Dash", SDL_SCANCODE_L, "unknown action \"Jump\""},
             Case{R"({"keyboard": {"Fire": "Space"}})", "Fire", SDL_SCANCODE_J, "Fire and Dash both on \"Space\"; Fire keeps J"},
             Case{R"({"keyboard": []})", "Fire", SDL_SCANCODE_J, "\"keyboard\" is not an object"},
             Case{R"([1, 2])", "Fire", SDL_SCANCODE_J, "not an object of key bindings"},
         }) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        KeyBindings k = KeyBindings::FromJson(nlohmann::ordered_json::parse(c.json), "SaveData/KeyBindings.json", problems);
        EXPECT_EQ(k.Find(c.action)->key, c.key);
        // Exactly one message per case; the assert also guards the indexing below.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("SaveData/KeyBindings.json: "), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST(KeyBindings, ASwappedPairInTheFileIsKept) {
    std::vector<std::string> problems;
    // Space is Dash's default and J is Fire's. Taking the entries one at a time with RebindKey
    // would refuse the first, because Dash still holds Space then, so conflicts must be judged on
    // the file's keys together.
    KeyBindings k = KeyBindings::FromJson(nlohmann::ordered_json::parse(R"({"keyboard": {"Fire": "Space", "Dash": "J"}})"),
                                          "f", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(k.Find("Fire")->key, SDL_SCANCODE_SPACE);
    EXPECT_EQ(k.Find("Dash")->key, SDL_SCANCODE_J);
}

TEST(KeyBindings, InputReadsTheChosenKeys) {
    test::TestScene t;
    Input& in = t.engine().Service<Input>();
    KeyBindings k;
    ASSERT_TRUE(k.RebindKey("Fire", SDL_SCANCODE_L).ok());
    ASSERT_TRUE(k.RebindKey("MoveUp", SDL_SCANCODE_I).ok());
    ASSERT_TRUE(k.RebindPad("Dash", Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK)).ok());
    k.ApplyTo(in);

    in.HandleEvent(Key(SDL_SCANCODE_J, true));
    t.Step();
    EXPECT_FALSE(in.GetButton("Fire")) << "the old key lets go of the action";
    // J goes up before L goes down, so L alone can account for Fire below.
    in.HandleEvent(Key(SDL_SCANCODE_J, false));
    in.HandleEvent(Key(SDL_SCANCODE_L, true));
    t.Step();
    EXPECT_TRUE(in.GetButtonDown("Fire"));
    // Input also reports the raw key pressed, whatever action it belongs to.
    EXPECT_EQ(in.keyPressed(), SDL_SCANCODE_L);
    in.HandleEvent(Key(SDL_SCANCODE_L, false));

    in.HandleEvent(Key(SDL_SCANCODE_I, true));
    t.Step();
    EXPECT_GT(in.movement().y, 0.5f);
    in.HandleEvent(Key(SDL_SCANCODE_I, false));
    in.HandleEvent(Key(SDL_SCANCODE_W, true));
    t.Step();
    EXPECT_EQ(in.movement().y, 0.f) << "W no longer moves up";
    in.HandleEvent(Key(SDL_SCANCODE_W, false));
    in.HandleEvent(Key(SDL_SCANCODE_UP, true));
    t.Step();
    EXPECT_GT(in.movement().y, 0.5f) << "the arrow stays";
    in.HandleEvent(Key(SDL_SCANCODE_UP, false));

    in.HandleEvent(PadButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true));
    t.Step();
    EXPECT_TRUE(in.GetButtonDown("Dash"));
    EXPECT_EQ(in.padButtonPressed(), SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    // No release was sent, so the button is still held; the report ends because a new frame began.
    t.Step();
    EXPECT_EQ(in.padButtonPressed(), SDL_CONTROLLER_BUTTON_INVALID) << "only in the frame of the press";
    EXPECT_TRUE(in.GetButton("Fire") == false);
    EXPECT_EQ(in.Binding(in.FindButton("Fire"))->mouseButton, SDL_BUTTON_LEFT) << "the mouse stays";
}

}  // namespace
}  // namespace ff
