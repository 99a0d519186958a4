// A session recorded and played back: the replay feeds the game the same events on the same
// frames, so the run's trace comes out the same, headless or windowed.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "support/TempPath.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The output holds stdout and stderr together. The exit code is -1 when the game could not be
// started or its shell did not exit normally.
struct Outcome {
    int exitCode;
    std::string output;
};

// Runs the game through a shell and blocks until it ends. The arguments are pasted in unquoted, so
// a path with spaces would split.
Outcome RunGame(const std::string& args, bool headless = true) {
    std::string dataDir = ff::test::TempPath("fourfloors-replay-data").string();
    // The dummy drivers let even the windowed run work without a display or sound device.
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + FF_GAME_EXE +
                      (headless ? " --headless " : " ") + args + " --data-dir " + dataDir + " 2>&1";
    Outcome o{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return o;
    // A line longer than the buffer arrives in pieces, which the appending joins again.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), int(buf.size()), p)) o.output += buf.data();
    int status = pclose(p);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Whatever the game saved goes away here, so no run starts from the state of an earlier one.
    fs::remove_all(dataDir);
    return o;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Everything after the first line, which says whether the run was headless.
std::string AfterStartLine(const std::string& trace) {
    auto nl = trace.find('\n');
    return nl == std::string::npos ? std::string() : trace.substr(nl + 1);
}

json Key(const char* kind, int sym, int scancode) {
    return {{"t", kind}, {"sym", sym}, {"scancode", scancode}, {"mod", 0}, {"repeat", 0}};
}

json Mouse(const char* kind, int x, int y) {
    return {{"t", kind}, {"which", 0}, {"button", 1}, {"clicks", 1}, {"x", x}, {"y", y}};
}

// A player starts from the title, walks right out of the spawn room, answers the difficulty
// prompt with the mouse ("Easy", the left button), fires and walks on into the next room.
void WriteScriptedSession(const fs::path& path) {
    // SDL key codes for letters are their lowercase ASCII values, while scancodes name the
    // physical key; an event carries both.
    constexpr int kD = 100, kScanD = 7, kJ = 106, kScanJ = 13;
    std::ofstream out(path);
    out << json{{"recording", 1}, {"seed", 5}, {"level", 1}, {"difficulty", -1}, {"touch", false}, {"lang", "en"}}.dump()
        << '\n';
    // Writes one line per call, leaving out "e" when there are no events. Calls must go in rising
    // frame order, since a recording whose frames step back is refused.
    auto frame = [&](long f, json events) {
        json line{{"f", f}, {"dt", 1.0 / 60.0}};
        if (!events.empty()) line["e"] = std::move(events);
        out << line.dump() << '\n';
    };
    frame(0, json::array());
    // The title's start button.
    frame(15, json::array({json{{"t", "mousemotion"}, {"which", 0}, {"state", 0}, {"x", 640}, {"y", 328}, {"xrel", 0}, {"yrel", 0}},
                           Mouse("mousedown", 640, 328)}));
    frame(18, json::array({Mouse("mouseup", 640, 328)}));
    // This key stays down until frame 525, through the prompt and both presses of the other key:
    // 495 frames, or 8.25 seconds at 1/60 each.
    frame(30, json::array({Key("keydown", kD, kScanD)}));
    frame(85, json::array({Key("keydown", kJ, kScanJ),
                           json{{"t", "mousemotion"}, {"which", 0}, {"state", 0}, {"x", 900}, {"y", 300}, {"xrel", 4}, {"yrel", 0}}}));
    frame(87, json::array({Key("keyup", kJ, kScanJ)}));
    frame(225, json::array({json{{"t", "mousemotion"}, {"which", 0}, {"state", 0}, {"x", 428}, {"y", 465}, {"xrel", 0}, {"yrel", 0}},
                            Mouse("mousedown", 428, 465)}));
    frame(228, json::array({Mouse("mouseup", 428, 465)}));
    frame(325, json::array({Key("keydown", kJ, kScanJ)}));
    frame(445, json::array({Key("keyup", kJ, kScanJ)}));
    frame(525, json::array({Key("keyup", kD, kScanD)}));
    // The closing line marks the recording as complete; without it the game reports it cut short.
    // Its count leaves 400 frames after the last event at 525.
    out << json{{"frames", 925}}.dump() << '\n';
}

// The script is replayed once while recording, and that trace becomes the reference. The new
// recording, not the script, then drives two headless runs and a windowed one.
TEST(RecordReplay, ARecordedSessionReplaysToTheSameTraceTwiceAndWindowed) {
    fs::path dir = ff::test::TempPath("fourfloors-replay");
    fs::create_directories(dir);
    WriteScriptedSession(dir / "script.jsonl");

    // Played from the script while recording: the recording is a session of its own.
    auto first = RunGame("--replay " + (dir / "script.jsonl").string() + " --record " + (dir / "rec.jsonl").string() +
                         " --trace " + (dir / "t0.jsonl").string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string original = Read(dir / "t0.jsonl");
    // The events did their work: the prompt was answered by the click, and the walk went on.
    EXPECT_NE(original.find(R"("event":"prompt_answered")"), std::string::npos) << original;
    EXPECT_NE(original.find(R"("button":"Easy")"), std::string::npos) << original;
    // Checked on the reference because equal traces alone would prove little if the session had
    // stalled early.
    EXPECT_NE(original.find(R"("index":1)"), std::string::npos) << original;

    for (const char* name : {"t1.jsonl", "t2.jsonl"}) {
        auto again = RunGame("--replay " + (dir / "rec.jsonl").string() + " --trace " + (dir / name).string());
        ASSERT_EQ(again.exitCode, 0) << again.output;
        // Both runs are headless like the reference, so the whole trace must match, first line
        // included.
        EXPECT_EQ(Read(dir / name), original) << name;
    }
    auto windowed = RunGame("--replay " + (dir / "rec.jsonl").string() + " --trace " + (dir / "tw.jsonl").string(),
                            /*headless=*/false);
    ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
    EXPECT_EQ(AfterStartLine(Read(dir / "tw.jsonl")), AfterStartLine(original));
    fs::remove_all(dir);
}

TEST(RecordReplay, AnUnusableRecordingIsRefusedWithItsFileAndLine) {
    fs::path dir = ff::test::TempPath("fourfloors-replay-bad");
    fs::create_directories(dir);
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // A valid header, so that the cases using it fail on a later line; only the last case goes
    // without.
    const std::string head = R"({"recording":1,"seed":1})" "\n";
    // Each text breaks one rule: no closing line, an unknown kind, frame 2 after frame 3, a key
    // event without its scancode, no header.
    const Case cases[] = {
        {"cut.jsonl", head + R"({"f":0,"dt":0.0166})" "\n", "cut short"},
        {"kind.jsonl", head + R"({"f":0,"dt":0.0166,"e":[{"t":"teleport"}]})" "\n" R"({"frames":5})" "\n",
         "unknown event kind \"teleport\""},
        {"order.jsonl", head + R"({"f":3,"dt":0.0166})" "\n" R"({"f":2,"dt":0.0166})" "\n" R"({"frames":5})" "\n",
         "out of order"},
        {"field.jsonl", head + R"({"f":0,"dt":0.0166,"e":[{"t":"keydown","sym":100}]})" "\n" R"({"frames":5})" "\n",
         "\"scancode\""},
        {"nohead.jsonl", R"({"f":0,"dt":0.0166})" "\n", "not a recording"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the game starts.
        std::ofstream(dir / c.name) << c.text;
        auto o = RunGame("--replay " + (dir / c.name).string());
        // Exactly 1 means a deliberate refusal; a run ended by a signal would give another code.
        EXPECT_EQ(o.exitCode, 1) << c.name << "\n" << o.output;
        EXPECT_NE(o.output.find(c.name), std::string::npos) << o.output;
        EXPECT_NE(o.output.find(c.message), std::string::npos) << c.name << "\n" << o.output;
    }
    fs::remove_all(dir);
}

// On Linux /dev/full opens normally but fails writes with "no space left", so this covers errors
// that come after a successful open.
TEST(RecordReplay, ARecordingThatCannotBeWrittenFailsTheRun) {
    auto o = RunGame("--frames 30 --record /dev/full");
    EXPECT_NE(o.exitCode, 0) << o.output;
    EXPECT_NE(o.output.find("/dev/full"), std::string::npos) << o.output;
}

}  // namespace
