// Missions: the store's slots and their saved progress, claiming with the slot shift, the
// popping scene counting into them, and the mission list of the home menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/object/World.h"
#include "engine/store/SavedSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/UiKit.h"
#include "game/economy/Challenge.h"
#include "game/economy/Coin.h"
#include "game/economy/MissionList.h"
#include "game/economy/MissionPanel.h"
#include "tests/game/PoppingFixture.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

// A folder mounted over the asset folder, holding a mission file of the test's own.
class MissionFileOverride {
public:
    // The stream is a temporary, so the file is flushed and closed before the folder is mounted.
    // Create this after the harness and before the store is first built, because the store takes
    // its missions from the mounted file.
    explicit MissionFileOverride(const std::string& text) {
        dir_ = fs::temp_directory_path() / ("tp-missions-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_ / "Text");
        std::ofstream(dir_ / "Text" / "Missions.json") << text;
        Assets::Get().Mount(dir_.string());
    }
    // The error code overload keeps a failed removal from throwing out of a destructor.
    ~MissionFileOverride() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    fs::path dir_;
};

// In these tests type 1 counts pops and type 0 counts finished sides. The name is pasted in
// unescaped, so it must not hold quotes or backslashes.
std::string MissionJson(int type, int target, int reward, const std::string& name = "m") {
    return R"({"missionName": ")" + name + R"(", "MaxCount": )" + std::to_string(target) +
           R"(, "currentCount": 0, "missionType": )" + std::to_string(type) +
           R"(, "popCategory": 0, "rewardType": 0, "reward": )" + std::to_string(reward) + "}";
}

// A comma goes before each entry but the first, and an empty list still gives a valid file with an
// empty array.
std::string FileOf(const std::vector<std::string>& entries) {
    std::string out = R"({"missions": [)";
    for (size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i];
    return out + "]}";
}

// This is the store's live vector, not a copy, so a claim changes what it shows. The store must
// already exist.
std::vector<Mission*>& Active() { return Challenge::Instance->mission; }

// The active pointers point into the vector of all missions, so subtracting its start gives the
// place in the file: a pointer to the third entry yields 2. A pointer to a copied mission would
// make this meaningless.
int FileIndexOf(const Mission* m) {
    return static_cast<int>(m - Challenge::Instance->allMissions.missions.data());
}

// The result is in slot order, so {1, 2, 3} means that slot one holds the file's second entry.
std::vector<int> ActiveIndices() {
    std::vector<int> out;
    for (const Mission* m : Active()) out.push_back(FileIndexOf(m));
    return out;
}

}  // namespace

using MissionsTest = PoppingTest;

TEST_F(MissionsTest, AFreshInstallHoldsTheFirstThreeEntriesOfTheShippedFile) {
    Challenge& store = EnsureChallenge();
    // With four or more entries, holding exactly three shows that the store limits itself and did
    // not just take the whole file.
    ASSERT_GE(store.allMissions.missions.size(), 4u);
    EXPECT_EQ(ActiveIndices(), (std::vector<int>{0, 1, 2}));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Active()[i]->currentCount, 0);
        // The progress key belongs to the slot and counts from one, so index 0 uses "mission1P"
        // whichever entry sits there.
        EXPECT_EQ(Active()[i]->Pref, "mission" + std::to_string(i + 1) + "P");
        EXPECT_GE(Active()[i]->MaxCount, 1);
        EXPECT_FALSE(Active()[i]->missionName.empty());
    }
    // Asking again returns the same store, so tests may call this without resetting anything.
    EXPECT_EQ(&EnsureChallenge(), &store);
}

TEST_F(MissionsTest, ALaterStoreRemovesItselfAndTheFirstSurvivesSceneLoads) {
    Challenge& first = EnsureChallenge();
    GameObject& copy = game.GetEngine().GetWorld().CreateRoot("Challenge copy");
    copy.AddComponent<Challenge>();
    game.Frame();
    EXPECT_EQ(game.Find("Challenge copy"), nullptr);
    // The store must outlive both a plain scene load and the opening of a toy, and neither may
    // leave a second one behind.
    game.LoadScene("Gallery");
    game.OpenToy(0, 0);
    EXPECT_EQ(Challenge::Instance.Get(), &first);
    EXPECT_EQ(game.FindAll("Challenge").size(), 1u);
}

