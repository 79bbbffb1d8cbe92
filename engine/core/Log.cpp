/*
 * Formats and routes log lines through one process-wide state. Write() echoes a line to stderr if
 * its level passes the threshold, then hands it to the sinks whatever the echo settings.
 * LogCapture is such a sink, registered for its own lifetime and gathering lines into one
 * searchable string.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <set>
#include <utility>
#include <vector>

namespace tp {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    std::set<std::string, std::less<>> once;
    int nextId = 1;
    bool echo = true;
    LogLevel minEcho = LogLevel::Info;
};

LogState& State() {
    // Built on first use, so logging works even from another file's static initialisers.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    if (s.echo && level >= s.minEcho)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    // Walks the live vector, so a sink must not add or remove sinks while it is being called.
    for (auto& [id, sink] : s.sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    // Ids count up from 1 and are not reused after removal.
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetEcho(bool toStderr) { State().echo = toStderr; }
void Log::SetMinimumEchoLevel(LogLevel level) { State().minEcho = level; }

bool Log::FirstTime(std::string_view key) { return State().once.emplace(key).second; }
void Log::ForgetOnce() { State().once.clear(); }

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel, std::string_view line) {
        text_.append(line);
        text_.push_back('\n');
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return text_.find(text) != std::string::npos; }

int LogCapture::Count(std::string_view text) const {
    if (text.empty()) return 0;
    int n = 0;
    // Resumes after the whole match, so overlaps are not counted: "aa" occurs once in "aaa". An
    // empty text would never advance, hence the early return.
    for (size_t at = text_.find(text); at != std::string::npos; at = text_.find(text, at + text.size())) ++n;
    return n;
}

}  // namespace tp
