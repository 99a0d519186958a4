/*
 * Writes SDL input events to a text file of JSON lines and reads them back as the same kinds of
 * events, tied to frame numbers and frame times. A recording starts with a header line, goes on
 * with frame records in ascending order and ends with a line giving the frame count. The recorder
 * gathers events as they come and `EndFrame` files them under a frame, leaving out quiet frames
 * whose time has not changed. The replay loads the whole file first, checking each line, then
 * answers by frame number and fills those gaps from the record before. `EventToJson` and
 * `EventFromJson` share one table of kinds and must agree on field names.
 */
#include "platform/input/InputRecording.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

namespace ff {

namespace {

using nlohmann::json;

// Pairs an SDL event type with the word that stands for it in the "t" field.
struct Kind {
    Uint32 type;
    const char* name;
};

// The event kinds a recording can hold; other types are dropped on writing. The words are part of
// the file format, so changing one makes existing recordings fail with "unknown event kind". A new
// kind that carries data also needs a case in both switches below.
constexpr Kind kKinds[] = {
    {SDL_KEYDOWN, "keydown"},
    {SDL_KEYUP, "keyup"},
    {SDL_TEXTINPUT, "text"},
    {SDL_MOUSEMOTION, "mousemotion"},
    {SDL_MOUSEBUTTONDOWN, "mousedown"},
    {SDL_MOUSEBUTTONUP, "mouseup"},
    {SDL_MOUSEWHEEL, "wheel"},
    {SDL_FINGERDOWN, "fingerdown"},
    {SDL_FINGERMOTION, "fingermotion"},
    {SDL_FINGERUP, "fingerup"},
    {SDL_CONTROLLERDEVICEADDED, "padadded"},
    {SDL_CONTROLLERDEVICEREMOVED, "padremoved"},
    {SDL_CONTROLLERBUTTONDOWN, "paddown"},
    {SDL_CONTROLLERBUTTONUP, "padup"},
    {SDL_CONTROLLERAXISMOTION, "padaxis"},
    {SDL_WINDOWEVENT, "window"},
    {SDL_APP_WILLENTERBACKGROUND, "background"},
    {SDL_APP_DIDENTERFOREGROUND, "foreground"},
    {SDL_QUIT, "quit"},
};

// Null tells `EventToJson` that the event is not one to record.
const char* NameOf(Uint32 type) {
    for (const Kind& k : kKinds)
        if (k.type == type) return k.name;
    return nullptr;
}

std::optional<Uint32> TypeOf(const std::string& name) {
    for (const Kind& k : kKinds)
        if (name == k.name) return k.type;
    return std::nullopt;
}

// Reads a field into an SDL member of whatever integer or float type it has.
template <typename T>
bool Read(const json& j, const char* key, T& out, std::string& error) {
    // `out` is written only once the value has passed the checks, and `error` only on failure.
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) {
        error = std::string("field \"") + key + "\" is missing or not a number";
        return false;
    }
    if constexpr (std::is_floating_point_v<T>) {
        out = it->get<T>();
    } else {
        // A number written with a fraction, even 3.0, counts as a float in the JSON library and is
        // refused here.
        if (!it->is_number_integer()) {
            error = std::string("field \"") + key + "\" is not a whole number";
            return false;
        }
        auto v = it->get<long long>();
        // Compares in `long long` before narrowing, so a value too big for the SDL member is an
        // error rather than wrapped: 300 for a `Uint8` button fails, since its range is 0 to 255.
        if (v < (long long)std::numeric_limits<T>::min() || v > (long long)std::numeric_limits<T>::max()) {
            error = std::string("field \"") + key + "\" is out of range";
            return false;
        }
        out = T(v);
    }
    return true;
}

}  // namespace

