/*
 * Feeds damaged, mistyped and missing presets to the clip library and checks both what comes back
 * and what is logged. Each test writes its JSON into a scratch assets folder and then builds a
 * scene whose config points there. A fault that makes the sound impossible gives a null clip and
 * an error, while an unknown key gives a warning and a usable clip. A source handed a failing clip
 * stays silent.
 */
#include <gtest/gtest.h>

#include <string>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Log.h"

using namespace ff;

// A damaged preset gives no clip and one error that names the file and what is wrong.
TEST(PresetErrors, EachFaultIsNamedWithItsFile) {
    // The text is a whole preset file, and the fault is a piece of the message it must cause.
    // Paths in the messages count list places from 0, so /layers/0/wave is the wave of the first
    // layer, but steps of a pattern count from 1: in "C4 - X9 ." the bad X9 is step 3.
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"({"type": "effect", "layers": [ {"wave": "sine", )", "not valid JSON"},
        {R"([1, 2, 3])", "must be a JSON object"},
        {R"({"type": "song"})", "/type: expected \"effect\" or \"tune\""},
        {R"({"type": "effect", "layers": []})", "/layers: expected a list of at least one layer"},
        {R"({"type": "effect", "layers": [{"wave": "sqare"}]})", "/layers/0/wave: unknown wave \"sqare\""},
        {R"({"type": "effect", "layers": [{"note": "H4"}]})", "/layers/0/note: expected a note name"},
        {R"({"type": "effect", "layers": [{"attack": -1}]})", "/layers/0/attack: must be between 0 and 30"},
        {R"({"type": "effect", "layers": [{"volume": "loud"}]})", "/layers/0/volume: expected a number"},
        {R"({"type": "effect", "loop": true, "layers": [{}]})", "a looping effect needs a \"length\""},
        {R"({"type": "tune", "instruments": {"a": {}}, "channels": [{"name": "c", "instrument": "b"}],
             "patterns": {"P": {"c": "C4"}}, "order": ["P"]})",
         "/channels/0/instrument: no instrument \"b\""},
        {R"({"type": "tune", "instruments": {"a": {}}, "channels": [{"name": "c", "instrument": "a"}],
             "patterns": {"P": {"c": "C4 - X9 ."}}, "order": ["P"]})",
         "/patterns/P/c: step 3: \"X9\" is not a note"},
        {R"({"type": "tune", "instruments": {"a": {}}, "channels": [{"name": "c", "instrument": "a"}],
             "patterns": {"P": {"c": "C4"}}, "order": ["P", "Q"]})",
         "/order/1: no pattern \"Q\""},
        {R"({"type": "tune", "instruments": {"a": {}}, "channels": [{"name": "d", "kit": {"k": "a"}}],
             "patterns": {"P": {"d": "k s"}}, "order": ["P"]})",
         "\"s\" is not a key of the kit"},
        {R"({"type": "tune", "instruments": {"a": {}}, "channels": [{"name": "c", "instrument": "a"}],
             "patterns": {"P": {"lead": "C4"}}, "order": ["P"]})",
         "/patterns/P/lead: no channel \"lead\""},
    };
    test::ScratchAssets assets("errors");
    for (auto& c : cases) {
        assets.Write("Audio/Bad", c.text);
        // Each case overwrites the same file, so it needs a scene of its own: a library that had
        // already marked this path as bad would stay quiet about the new fault.
        test::TestScene t(assets.Config());
        LogCapture log;
        auto& lib = t.engine().Service<ClipLibrary>();
        EXPECT_EQ(lib.Get("Audio/Bad"), nullptr) << c.fault;
        // This has to be an ASSERT, because the failure messages below read Lines()[0], which
        // needs a captured line.
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.fault;
        EXPECT_TRUE(log.Contains(assets.File("Audio/Bad"), LogLevel::Error)) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(c.fault, LogLevel::Error)) << log.Lines()[0].text;
        // Known bad: asked again, it stays quiet and still gives nothing.
        EXPECT_EQ(lib.Get("Audio/Bad"), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST(PresetErrors, UnknownKeysWarnButTheSoundStays) {
    test::ScratchAssets assets("typo");
    assets.Write("Audio/Typo", R"({"type": "effect", "layers": [{"wave": "sine", "atack": 0.1, "_note": "fine"}]})");
    test::TestScene t(assets.Config());
    LogCapture log;
    EXPECT_NE(t.engine().Service<ClipLibrary>().Get("Audio/Typo"), nullptr);
    EXPECT_TRUE(log.Contains("/layers/0: unknown key \"atack\"", LogLevel::Warning));
    // Checked at every level: unlike the misspelt key, the one with the underscore must not be
    // mentioned at all.
    EXPECT_FALSE(log.Contains("_note"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(PresetErrors, ASourceWithABrokenOrMissingClipStaysQuiet) {
    test::ScratchAssets assets("source");
    // This file exists but has a string where the list of layers belongs. Audio/Missing is never
    // written, which covers the other way to fail.
    assets.Write("Audio/Bad", R"({"type": "effect", "layers": "none"})");
    test::TestScene t(assets.Config());
    LogCapture log;
    auto* source = t.scene().CreateEntity("Speaker")->AddComponent<AudioSource>();
    for (const char* path : {"Audio/Bad", "Audio/Missing"}) {
        source->SetClip(AudioClipRef(path));
        source->Play();
        source->PlayOneShot(AudioClipRef(path));
        t.Step();
        EXPECT_FALSE(source->isPlaying()) << path;
    }
    // The device is asked as well, since PlayOneShot takes voices of its own beside the clip's.
    EXPECT_EQ(t.engine().Service<AudioDevice>().ActiveCount(), 0);
    EXPECT_TRUE(log.Contains("Bad.json", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Missing.json", LogLevel::Error));
}
