/*
 * Turns the argument list into an Options record and an error text, starting nothing itself. One
 * left-to-right pass matches each argument by exact name; three local helpers fetch and check a
 * following value and move the index past it. The first bad option ends the pass at once, while
 * rules that involve two options wait until the end, so their order on the line does not matter. A
 * repeated option keeps its last value. The caller must test error first, because options already
 * holds what was parsed before the failure.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace ff::app {

namespace {

// Succeeds only if the whole text is one decimal number that fits a long: "12x", "+5" and " 7"
// fail. After "12x" the output already holds 12, so it counts only when the result is true.
bool ParseLong(const std::string& text, long& out) {
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::string UsageText() {
    // The literals join into one string. Names, ranges and defaults are repeated by hand, such as
    // 1-1000 for --runs, so a change in ParseCommandLine must be made here as well.
    return "Usage: fourfloors [options]\n"
           "  --headless          run without window or sound, at a fixed 1/60 s a frame\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed the random source (the same seed plays the same run)\n"
           "  --data-dir DIR      where the game keeps saves and settings\n"
           "  --trace FILE        write game events to FILE, one JSON object a line\n"
           "  --trace-state       with --trace: also a line a frame with every moving body (to compare builds)\n"
           "  --screenshot FILE   write the last frame to FILE as PNG\n"
           "  --lang TAG          interface language, e.g. zh-CN, zh-TW, en (default: the device's)\n"
           "  --assets DIR        load content from DIR instead of the packaged assets\n"
           "  --demo              show the engine demo scene instead of the game\n"
           "  --autoplay          let the pilot play the run\n"
           "  --runs N            with --autoplay: play N runs one after the other (1-1000)\n"
           "  --touch             show the on-screen joystick and buttons from the start\n"
           "  --talents           open the talent tree at the start (to look at it)\n"
           "  --achievements      open the achievements page at the start (to look at it)\n"
           "  --awards            open the awards page at the start (to look at it)\n"
           "  --difficulty N      0 easy, 1 normal, 2 hell; answers the difficulty prompt\n"
           "  --level N           start the run on floor N (1-4), at the difficulty of --difficulty\n"
           "                      (normal without it); for makers, like the F1-F4 keys\n"
           "  --record FILE       write every input event with its frame (and the seed) to FILE\n"
           "  --replay FILE       play a recording back, headless or windowed: the same run results\n"
           "  --print-text KEY    print the text of language key KEY (in --lang's language) and exit\n"
           "  --ads PROVIDER      the advertisement provider: none (default) or demo (a card to close)\n"
           "  --keys              open the key bindings page at the start (to look at it)\n"
           "  --menu PAGE         open a screen at the start: settings, equipment, awards,\n"
           "                      achievements (the menu on that page), end (the end-of-run screen),\n"
           "                      map (the room map), controls (the title's controls)\n"
           "  --help              show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Notes that the option was present, since --runs 1 leaves the same value as the default.
    bool runsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // A reference to the option's own element, so error messages still name the option after
        // value() has moved i on.
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            // A value may start with one dash but not two: --seed -5 gives -5, while --trace
            // --headless reports that --trace needs a value instead of taking --headless as a file
            // name.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Both bounds are included. Text that is no number and a number out of range give the same
        // message; for --level 5 it says that the option takes a whole number from 1 to 4, not
        // "5".
        auto number = [&](long& out, long lo, long hi) -> bool {
            std::string text;
            if (!value(text)) return false;
            if (!ParseLong(text, out) || out < lo || out > hi) {
                r.error = "option " + a + " takes a whole number from " + std::to_string(lo) + " to " +
                          std::to_string(hi) + ", not \"" + text + "\"";
                return false;
            }
            return true;
        };
        // An empty path would silently mean the default (for --data-dir, the player's real profile).
        auto path = [&](std::string& out) -> bool {
            if (!value(out)) return false;
            if (out.empty()) {
                r.error = "option " + a + " takes a path, not an empty value";
                return false;
            }
            return true;
        };
        long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!number(n, 0, 1000000000L)) return r;
            o.frames = n;
        } else if (a == "--seed") {
            if (!number(n, -2147483648L, 2147483647L)) return r;
            o.seed = int(n);
        } else if (a == "--difficulty") {
            if (!number(n, 0, 2)) return r;
            o.difficulty = int(n);
        } else if (a == "--level") {
            if (!number(n, 1, 4)) return r;
            o.level = int(n);
        } else if (a == "--runs") {
            if (!number(n, 1, 1000)) return r;
            o.runs = int(n);
            runsGiven = true;
        } else if (a == "--data-dir") {
            if (!path(o.dataDir)) return r;
        } else if (a == "--record") {
            if (!path(o.recordFile)) return r;
        } else if (a == "--replay") {
            if (!path(o.replayFile)) return r;
        } else if (a == "--trace") {
            if (!path(o.traceFile)) return r;
        } else if (a == "--trace-state") {
            o.traceState = true;
        } else if (a == "--screenshot") {
            if (!path(o.screenshotFile)) return r;
        } else if (a == "--lang") {
            // An empty value passes here, unlike for paths, and stands for the device's language.
            if (!value(o.language)) return r;
        } else if (a == "--assets") {
            if (!path(o.assetsDir)) return r;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--touch") {
            o.touch = true;
        } else if (a == "--talents") {
            o.talents = true;
        } else if (a == "--achievements") {
            o.achievements = true;
        } else if (a == "--awards") {
            o.awards = true;
        } else if (a == "--print-text") {
            std::string key;
            if (!value(key)) return r;
            o.printText = key;
        } else if (a == "--ads") {
            if (!value(o.ads)) return r;
            // An empty value is refused too, so after a good parse an empty ads field means the
            // option was not given.
            if (o.ads != "none" && o.ads != "demo") {
                r.error = "option --ads takes none or demo, not \"" + o.ads + "\"";
                return r;
            }
        } else if (a == "--keys") {
            o.keys = true;
        } else if (a == "--menu") {
            if (!value(o.menuPage)) return r;
            static const char* kPages[] = {"settings", "equipment", "awards", "achievements", "end", "map", "controls"};
            // The comparison is by content, because menuPage is a std::string. The message below
            // and the usage text list the same pages, so a new page has to go into all three.
            if (std::find(std::begin(kPages), std::end(kPages), o.menuPage) == std::end(kPages)) {
                r.error = "option --menu takes settings, equipment, awards, achievements, end, map or controls, not \"" + o.menuPage + "\"";
                return r;
            }
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after it, so an unknown option later on the line still yields an
            // error.
            o.help = true;
        } else {
            r.error = "unknown option \"" + a + "\" (see --help)";
            return r;
        }
    }
    // The pilot plays with the model, not with device events: there is nothing of it to replay.
    if (!o.replayFile.empty() && o.autoplay) r.error = "--replay and --autoplay cannot be used together";
    // These checks do not return early: if several rules are broken, the last one's message
    // replaces the others.
    if (!o.replayFile.empty() && !o.recordFile.empty() && o.replayFile == o.recordFile)
        r.error = "--record and --replay name the same file";
    // Only the pilot starts the next run by itself; a player does that at the end-of-run box.
    if (runsGiven && !o.autoplay) r.error = "option --runs needs --autoplay";
    return r;
}

}  // namespace ff::app
