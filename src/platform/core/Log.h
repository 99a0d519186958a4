#pragma once
/// The game's log: print, warning and error lines. Lines go to standard error unless a capture is
/// installed (tests use `LogCapture` to read what was logged).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

enum class LogLevel { Print, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Print(std::string_view text) { Write(LogLevel::Print, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Lines below this level are dropped from standard error (captures still see them).
    static void SetConsoleLevel(LogLevel level);
    /// Installs a sink on top of the stack; the returned id removes it.
    static int PushSink(Sink sink);
    static void PopSink(int id);
};

/// Collects every line logged while it lives; nothing reaches the console meanwhile.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    /// True if some line of at least `level` contains `fragment`.
    bool Contains(std::string_view fragment, LogLevel level = LogLevel::Print) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int id_;
};

}  // namespace ff