TEST(MissionStore, ClaimingSlotOneShiftsTheSlotsWithTheirProgressAndTheProgressSurvivesARestart) {
    // The data folder outlives both harnesses below, which is how the second one sees what the
    // first saved. The random suffix keeps runs from sharing progress.
    const fs::path data = fs::temp_directory_path() / ("tp-missions-data-" + std::to_string(std::random_device{}()));
    const std::string file = FileOf({MissionJson(1, 50, 10, "a"), MissionJson(0, 5, 10, "b"),
                                     MissionJson(1, 60, 10, "c"), MissionJson(1, 70, 10, "d"),
                                     MissionJson(0, 8, 10, "e")});
    {
        GameHarness first(HarnessOptions{.dataDir = data});
        MissionFileOverride missions(file);
        first.OpenToy(0, 0);
        const std::vector<GameObject*> bubbles = first.FindAll("*/*/*:Pop");
        // Three pops count for both pop missions, a and c in slots one and three. Mission b in
        // slot two counts sides, so it stays at 0.
        ASSERT_TRUE(first.SlideAcross({bubbles[0], bubbles[1], bubbles[2]}));
        first.Run(0.6f);
        EXPECT_EQ(first.Store().GetInt("mission1P"), 3);
        EXPECT_EQ(first.Store().GetInt("mission3P"), 3);

        const int coins = Coin::Balance();
        // Mission a is claimed at 3 of 50 and still pays 10: the claim itself does not ask whether
        // the target is reached. In the list, the button's interactable state holds back an early
        // claim.
        Challenge::Instance->ClaimReward(0);
        EXPECT_EQ(Coin::Balance(), coins + 10);
        EXPECT_EQ(ActiveIndices(), (std::vector<int>{1, 2, 3}));
        // The slots save places in the file, so after the shift b, c and d are stored as 1, 2 and
        // 3.
        EXPECT_EQ(first.Store().GetInt("mission1", -1), 1);
        EXPECT_EQ(first.Store().GetInt("mission2", -1), 2);
        EXPECT_EQ(first.Store().GetInt("mission3", -1), 3);
        // Mission c takes its 3 pops along from slot three to slot two, and slot three restarts at
        // 0 for the newcomer d. Without that reset d would inherit c's count.
        EXPECT_EQ(first.Store().GetInt("mission2P", -1), 3);
        EXPECT_EQ(first.Store().GetInt("mission3P", -1), 0);
        EXPECT_EQ(first.Store().GetInt("CurrentMission", -1), 3);
        EXPECT_EQ(Active()[1]->currentCount, 3);

        // The moved pop mission now counts under its new slot's key.
        first.OpenToy(0, 0);
        const std::vector<GameObject*> again = first.FindAll("*/*/*:Pop");
        ASSERT_TRUE(first.SlideAcross({again[0], again[1]}));
        first.Run(0.6f);
        // Two more pops bring c from 3 to 5 and d from 0 to 2.
        EXPECT_EQ(first.Store().GetInt("mission2P"), 5);
        EXPECT_EQ(first.Store().GetInt("mission3P"), 2);
    }
    {
        GameHarness second(HarnessOptions{.dataDir = data});
        // Only indices and counts are saved, so the restart needs the same entries in the same
        // order to find the same missions again.
        MissionFileOverride missions(file);
        EnsureChallenge();
        EXPECT_EQ(ActiveIndices(), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(Active()[0]->currentCount, 0);
        EXPECT_EQ(Active()[1]->currentCount, 5);
        EXPECT_EQ(Active()[2]->currentCount, 2);
        // The key is not part of the mission file, so the restarted store has to give c the key of
        // the slot it now holds.
        EXPECT_EQ(Active()[1]->Pref, "mission2P");
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}

TEST_F(MissionsTest, ClaimingEveryMissionOfAShortFileEmptiesTheList) {
    MissionFileOverride missions(FileOf({MissionJson(1, 5, 10), MissionJson(0, 5, 0), MissionJson(1, 5, 30)}));
    EnsureChallenge();
    // Index 0 is claimed each time because the remaining missions move down. The middle one pays 0
    // and must still be used up.
    for (int i = 0; i < 3; ++i) Challenge::Instance->ClaimReward(0);
    EXPECT_TRUE(Active().empty());
    // The counter goes on rising past the end of the file: three claims leave it at 5, although
    // the last entry's index is 2.
    EXPECT_EQ(game.Store().GetInt("CurrentMission"), 5);
    Challenge::Instance->ClaimReward(0);  // nothing left: logged, nothing changes
    EXPECT_EQ(game.Store().GetInt("CurrentMission"), 5);
    EXPECT_NE(game.Log().Text().find("no active mission"), std::string::npos);
}

TEST_F(MissionsTest, OnlyCoinRewardsPay) {
    // These entries leave out the type, the category and the current count, so the parser has to
    // cope with absent fields.
    MissionFileOverride missions(R"({"missions": [
        {"missionName": "gems", "MaxCount": 1, "rewardType": 1, "reward": 40},
        {"missionName": "coins", "MaxCount": 1, "rewardType": 0, "reward": 40}]})");
    EnsureChallenge();
    const int coins = Coin::Balance();
    Challenge::Instance->ClaimReward(0);
    EXPECT_EQ(Coin::Balance(), coins);
    // The gem mission pays no coins but is still used up, which brings the coin mission to index 0
    // for the next claim.
    EXPECT_EQ(Active().size(), 1u);
    Challenge::Instance->ClaimReward(0);
    EXPECT_EQ(Coin::Balance(), coins + 40);
}