// Gives nothing for kinds outside the table. Timestamps and the pressed/released state are not
// written: the state follows from the kind when read back, and the timestamp becomes 0.
std::optional<json> EventToJson(const SDL_Event& e) {
    const char* name = NameOf(e.type);
    if (!name) return std::nullopt;
    json j{{"t", name}};
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            j["scancode"] = int(e.key.keysym.scancode);
            j["sym"] = int(e.key.keysym.sym);
            j["mod"] = int(e.key.keysym.mod);
            j["repeat"] = int(e.key.repeat);
            break;
        case SDL_TEXTINPUT:
            j["text"] = std::string(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            j["which"] = e.motion.which;
            j["state"] = e.motion.state;
            j["x"] = e.motion.x;
            j["y"] = e.motion.y;
            j["xrel"] = e.motion.xrel;
            j["yrel"] = e.motion.yrel;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            j["which"] = e.button.which;
            j["button"] = int(e.button.button);
            j["clicks"] = int(e.button.clicks);
            j["x"] = e.button.x;
            j["y"] = e.button.y;
            break;
        case SDL_MOUSEWHEEL:
            j["which"] = e.wheel.which;
            j["x"] = e.wheel.x;
            j["y"] = e.wheel.y;
            j["direction"] = e.wheel.direction;
            j["preciseX"] = e.wheel.preciseX;
            j["preciseY"] = e.wheel.preciseY;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Touch and finger ids are 64-bit in SDL, so they are written at full width;
            // `EventFromJson` reads them back through `long long` too.
            j["touch"] = (long long)e.tfinger.touchId;
            j["finger"] = (long long)e.tfinger.fingerId;
            j["x"] = e.tfinger.x;
            j["y"] = e.tfinger.y;
            j["dx"] = e.tfinger.dx;
            j["dy"] = e.tfinger.dy;
            j["pressure"] = e.tfinger.pressure;
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            // SDL puts a device index here for an added pad but an instance id for a removed one;
            // the number is stored as it comes.
            j["which"] = e.cdevice.which;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            j["which"] = e.cbutton.which;
            j["button"] = int(e.cbutton.button);
            break;
        case SDL_CONTROLLERAXISMOTION:
            j["which"] = e.caxis.which;
            j["axis"] = int(e.caxis.axis);
            j["value"] = int(e.caxis.value);
            break;
        case SDL_WINDOWEVENT:
            j["window"] = e.window.windowID;
            j["event"] = int(e.window.event);
            j["data1"] = e.window.data1;
            j["data2"] = e.window.data2;
            break;
        // Background, foreground and quit carry nothing beyond their kind.
        default:
            break;
    }
    return j;
}

