#pragma once
/// Input sessions written to a file and played back: every input and window event with the frame
/// it arrived in, and each frame's length, so a replay feeds the game exactly what the player's
/// session fed it and the same run results (a bug report becomes a repeatable case).
///
/// The file is JSON lines: first a header {"recording": 1, "seed": S, ...settings of the run},
/// then one line per frame that had events or a frame time other than the last one:
/// {"f": frame, "dt": seconds, "e": [events]}, and last {"frames": N}. Frames without a line
/// repeat the last frame time and had no events. Events are keys, mouse, wheel, pads, fingers, text, window and quit.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

namespace ff {

/// The fields of an event the game reads, as JSON; nothing for event kinds it does not use.
std::optional<nlohmann::json> EventToJson(const SDL_Event& event);
/// Back from JSON; nothing (and `error` set) for a malformed or unknown event.
std::optional<SDL_Event> EventFromJson(const nlohmann::json& json, std::string& error);

class InputRecorder {
public:
    /// Opens (truncates) the file and writes the header; false with `error` set when it cannot.
    bool Open(const std::string& path, const nlohmann::json& header, std::string& error);
    bool IsOpen() const { return out_.is_open(); }
    /// An event that arrived before `frame` runs.
    void Event(const SDL_Event& event);
    /// Ends the frame's record: its number and length, with the events since the last call.
    void EndFrame(long frame, float dt);
    /// Writes the closing line with the number of frames run, flushes and closes; false with
    /// `error` set when any write failed (a full disk).
    bool Close(long frames, std::string& error);

private:
    std::ofstream out_;
    std::string path_;
    nlohmann::json pending_ = nlohmann::json::array();
    std::optional<float> lastDt_;
};

class InputReplay {
public:
    /// Reads the whole file; false with `error` naming the file and line when it is malformed.
    bool Load(const std::string& path, std::string& error);
    const nlohmann::json& header() const { return header_; }
    /// The length of `frame` and the events that arrived before it.
    float FrameTime(long frame) const;
    const std::vector<SDL_Event>& EventsBefore(long frame) const;
    /// Frames in the recording: a replay stops after the last.
    long frameCount() const { return frameCount_; }

private:
    struct FrameRecord {
        long frame = 0;
        float dt = 0;
        std::vector<SDL_Event> events;
    };
    const FrameRecord* Find(long frame) const;

    nlohmann::json header_;
    std::vector<FrameRecord> frames_;  // ascending by frame
    long frameCount_ = 0;
};

}  // namespace ff
