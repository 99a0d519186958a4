#pragma once
/// The command line of `fourfloors`: what the player or a test asked for, checked before anything
/// starts. A bad option is reported with a clear message and exit code 2.
#include <optional>
#include <string>
#include <vector>

namespace ff::app {

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until the window closes (headless: until the run ends)
    std::optional<int> seed;
    std::string dataDir;  // empty: the platform's data folder
    std::string traceFile;
    bool traceState = false;  // with --trace: a line a frame with the random state and every body
    std::string screenshotFile;
    std::string language;  // empty: the device's
    std::string assetsDir;  // empty: the packaged assets
    bool demo = false;
    bool autoplay = false;
    int runs = 1;  // with autoplay: runs played one after the other in one process
    bool touch = false;  // on-screen controls from the start
    bool talents = false;  // the talent tree open from the start
    bool achievements = false;  // the achievements page open from the start
    bool awards = false;        // the awards page open from the start
    int difficulty = -1;  // -1: ask the player
    int level = 1;        // the floor the run starts on (makers: a floor's enemies at once)
    std::string recordFile;  // write every input event with its frame here
    std::string replayFile;  // play a recording back instead of reading the devices
    std::string menuPage;  // a screen to open at the start (pictures, makers); empty: none
    bool help = false;
    std::optional<std::string> printText;  // a language key whose text to print, then exit
    std::string ads;  // the ads provider ("none", "demo"); empty: the setting "广告演示", else none
    bool keys = false;  // the key bindings page open from the start (to look at it)
    /// Headless without --frames: frames after which a run that has not ended is given up (an hour).
    long headlessCapFrames = 60L * 60 * 60;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace ff::app
