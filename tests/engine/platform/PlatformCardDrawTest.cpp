// The desktop cards as the player sees them: drawn over the whole game, the panel in the middle
// in its cream, the game dimmed around it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backend/sdl/platform/DesktopPlatform.h"
#include "backend/sdl/platform/PlatformCard.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/render/GlTestSupport.h"

namespace tp {
namespace {

class CardDrawing : public testing::GlFixture {};

TEST_F(CardDrawing, AnAdCardCoversTheGameWithItsPanelOnTop) {
    const auto folder = std::filesystem::temp_directory_path() / ("tp_card_draw_" + std::to_string(::getpid()));
    Platform& platform = InstallDesktopPlatform(*engine, {.dataFolder = folder.string(),
                                                          .analytics = false,
                                                          .ads = {.loadDelay = 0.1f, .countdown = 3.0f},
                                                          .reviewRequestsFail = false});
    // The game: one bright red canvas at a high sort order of its own.
    GameObject& game = engine->GetWorld().CreateRoot("GameCanvas");
    game.AddComponent<UiCanvas>().sortOrder = 100;
    game.AddComponent<UiRect>().Stretch();
    game.AddComponent<UiImage>().color = {1.0f, 0.0f, 0.0f, 1.0f};
    platform.Ads().Load(AdKind::RewardedVideo, {});
    Frames(10);
    ASSERT_TRUE(platform.Ads().Show(AdKind::RewardedVideo));
    Frames(3);
    auto frame = renderer->CaptureLastFrame();
    ASSERT_TRUE(frame);
    auto at = [&](glm::vec2 screen) {
        return frame->GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y)) * 255.0f;
    };
    const glm::vec2 screen = Screen();
    const glm::vec4 corner = at({4.0f, 4.0f});
    EXPECT_LT(corner.r, 90.0f) << "the game around the card is dimmed";
    EXPECT_GT(corner.r, corner.g + 20.0f) << "and still shows through";

    // A point of the panel between the body and the status line: cream.
    const auto* panel = engine->GetWorld().Find("AdCard/Panel")->GetComponent<UiRect>();
    const glm::vec2 inPanel = panel->ScreenCenter() + glm::vec2(panel->Size().x * 0.4f, 0.0f) * (screen.x / 1080.0f);
    const glm::vec4 cream = at(inPanel);
    EXPECT_NEAR(cream.r, 255.0f, 12.0f);
    EXPECT_NEAR(cream.g, 248.0f, 12.0f);
    EXPECT_NEAR(cream.b, 225.0f, 14.0f);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tp
