// Renders sound presets to WAV files and prints what they hold, to listen to and check a
// preset outside the game:  render_audio [--notes] OUT_DIR assets/Audio/Coin.json ...
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Resources.h"

// Takes each preset path in turn through parsing, clip creation, rendering, a printed summary and
// a WAV named after the file's stem. A preset that fails to parse or build is counted and skipped,
// so the others still render. The exit status is 2 for bad usage, 1 if a preset failed in that way
// and 0 otherwise.
int main(int argc, char** argv) {
    bool printNotes = false;
    int i = 1;
    if (i < argc && std::strcmp(argv[i], "--notes") == 0) {
        printNotes = true;
        ++i;
    }
    if (argc - i < 2) {
        std::fprintf(stderr, "usage: render_audio [--notes] OUT_DIR PRESET.json...\n");
        return 2;
    }
    std::string outDir = argv[i++];
    std::filesystem::create_directories(outDir);
    int failures = 0;
    for (; i < argc; ++i) {
        std::string file = argv[i];
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto json = ff::ParseJson(text.str(), error);
        if (!json) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
            ++failures;
            continue;
        }
        std::string name = std::filesystem::path(file).stem().string();
        auto clip = ff::AudioClip::FromPreset(name, *json, file);
        if (!clip) {
            ++failures;
            continue;
        }
        // The clock brackets only the pcm() call, which keeps parsing and clip creation out of the
        // printed time.
        auto t0 = std::chrono::steady_clock::now();
        const ff::PcmBuffer& pcm = clip->pcm();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        double sum = 0;
        // Summed in double because one full-scale sample already adds 32768 * 32768 = 1073741824,
        // and two would overflow a 32-bit int.
        for (int16_t s : pcm.samples) sum += double(s) * s;
        // An empty buffer gives 0 instead of dividing by zero; samples all at 16384 give 0.5.
        double rms = pcm.samples.empty() ? 0 : std::sqrt(sum / pcm.samples.size()) / 32768.0;
        std::printf("%-14s %6.2f s  peak %5.3f  rms %5.3f  %s  rendered in %.0f ms\n", name.c_str(), clip->length(),
                    pcm.Peak() / 32768.0, rms, clip->loops() ? "loops" : "once ", ms);
        if (printNotes && clip->tune()) std::printf("%s", clip->tune()->Describe().c_str());
        ff::WriteWav(outDir + "/" + name + ".wav", pcm);
    }
    return failures ? 1 : 0;
}