TEST_F(MissionsTest, APopMissionStopsAtItsTargetAndASideMovesEveryModelMissionByOne) {
    MissionFileOverride missions(FileOf({MissionJson(1, 3, 10), MissionJson(0, 5, 10), MissionJson(0, 1, 10)}));
    Open(0, 0);
    // The same bubble objects serve for both sides, since finishing a side turns the toy and does
    // not replace it.
    const auto bubbles = Bubbles();
    ASSERT_TRUE(game.SlideAcross(bubbles));
    game.Run(2.0f);  // every pop, the side, the swell
    // The slide pops the whole side, yet this mission stops at its target of 3. The two side
    // missions each gain one from the same finished side.
    EXPECT_EQ(Active()[0]->currentCount, 3);
    EXPECT_EQ(game.Store().GetInt("mission1P"), 3);
    EXPECT_EQ(Active()[1]->currentCount, 1);
    EXPECT_EQ(game.Store().GetInt("mission2P"), 1);
    EXPECT_EQ(Active()[2]->currentCount, 1);
    EXPECT_EQ(game.Store().GetInt("mission3P"), 1);

    ASSERT_TRUE(game.SlideAcross(bubbles));  // the second side
    game.Run(2.0f);
    EXPECT_EQ(Active()[0]->currentCount, 3);
    EXPECT_EQ(Active()[1]->currentCount, 2);
    EXPECT_EQ(Active()[2]->currentCount, 1);  // capped at its target of 1
}

TEST(MissionStore, MissingOrBrokenFilesLeaveNoMissionsAndSaySo) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"not json", "{missions: [", "not valid JSON"},
        {"no array", R"({"missions": 3})", "no 'missions' array"},
        {"an array at the top", R"([{"MaxCount": 3}])", "no 'missions' array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A harness per case gives each its own log, so a message from an earlier case cannot
        // satisfy the search below.
        GameHarness local;
        MissionFileOverride missions(c.text);
        EnsureChallenge();
        EXPECT_TRUE(Challenge::Instance->allMissions.missions.empty());
        EXPECT_TRUE(Active().empty());
        EXPECT_NE(local.Log().Text().find(c.logged), std::string::npos) << local.Log().Text();
        // An empty mission list must not stop a toy from opening with its bubbles.
        local.OpenToy(0, 0);  // the scene still runs and pops
        EXPECT_NE(local.FindAll("*/*/*:Pop").size(), 0u);
    }
}

