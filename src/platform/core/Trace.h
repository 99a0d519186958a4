#pragma once
/// The game's event trace: one JSON object per line, written when `--trace FILE` is given.
/// Every line carries the event name, the frame and the game time; the rest is the event's own.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace ff {

struct Time;

class Trace {
public:
    explicit Trace(const Time& time) : time_(time) {}
    /// Opens (truncates) the file; false with a logged error when it cannot be written.
    bool Open(const std::string& path);
    /// Closes the file; false (logged once) when any line or the close itself failed.
    bool Close();
    bool IsOpen() const { return out_.is_open(); }
    /// True once a write, flush or close failed (a full disk): the file is incomplete.
    bool failed() const { return failed_; }
    /// Writes {"event": name, "frame": ..., "t": ..., ...fields}. Does nothing when closed.
    void Write(const std::string& event, nlohmann::ordered_json fields = nlohmann::ordered_json::object());

private:
    void Fail(const char* what);

    const Time& time_;
    std::ofstream out_;
    std::string path_;
    bool failed_ = false;
};

}  // namespace ff
