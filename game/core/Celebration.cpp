/*
 * Rewards a finished toy and reports it, as two independent calls. Sound, praise and coins are
 * each skipped when their service is absent, so a scene can run without them, whereas both
 * particle bursts are required.
 */
#include "game/core/Celebration.h"

#include <cassert>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/core/UsageReport.h"
#include "game/economy/Coin.h"
#include "game/popping/Appreciation.h"

namespace tp {

void Cheer(int coins, const Ref<ParticleSystem>& a, const Ref<ParticleSystem>& b) {
    if (MusicManager* music = MusicManager::controller.Get()) music->completionSound();
    if (Appreciation* praise = Appreciation::instance.Get()) praise->Appreciate();
    if (Coin* coin = Coin::Instance.Get()) coin->AddCoins(coins, false);
    ParticleSystem* psa = a.Get();
    ParticleSystem* psb = b.Get();
    assert(psa && psb && "the scene's builder left out a celebration burst");
    psa->Play();
    psb->Play();
}

void ReportModelCompleted() {
    const int c = GlobalValues.currentCategory;
    // The sign is tested before the cast, as a negative number would turn into a huge index. With
    // five categories, category 7 and model 3 give ":ModelCompleted:7:3".
    const std::string category = c >= 0 && static_cast<size_t>(c) < GlobalValues.categories.size()
                                     ? GlobalValues.categories[static_cast<size_t>(c)]
                                     : std::to_string(c);
    ReportUsage(":ModelCompleted:" + category + ":" + std::to_string(GlobalValues.currentModel));
}

}  // namespace tp