TEST_F(MissionsTest, ImpossibleEntriesKeepTheirPlaceWithSafeValues) {
    MissionFileOverride missions(R"({"missions": [
        {"missionName": "zero", "MaxCount": 0, "missionType": 1, "reward": 5},
        "not an entry",
        {"missionName": 7, "MaxCount": 4, "missionType": 9, "reward": -3, "currentCount": 99}]})");
    // The saved count has to be in place before the store is built, since it is read then. The
    // target of 0 becomes 1, and the 50 is cut down to that 1.
    game.Store().SetInt("mission1P", 50);  // beyond the target
    EnsureChallenge();
    ASSERT_EQ(Active().size(), 3u);
    EXPECT_EQ(Active()[0]->MaxCount, 1);
    EXPECT_EQ(Active()[0]->currentCount, 1);
    // The entry that is not an object still takes a slot, with a target of 1. Dropping it would
    // move the later entries, and saved indices would then name other missions.
    EXPECT_EQ(Active()[1]->MaxCount, 1);
    // The unknown type 9 falls back to counting sides and the negative reward becomes 0, while the
    // valid target of 4 is kept.
    EXPECT_EQ(Active()[2]->missionType, MissionType::modelComplete);
    EXPECT_EQ(Active()[2]->reward, 0);
    EXPECT_EQ(Active()[2]->MaxCount, 4);
    EXPECT_NE(game.Log().Text().find("entry 2"), std::string::npos);
}

TEST(MissionStore, NumbersPast32BitsAreRefusedWhateverTheirSize) {
    // Parsing needs no scene or store, so a log capture is enough here in place of a harness.
    LogCapture log;
    // The values sit at the edges of the integer types: the largest unsigned 64-bit number, one
    // more than the largest signed one, and the smallest signed one. The last, 4294967301, is 2^32
    // + 5, so simply cutting it to 32 bits would give a believable reward of 5.
    const MissionList list = MissionList::Parse(R"({"missions": [
        {"missionName": "u64", "MaxCount": 18446744073709551615, "reward": 9223372036854775808, "missionType": 0},
        {"missionName": "i64", "MaxCount": -9223372036854775808, "reward": 4294967301, "missionType": 0}]})",
                                                "missions.json");
    ASSERT_EQ(list.missions.size(), 2u);
    for (const Mission& m : list.missions) {
        SCOPED_TRACE(m.missionName);
        EXPECT_EQ(m.MaxCount, 1);
        EXPECT_EQ(m.reward, 0);
    }
    // One message for each entry and field is expected, so a refused number is neither silent nor
    // reported twice.
    EXPECT_EQ(log.Count("'MaxCount' does not fit 32 bits"), 2) << log.Text();
    EXPECT_EQ(log.Count("'reward' does not fit 32 bits"), 2) << log.Text();
}

// The home menu's list, built here on a canvas of its own.
class MissionListTest : public PoppingTest {
protected:
    // Mount the mission file and seed saved progress before calling this, because building the
    // list brings in the store. The node names form the path by which the tests find the items.
    GameObject& List() {
        GameObject& canvas = ui::Canvas("Canvas");
        GameObject& content = ui::Node(canvas, "Missions", {0.5f, 0.5f}, {0, 0}, {960, 900});
        GameObject& list = BuildMissionList(content);
        game.Frame();
        return list;
    }
    // The item is looked up anew at each call, as a claim may rebuild the row. Its child 0 is the
    // name, child 1 the progress with bar and count, and child 2 the claim button with the reward
    // text first.
    GameObject* Item(size_t i) { return game.Find("Canvas/Missions/MissionList/Items")->Child(i); }
    static std::string TextOf(GameObject& o) { return o.GetComponent<UiText>()->text; }
};