// The reverse of `EventToJson`. On failure it returns nothing and `error` names the problem;
// unknown extra fields are ignored.
std::optional<SDL_Event> EventFromJson(const json& j, std::string& error) {
    if (!j.is_object() || !j.contains("t") || !j["t"].is_string()) {
        error = "an event without its kind (\"t\")";
        return std::nullopt;
    }
    auto type = TypeOf(j["t"].get<std::string>());
    if (!type) {
        error = "unknown event kind \"" + j["t"].get<std::string>() + "\"";
        return std::nullopt;
    }
    SDL_Event e;
    // Clears the whole union, so members the file does not carry, such as the timestamp, read as
    // zero instead of leftover memory.
    std::memset(&e, 0, sizeof e);
    e.type = *type;
    bool ok = true;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int scancode = 0, sym = 0, mod = 0;
            // The chain stops at the first bad field, so `error` names that one. Scancode and sym
            // go through plain ints because their SDL types are not all ones `Read` can fill:
            // `SDL_Scancode` is an enum.
            ok = Read(j, "scancode", scancode, error) && Read(j, "sym", sym, error) && Read(j, "mod", mod, error) &&
                 Read(j, "repeat", e.key.repeat, error);
            e.key.keysym.scancode = SDL_Scancode(scancode);
            e.key.keysym.sym = SDL_Keycode(sym);
            e.key.keysym.mod = Uint16(mod);
            e.key.state = e.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            break;
        }
        case SDL_TEXTINPUT: {
            auto it = j.find("text");
            // The size must stay below the array's, leaving room for the terminating zero that the
            // copy below includes: with SDL's 32-byte array, 31 bytes of text fit and 32 do not.
            // Bytes count here, not characters.
            if (it == j.end() || !it->is_string() || it->get<std::string>().size() >= sizeof e.text.text) {
                error = "field \"text\" is missing, not a text or too long";
                ok = false;
                break;
            }
            std::string text = it->get<std::string>();
            std::memcpy(e.text.text, text.c_str(), text.size() + 1);
            break;
        }
        case SDL_MOUSEMOTION:
            ok = Read(j, "which", e.motion.which, error) && Read(j, "state", e.motion.state, error) &&
                 Read(j, "x", e.motion.x, error) && Read(j, "y", e.motion.y, error) &&
                 Read(j, "xrel", e.motion.xrel, error) && Read(j, "yrel", e.motion.yrel, error);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ok = Read(j, "which", e.button.which, error) && Read(j, "button", e.button.button, error) &&
                 Read(j, "clicks", e.button.clicks, error) && Read(j, "x", e.button.x, error) &&
                 Read(j, "y", e.button.y, error);
            e.button.state = e.type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            break;
        case SDL_MOUSEWHEEL:
            ok = Read(j, "which", e.wheel.which, error) && Read(j, "x", e.wheel.x, error) &&
                 Read(j, "y", e.wheel.y, error) && Read(j, "direction", e.wheel.direction, error) &&
                 Read(j, "preciseX", e.wheel.preciseX, error) && Read(j, "preciseY", e.wheel.preciseY, error);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            long long touch = 0, finger = 0;
            ok = Read(j, "touch", touch, error) && Read(j, "finger", finger, error) && Read(j, "x", e.tfinger.x, error) &&
                 Read(j, "y", e.tfinger.y, error) && Read(j, "dx", e.tfinger.dx, error) &&
                 Read(j, "dy", e.tfinger.dy, error) && Read(j, "pressure", e.tfinger.pressure, error);
            e.tfinger.touchId = SDL_TouchID(touch);
            e.tfinger.fingerId = SDL_FingerID(finger);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            ok = Read(j, "which", e.cdevice.which, error);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ok = Read(j, "which", e.cbutton.which, error) && Read(j, "button", e.cbutton.button, error);
            e.cbutton.state = e.type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            break;
        case SDL_CONTROLLERAXISMOTION:
            ok = Read(j, "which", e.caxis.which, error) && Read(j, "axis", e.caxis.axis, error) &&
                 Read(j, "value", e.caxis.value, error);
            break;
        case SDL_WINDOWEVENT:
            ok = Read(j, "window", e.window.windowID, error) && Read(j, "event", e.window.event, error) &&
                 Read(j, "data1", e.window.data1, error) && Read(j, "data2", e.window.data2, error);
            break;
        default:
            break;
    }
    // A half-filled event never leaves this function; the cases above only clear `ok`.
    if (!ok) return std::nullopt;
    return e;
}

// Starts the file afresh, discarding what it held. The path is kept for the error message in
// `Close`.
bool InputRecorder::Open(const std::string& path, const json& header, std::string& error) {
    path_ = path;
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + path;
        return false;
    }
    json head = header;
    // Set after copying the caller's header, so it overrides a "recording" entry there. `Load`
    // looks for this key on the first line.
    head["recording"] = 1;
    out_ << head.dump() << '\n';
    return true;
}

// Holds the event until `EndFrame` gives it a frame number; arrival order is kept.
void InputRecorder::Event(const SDL_Event& event) {
    if (auto j = EventToJson(event)) pending_.push_back(std::move(*j));
}

// Call once per frame with rising numbers, after that frame's events have been passed to `Event`:
// `Load` refuses a number that repeats or goes back.
void InputRecorder::EndFrame(long frame, float dt) {
    if (!out_.is_open()) return;
    // A frame with no events and exactly the last written time needs no record. If frames 0 to 4
    // all take 0.016 s and an event comes in frame 3, only records 0 and 3 are written, and `Find`
    // gives frames 1, 2 and 4 their times from those.
    if (pending_.empty() && lastDt_ && *lastDt_ == dt) return;
    json line{{"f", frame}, {"dt", dt}};
    if (!pending_.empty()) line["e"] = std::move(pending_);
    pending_ = json::array();
    lastDt_ = dt;
    // `dump` without an indent keeps the record on one line and escapes line breaks inside
    // strings, which `Load` relies on as it reads line by line.
    out_ << line.dump() << '\n';
}

