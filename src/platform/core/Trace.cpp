#include "platform/core/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace ff {

bool Trace::Open(const std::string& path) {
    path_ = path;
    failed_ = false;
    out_.clear();
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        Log::Error("cannot write the trace file " + path);
        return false;
    }
    return true;
}

void Trace::Fail(const char* what) {
    if (failed_) return;  // one message for the whole run
    failed_ = true;
    int err = errno;
    Log::Error("cannot write the trace file " + path_ + " (" + what + " failed" +
               (err ? std::string(": ") + std::strerror(err) : std::string()) + "); the trace is incomplete");
}

bool Trace::Close() {
    if (!out_.is_open()) return !failed_;
    errno = 0;
    out_.flush();
    if (!out_) Fail("flush");
    out_.close();
    if (!out_) Fail("close");
    return !failed_;
}

void Trace::Write(const std::string& event, nlohmann::ordered_json fields) {
    // A file already cut short is not filled further.
    if (!out_.is_open() || failed_) return;
    nlohmann::ordered_json line;
    line["event"] = event;
    line["frame"] = time_.frameCount;
    // Rounded so that a trace compares equal between runs of the same seed.
    line["t"] = std::round(time_.time * 1000.0) / 1000.0;
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    errno = 0;
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) Fail("write");
}

}  // namespace ff