TEST_F(MissionListTest, ItemsShowNameProgressAndRewardAndOnlyAReachedTargetCanBeClaimed) {
    MissionFileOverride missions(FileOf({MissionJson(1, 10, 50, "Pop 10"), MissionJson(0, 2, 20, "Two sides"),
                                         MissionJson(1, 4, 30, "Pop 4"), MissionJson(0, 9, 40, "Nine sides")}));
    // Slot one starts at its target of 10 and slot two at 1 of 2, which gives one row that can be
    // claimed and one that cannot.
    game.Store().SetInt("mission1P", 10);
    game.Store().SetInt("mission2P", 1);
    List();
    ASSERT_EQ(game.Find("Canvas/Missions/MissionList/Items")->ChildCount(), 3u);
    EXPECT_EQ(TextOf(*Item(0)->Child(0)), "Pop 10");
    EXPECT_EQ(TextOf(*Item(1)->Child(1)->Child(1)), "1/2");
    EXPECT_FLOAT_EQ(Item(1)->Child(1)->Child(0)->GetComponent<UiImage>()->fillAmount, 0.5f);
    EXPECT_EQ(TextOf(*Item(0)->Child(2)->Child(0)), "50");
    EXPECT_TRUE(Item(0)->Child(2)->GetComponent<UiButton>()->interactable);
    EXPECT_TRUE(Item(0)->Child(2)->Child(1)->ActiveSelf());
    EXPECT_EQ(Item(0)->Child(2)->Child(0)->GetComponent<UiText>()->color, glm::vec4(1.0f));
    EXPECT_FALSE(Item(1)->Child(2)->GetComponent<UiButton>()->interactable);
    EXPECT_FALSE(Item(1)->Child(2)->Child(1)->ActiveSelf());

    // An inert button pays nothing.
    const int coins = Coin::Balance();
    // The tap must land even on the inert button; otherwise the unchanged balance would prove
    // nothing.
    ASSERT_TRUE(game.TapObject(*Item(1)->Child(2)));
    game.Frame();
    EXPECT_EQ(Coin::Balance(), coins);

    ASSERT_TRUE(game.TapObject(*Item(0)->Child(2)));
    EXPECT_EQ(Coin::Balance(), coins + 50);
    // The coin sounds are spread over time, so they are counted only after this run.
    game.Run(1.8f);
    EXPECT_EQ(game.PlayedCount("Sounds/coinAudioClip"), 5);
    // The claimed row is gone, the other two moved up with their progress, and the fourth entry
    // came in last at 0 of 9.
    GameObject& items = *game.Find("Canvas/Missions/MissionList/Items");
    ASSERT_EQ(items.ChildCount(), 3u);
    EXPECT_EQ(TextOf(*items.Child(0)->Child(0)), "Two sides");
    EXPECT_EQ(TextOf(*items.Child(0)->Child(1)->Child(1)), "1/2");
    EXPECT_EQ(TextOf(*items.Child(2)->Child(0)), "Nine sides");
    EXPECT_EQ(TextOf(*items.Child(2)->Child(1)->Child(1)), "0/9");
    EXPECT_FALSE(items.Child(2)->Child(2)->GetComponent<UiButton>()->interactable);
}

TEST_F(MissionListTest, AnExhaustedFileShrinksTheList) {
    MissionFileOverride missions(FileOf({MissionJson(1, 1, 5, "only")}));
    // With the target already reached, the only row can be claimed at once, and no further entry
    // exists to take its place.
    game.Store().SetInt("mission1P", 1);
    List();
    ASSERT_EQ(game.Find("Canvas/Missions/MissionList/Items")->ChildCount(), 1u);
    ASSERT_TRUE(game.TapObject(*Item(0)->Child(2)));
    game.Frame();
    EXPECT_EQ(game.Find("Canvas/Missions/MissionList/Items")->ChildCount(), 0u);
    EXPECT_TRUE(Active().empty());
}

}  // namespace tp