// Writes the closing line that `Load` requires. Closing when no file is open succeeds and does
// nothing.
bool InputRecorder::Close(long frames, std::string& error) {
    if (!out_.is_open()) return true;
    out_ << json{{"frames", frames}}.dump() << '\n';
    // Output is buffered, so a full disk may show only now; the stream state is checked after the
    // flush and again after the close.
    out_.flush();
    bool good = bool(out_);
    out_.close();
    if (!good || out_.fail()) {
        error = "writing the recording " + path_ + " failed (is the disk full?)";
        return false;
    }
    return true;
}

// Replaces what was loaded before. It stops at the first bad line, and the members then hold what
// was read up to there, so the data is for use only after a true result.
bool InputReplay::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the recording " + path;
        return false;
    }
    header_ = json();
    frames_.clear();
    frameCount_ = -1;
    std::string text;
    long lineNo = 0;
    long lastFrame = -1;
    // Callers may pass `error` itself as `why`: the new text is built in full before it is
    // assigned.
    auto fail = [&](const std::string& why) {
        error = path + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, text)) {
        ++lineNo;
        if (text.empty()) continue;
        // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next
        // line.
        json line = json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) return fail("not a JSON object");
        // The header must be on the very first line. Empty lines are skipped but still counted, so
        // a header after one is read as a frame record and fails.
        if (lineNo == 1) {
            if (!line.contains("recording")) return fail("not a recording (no \"recording\" header)");
            header_ = std::move(line);
            continue;
        }
        if (line.contains("frames")) {
            // Frames count from 0, so a last record for frame 7 needs a count of at least 8. A
            // larger count is fine, as quiet frames at the end leave no record.
            if (!line["frames"].is_number_integer() || line["frames"].get<long long>() < lastFrame + 1)
                return fail("\"frames\" is not a whole number past the last frame");
            frameCount_ = long(line["frames"].get<long long>());
            continue;
        }
        FrameRecord record;
        if (!Read(line, "f", record.frame, error) || !Read(line, "dt", record.dt, error)) return fail(error);
        // Strictly rising numbers are what the binary search in `Find` depends on. Starting from
        // -1, this also refuses negative frames.
        if (record.frame <= lastFrame) return fail("frame " + std::to_string(record.frame) + " is out of order");
        // Written as a negated range so that a NaN would fail as well; 0 is accepted, 10 is not.
        if (!(record.dt >= 0.f && record.dt < 10.f)) return fail("a frame time outside 0 to 10 s");
        if (line.contains("e")) {
            if (!line["e"].is_array()) return fail("\"e\" is not a list of events");
            for (const json& ev : line["e"]) {
                auto event = EventFromJson(ev, error);
                if (!event) return fail(error);
                record.events.push_back(*event);
            }
        }
        lastFrame = record.frame;
        frames_.push_back(std::move(record));
    }
    // Still null when the file had no lines or only empty ones.
    if (header_.is_null()) return fail("the recording is empty");
    // -1 means no closing line was met, as when the recording run ended before `Close`.
    if (frameCount_ < 0) return fail("the recording ends without its closing line (cut short?)");
    return true;
}

const InputReplay::FrameRecord* InputReplay::Find(long frame) const {
    // The last record at or before the frame: its time holds until the next record.
    auto it = std::upper_bound(frames_.begin(), frames_.end(), frame,
                               [](long f, const FrameRecord& r) { return f < r.frame; });
    // No record at or before this frame. With records at 5 and 9, frame 4 ends here, while frame 7
    // gets record 5. The pointer returned below points into `frames_` and lasts until the next
    // `Load`.
    if (it == frames_.begin()) return nullptr;
    return &*std::prev(it);
}

// Falls back to a 60th of a second for frames before the first record.
float InputReplay::FrameTime(long frame) const {
    const FrameRecord* r = Find(frame);
    return r ? r->dt : 1.f / 60.f;
}

// Returns a reference, hence the static empty list for frames without events.
const std::vector<SDL_Event>& InputReplay::EventsBefore(long frame) const {
    static const std::vector<SDL_Event> kNone;
    const FrameRecord* r = Find(frame);
    // Unlike the time, events belong to their own frame alone. `Find` returns record 5 for frame 7
    // too, and without the equality test its events would be played again in each frame up to the
    // next record.
    return r && r->frame == frame ? r->events : kNone;
}

}  // namespace ff
