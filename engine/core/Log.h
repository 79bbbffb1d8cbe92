#pragma once
// One log for the whole game: lines go to stderr and to any capture sinks (tests read them).

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace tp {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Writing
    static void Write(LogLevel level, std::string_view line);
    template <class... A> static void Info(const A&... parts) { Write(LogLevel::Info, Join(parts...)); }
    template <class... A> static void Warn(const A&... parts) { Write(LogLevel::Warning, Join(parts...)); }
    template <class... A> static void Error(const A&... parts) { Write(LogLevel::Error, Join(parts...)); }

    // Sinks
    static int AddSink(Sink sink);          // returns an id for RemoveSink
    static void RemoveSink(int id);
    static void SetEcho(bool toStderr);     // tests keep stderr quiet
    static void SetMinimumEchoLevel(LogLevel level);

    // Once-only lines, so a missing file does not flood the log every frame
    static bool FirstTime(std::string_view key);
    static void ForgetOnce();

private:
    template <class... A> static std::string Join(const A&... parts) {
        std::ostringstream s;
        (s << ... << parts);
        return s.str();
    }
};

// Captures every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    const std::string& Text() const { return text_; }
    void Clear() { text_.clear(); }

private:
    int id_ = 0;
    std::string text_;  // every line, each ended by '\n'
};

}  // namespace tp
