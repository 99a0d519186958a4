#include <gtest/gtest.h>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/templates/Templates.h"
#include "support/TestScene.h"

using namespace ff;

// A template carries an audio source with its clip by path; the clone plays it on awake, and a
// clone of the live entity keeps every field.
TEST(AudioComponents, ATemplateMakesAPlayingSource) {
    test::TestScene t;
    RegisterAudioComponents(t.engine().Service<ComponentRegistry>());
    auto& templates = t.engine().Service<Templates>();
    LogCapture log;
    auto tpl = templates.Parse(Json::parse(R"({"name": "Clock", "components": [{"type": "AudioSource",
        "clip": "Audio/TimeNecklace", "loop": true, "volume": 0.6, "mute": false, "pitch": 1.0,
        "playOnAwake": true, "spatialBlend": 0}]})"), "Clock.json");
    ASSERT_TRUE(tpl) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    Entity* clock = templates.Instantiate(*tpl);
    ASSERT_TRUE(clock);
    auto* source = clock->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->clip().path(), "Audio/TimeNecklace");
    EXPECT_FLOAT_EQ(source->volume(), 0.6f);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    t.StepSeconds(2.5f);
    EXPECT_TRUE(source->isPlaying());

    Entity* copy = templates.Clone(*clock);
    ASSERT_TRUE(copy);
    auto* copied = copy->GetComponent<AudioSource>();
    EXPECT_EQ(copied->clip().path(), "Audio/TimeNecklace");
    EXPECT_FLOAT_EQ(copied->volume(), 0.6f);
    EXPECT_TRUE(copied->loop());

    // A sound that cannot be made is told when the template is read, not when it would play.
    log.Clear();
    auto quiet = templates.Parse(Json::parse(R"({"components": [{"type": "AudioSource", "clip": "Audio/Nope",
        "playOnAwake": false}]})"), "Quiet.json");
    ASSERT_TRUE(quiet);
    EXPECT_TRUE(log.Contains("Nope.json", LogLevel::Error));

    auto bad = templates.Parse(Json::parse(R"({"components": [{"type": "AudioSource", "clip": 3}]})"), "Bad.json");
    EXPECT_FALSE(bad);
    EXPECT_TRUE(log.Contains("resource path of a sound", LogLevel::Error));
}
