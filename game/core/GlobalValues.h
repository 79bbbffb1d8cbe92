#pragma once
// The process-wide shared state every screen reads and writes: what the player chose, which kind
// of game runs, the catalogue's fixed sizes, run-long counters, and the flags by which one screen
// tells the next what to show. It starts with these values when the process starts and lasts
// until it ends; only the properties below touch the saved-settings store.

#include <array>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "engine/object/Ref.h"
#include "game/core/GameTypes.h"

namespace tp {

class GameObject;

struct GlobalState {
    // Catalogue
    std::vector<std::string> wordPuzzlePrefabs{catalogue::kWordPuzzleModels.begin(), catalogue::kWordPuzzleModels.end()};
    std::vector<std::string> countPuzzlePrefabs{catalogue::kCountPuzzleModels.begin(),
                                                catalogue::kCountPuzzleModels.end()};
    std::vector<std::string> MatchPuzzlePrefabs{catalogue::kMatchPuzzleModels.begin(),
                                                catalogue::kMatchPuzzleModels.end()};
    int countPuzzleGame = 0;            // count-puzzle levels finished in this run
    GameType gameType = GameType::Simple;
    std::vector<std::string> categories{catalogue::kCategoryNames.begin(), catalogue::kCategoryNames.end()};
    std::vector<int> totalModels{catalogue::kModelCounts.begin(), catalogue::kModelCounts.end()};
    std::vector<int> AssetCreated{catalogue::kPackedCategories.begin(), catalogue::kPackedCategories.end()};
    int GlowCategory = catalogue::kGlowCategory;
    int linkLimit = 29;                 // promoted apps the download offer walks through
    int TotalStickers = 32;

    // The player's choice and the screens' hand-over
    int currentCategory = 0;
    int currentModel = 0;
    bool canPop = true;                 // global pop gate; the shop panel clears it while open
    bool iscategoryScene = true;
    int modelCompleted = 0;             // completed sides while the rating panel is still wanted
    std::vector<std::string> appUrls;   // promoted app package identifiers
    Ref<GameObject> CoinPnlRef;         // the persistent wallet object
    float CategoryScrollValue = 1.0f;   // 1 = top
    std::array<float, 10> GalleryScrollIndex{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    bool rotation = false;              // the back face of the popping model is in front
    bool isMiniGame = false;
    bool shouldShowRatePanel = true;
    bool canSwipe = true;
    std::vector<int> colorFulTexture{30,  41,  72,  73,  80,  96,  109, 119, 127, 148, 154,
                                     172, 190, 212, 251, 258, 260, 261, 264, 266, 274, 277,
                                     279, 281, 282, 286, 287, 288, 295, 299, 301, 303, 304};

    // Step game
    int Childcounter = 0;
    bool islast = false;
    bool isStart = false;
    int reachingEnd = 0;
    int lastpopCounter = 0;
    int counter = 1;

    // Quick play and run flags
    bool isQuickGameStart = false;
    int TotalBubblePopped = 0;
    bool isScriptPrefabInstantiated = false;
    std::string videoID;                // rewarded video ad unit, from the build's configuration
    std::string rewardedInterstitialID; // rewarded interstitial ad unit, likewise
    bool adsActive = false;             // the ad service exists
    bool isAmazon = false;              // store flavour: this game links the Play store only
    bool isAdsOn = true;

    // Properties over saved keys
    bool IsVibrationOn() const;
    void SetIsVibrationOn(bool on);
    bool isCategoryScene() const { return iscategoryScene; }
    void SetIsCategoryScene(bool value) { iscategoryScene = categories.size() > 1 ? value : false; }
    int endmodelCounter() const;
    void SetEndmodelCounter(int value);
    int spwanLimit() const;
    void SetSpwanLimit(int value);

    bool IsAssetCreated(int category) const;
};

// The one shared record. Tests put it back to its start values with `GlobalValues = GlobalState{}`.
inline GlobalState GlobalValues;

}  // namespace tp
