/*
 * Turns SDL events into their JSON form and back, as a recording does, and checks that nothing is
 * lost on the way. Events of kinds that are not recorded give no JSON, and a value that does not
 * fit its field is refused with an error naming the field.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/input/InputRecording.h"

namespace ff {
namespace {

// Clears the whole union, padding included, because the round trip is compared byte by byte with
// memcmp. A field set in a test but not carried by the JSON would therefore fail it.
SDL_Event Make(Uint32 type) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

// Every kind of event the game reads comes back from its JSON form with the fields it reads.
TEST(InputRecording, EveryRecordedEventKindRoundTrips) {
    std::vector<SDL_Event> events;
    SDL_Event key = Make(SDL_KEYDOWN);
    key.key.state = SDL_PRESSED;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    key.key.keysym.sym = SDLK_w;
    key.key.keysym.mod = KMOD_LSHIFT;
    key.key.repeat = 1;
    events.push_back(key);
    SDL_Event text = Make(SDL_TEXTINPUT);
    // The character takes three bytes in UTF-8, so the text has to survive as more than ASCII.
    std::strcpy(text.text.text, "火");
    events.push_back(text);
    SDL_Event motion = Make(SDL_MOUSEMOTION);
    motion.motion.x = 640, motion.motion.y = -3, motion.motion.xrel = -7, motion.motion.state = SDL_BUTTON_LMASK;
    events.push_back(motion);
    SDL_Event button = Make(SDL_MOUSEBUTTONUP);
    button.button.button = SDL_BUTTON_RIGHT, button.button.x = 12, button.button.y = 700, button.button.clicks = 2;
    events.push_back(button);
    SDL_Event wheel = Make(SDL_MOUSEWHEEL);
    wheel.wheel.y = -1, wheel.wheel.preciseY = -1.25f, wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    events.push_back(wheel);
    SDL_Event finger = Make(SDL_FINGERMOTION);
    // The touch id needs more than 32 bits, so a narrower integer on the way would change it.
    finger.tfinger.touchId = 1234567890123LL, finger.tfinger.fingerId = 9, finger.tfinger.x = 0.3f;
    // A fraction with many digits must come back as the same float after being written in decimal.
    finger.tfinger.y = 0.123456789f, finger.tfinger.dx = -0.01f, finger.tfinger.pressure = 0.5f;
    events.push_back(finger);
    SDL_Event pad = Make(SDL_CONTROLLERAXISMOTION);
    // The lowest value a signed 16-bit axis can hold, right at the edge of the accepted range.
    pad.caxis.which = 2, pad.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT, pad.caxis.value = -32768;
    events.push_back(pad);
    SDL_Event padButton = Make(SDL_CONTROLLERBUTTONDOWN);
    padButton.cbutton.which = 1, padButton.cbutton.button = SDL_CONTROLLER_BUTTON_START, padButton.cbutton.state = SDL_PRESSED;
    events.push_back(padButton);
    SDL_Event added = Make(SDL_CONTROLLERDEVICEADDED);
    added.cdevice.which = 3;
    events.push_back(added);
    SDL_Event window = Make(SDL_WINDOWEVENT);
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST, window.window.windowID = 1, window.window.data1 = 800;
    events.push_back(window);
    events.push_back(Make(SDL_QUIT));

    for (const SDL_Event& e : events) {
        auto json = EventToJson(e);
        ASSERT_TRUE(json) << e.type;
        std::string error;
        // Through text, as the file holds it.
        auto back = EventFromJson(nlohmann::json::parse(json->dump()), error);
        ASSERT_TRUE(back) << json->dump() << ": " << error;
        EXPECT_EQ(std::memcmp(&*back, &e, sizeof e), 0) << json->dump();
    }
}

TEST(InputRecording, EventsTheGameDoesNotReadAreNotRecorded) {
    EXPECT_FALSE(EventToJson(Make(SDL_CLIPBOARDUPDATE)));
    EXPECT_FALSE(EventToJson(Make(SDL_AUDIODEVICEADDED)));
}

TEST(InputRecording, AFieldOutOfItsRangeIsRefused) {
    std::string error;
    // An axis value is a signed 16-bit number, at most 32767, so 40000 must be refused and not
    // wrapped to a negative value.
    auto e = EventFromJson({{"t", "padaxis"}, {"which", 0}, {"axis", 1}, {"value", 40000}}, error);
    EXPECT_FALSE(e);
    EXPECT_NE(error.find("\"value\""), std::string::npos) << error;
}

}  // namespace
}  // namespace ff
