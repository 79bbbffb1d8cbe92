// tinselpop: the game's entry point.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    int frames = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    tp::Engine engine;
    for (int f = 0; frames < 0 || f < frames; ++f) engine.Frame(1.0f / 60.0f);
    return 0;
}
