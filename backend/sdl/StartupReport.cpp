/*
 * Splits elapsed time into named, back-to-back steps and prints them as a table. Each Step call
 * closes the interval opened by the one before, and Text then adds the renderer's and assets' own
 * counters, which are parts of those steps and must not be added to the total.
 */
#include "backend/sdl/StartupReport.h"

#include <cstdio>

#include "backend/sdl/render/GlRenderer.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Texture.h"

namespace tp {
namespace {

// Cuts the result at 255 characters, so names must be short enough to leave room for the newline.
// The values go through C varargs, which is why callers pass c_str() and cast to the exact format
// type.
std::string Line(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

double Ms(double seconds) { return seconds * 1000.0; }

}  // namespace

// Steps ending 120 ms and 200 ms after creation are stored as 120 and 80, so the entries add up to
// the total.
void StartupReport::Step(std::string name) {
    const auto now = std::chrono::steady_clock::now();
    steps_.push_back({std::move(name), std::chrono::duration<double>(now - last_).count()});
    last_ = now;
}

// Measured to the last step, not to now, so time spent before printing is left out; without steps
// it is 0.
double StartupReport::TotalSeconds() const { return std::chrono::duration<double>(last_ - start_).count(); }

std::string StartupReport::Text(const GlRenderer* renderer, const Assets* assets) const {
    std::string out = "start-up to the first presented frame\n";
    for (const Entry& e : steps_) out += Line("  %8.1f ms  %s\n", Ms(e.seconds), e.name.c_str());
    out += Line("  %8.1f ms  in all\n", Ms(TotalSeconds()));
    if (renderer) {
        const RenderTotals t = renderer->Totals();
        out += "within those steps\n";
        out += Line("  %8.1f ms  shader programs: %d built, %d of them from binaries kept by an earlier run\n",
                    Ms(t.programSeconds), t.programsBuilt, t.programsFromCache);
        out += Line("  %8.1f ms  pictures uploaded: %llu, %.1f MiB\n", Ms(t.textureSeconds),
                    static_cast<unsigned long long>(t.textureUploads), static_cast<double>(t.textureBytes) / 1048576.0);
        out += Line("  %8.1f ms  fonts opened: %d\n", Ms(t.fontSeconds), t.fontsOpened);
        out += Line("  %8.1f ms  frames drawn: %d (the parts above and the driver's own work at draw time)\n",
                    Ms(t.frameSeconds), t.frames);
    }
    if (assets) {
        // The heading is printed once, by whichever section comes first.
        if (!renderer) out += "within those steps\n";
        for (const auto& [extension, stat] : assets->LoadStats())
            out += Line("  %8.1f ms  %s files read and loaded: %d, %.1f KiB\n", Ms(stat.seconds),
                        extension.empty() ? "(no extension)" : extension.c_str(), stat.files,
                        static_cast<double>(stat.bytes) / 1024.0);
        // Pictures load as their shape; their pixels are decoded where first drawn or read.
        const Texture::DecodeTotals decoded = Texture::Decoded();
        out += Line("  %8.1f ms  pictures decoded on their first draw or read: %d\n", Ms(decoded.seconds),
                    decoded.pictures);
    }
    return out;
}

}  // namespace tp
