/*
 * Walks the arguments once from left to right, matching each against the known options and storing
 * what it finds in the caller's CommandLine. Options with a value pull the next argument through a
 * small local function, and numbers go through one strict parser. The first bad argument ends the
 * walk with a reason, and fields already filled by then stay filled, so the result is only
 * meaningful after a true answer.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace tp {
namespace {

// The end pointer must reach the end of the text, so "12x" fails although from_chars has by then
// stored 12 in out. Spaces and a leading plus fail too, as does a minus for an unsigned type.
template <class T>
bool Number(const std::string& text, T& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advancing i here makes the loop step past the value. The next argument is taken whatever
        // it looks like, so "--scene --headless" asks for a scene called "--headless".
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--frames") {
            // The negative check keeps -1, the "until quit" default, from being typed in. The
            // comma sets the reason, replacing the one from value, and then yields false.
            if (!value(v) || !Number(v, out.frames) || out.frames < 0) return error = "--frames takes a count", false;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            out.scene = v;
        } else if (a == "--category" || a == "--model") {
            int n = 0;
            if (!value(v) || !Number(v, n) || n < 0) return error = a + " takes a number", false;
            (a == "--category" ? out.category : out.model) = n;
        } else if (a == "--seed") {
            if (!value(v) || !Number(v, out.seed)) return error = "--seed takes a number", false;
            out.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            out.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return false;
            out.assets = v;
        } else if (a == "--script") {
            if (!value(v)) return false;
            out.script = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            out.screenshot = v;
        } else if (a == "--window") {
            const size_t x = value(v) ? v.find('x') : std::string::npos;
            int w = 0, h = 0;
            // "540x960" splits at index 3 into 540 and 960. Both halves pass before either is
            // stored, so a refused size leaves the defaults whole.
            if (x == std::string::npos || !Number(v.substr(0, x), w) || !Number(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return error = "--window takes WIDTHxHEIGHT, each 64 to 8192", false;
            out.windowWidth = w;
            out.windowHeight = h;
        } else if (a == "--monkey") {
            if (!value(v) || !Number(v, out.monkey) || out.monkey < 0) return error = "--monkey takes a count", false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Checked after the loop because the two options may come in either order. Code that finds a
    // category may then read the model without testing it.
    if (out.category.has_value() != out.model.has_value()) {
        error = "--category and --model go together";
        return false;
    }
    return true;
}

}  // namespace tp
