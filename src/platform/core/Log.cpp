/*
 * Sends each log line to one place: the newest sink on a process-wide stack, or standard error
 * when the stack is empty. Sinks below the top get nothing, so a nested LogCapture hides lines
 * from the outer one until it is destroyed. The shared state sits in function-local statics, built
 * on first use, so static initialisers elsewhere can already log.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace ff {

namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
// The log is process-wide by nature: it has to work before any engine exists.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
LogLevel& ConsoleLevel() {
    static LogLevel level = LogLevel::Print;
    return level;
}
int& NextId() {
    static int id = 1;
    return id;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Print: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& sinks = Sinks();
    if (!sinks.empty()) {
        sinks.back().sink(level, text);
        return;
    }
    if (level < ConsoleLevel()) return;
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
}

void Log::SetConsoleLevel(LogLevel level) { ConsoleLevel() = level; }

int Log::PushSink(Sink sink) {
    int id = NextId()++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

// Removal goes by id, so sinks may leave in any order; an unknown id changes nothing.
void Log::PopSink(int id) {
    auto& sinks = Sinks();
    for (auto it = sinks.begin(); it != sinks.end(); ++it)
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
}

LogCapture::LogCapture() {
    // The view may not outlive the call, so the text is copied.
    id_ = Log::PushSink([this](LogLevel l, std::string_view t) { lines_.push_back({l, std::string(t)}); });
}

LogCapture::~LogCapture() { Log::PopSink(id_); }

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    for (auto& l : lines_)
        if (l.level >= level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Matches the level exactly, whereas Contains takes it as a minimum.
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level ? 1 : 0;
    return n;
}

}  // namespace ff
