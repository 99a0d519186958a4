#include "platform/core/Trace.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace ff {

bool Trace::Open(const std::string& path) {
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        Log::Error("cannot write the trace file " + path);
        return false;
    }
    return true;
}

void Trace::Close() {
    if (out_.is_open()) out_.close();
}

void Trace::Write(const std::string& event, nlohmann::ordered_json fields) {
    if (!out_.is_open()) return;
    nlohmann::ordered_json line;
    line["event"] = event;
    line["frame"] = time_.frameCount;
    // Rounded so that a trace compares equal between runs of the same seed.
    line["t"] = std::round(time_.time * 1000.0) / 1000.0;
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace ff
