/*
 * Records each quit request and link before acting on it, so the record holds even without a
 * current engine or when opening is scripted to fail.
 */
#include "engine/platform/fake/FakeApplication.h"

#include "engine/core/Engine.h"

namespace tp {

void FakeApplication::Quit() {
    ++quitCount;
    if (Engine* e = Engine::CurrentOrNull()) e->Quit();
}

bool FakeApplication::OpenWebUrl(const std::string& url) {
    opened.push_back(url);
    return openSucceeds;
}

}  // namespace tp
