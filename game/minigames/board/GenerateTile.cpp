/*
 * Turns a small picture into a board of bubble tiles, one for each pixel that is at least half
 * opaque. Initilization runs the stages in order: spawn the board, load the picture, empty the
 * colour lists, lay the tiles, place the board, mark the chosen button. A press on the model bar
 * destroys the board and runs the same stages for the new selectedModel. Tiles of one rounded
 * colour share their materials, which they find through the index kept in colorTrack.
 */
#include "game/minigames/board/GenerateTile.h"

#include <cassert>
#include <cmath>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/BackKey.h"
#include "game/core/Buttons.h"
#include "game/core/SceneTable.h"
#include "game/core/UsageReport.h"
#include "game/economy/Coin.h"

namespace tp {

void GenerateTile::OnStarted() {
    if (Input* input = Input::Current()) input->SetMultiTouch(false);
    shopPanel = Ref<GameObject>(Coin::ShopPanel());
    Initilization();
    PlayTitle();
    if (Coin* coin = Coin::Instance.Get()) coin->ShowCoins();
}

void GenerateTile::OnUpdate() {
    HandleBackKey(nullptr, [](GameObject&) {}, [this] { Back(); });
}

void GenerateTile::Back() {
    Click();
    Engine::Current().GetScenes().Load(kGalleryScene);
}

// --- Board -------------------------------------------------------------------------------------

void GenerateTile::Initilization() {
    ReportUsage(":MiniGames:BurstGame");
    GameObject* boardTemplate = board.Get();
    if (!boardTemplate) return;  // its file is missing from the content (the builder said so)
    GameObject& boardObject = Spawn(*boardTemplate);
    boardObject.SetName("Board");
    boardObject.SetActive(true);
    Board = Ref<GameObject>(boardObject);

    const std::string path = "Pop It Burst/" + std::to_string(selectedModel);
    originalTexture2D = Assets::Get().Load<Texture>(path);
    // A missing picture gives size zero; TextureReading then lays no tiles and CentreBoard works
    // with a span of zero.
    textureSize = originalTexture2D ? glm::vec2(originalTexture2D->Width(), originalTexture2D->Height()) : glm::vec2(0);
    if (!originalTexture2D) Log::Error("burst game: picture \"", path, "\" is missing; the board stays empty");

    // The four are emptied together, because colorTrack holds indices into the other lists;
    // entries left from the last picture would point at the wrong materials or past the end.
    colorTrack.clear();
    ColorList.clear();
    colorMaterialList.clear();
    discMaterialList.clear();
    TextureReading();
    // The tiles are placed in the board's own space, so the board can be moved after they are laid
    // and they follow it.
    CentreBoard(boardObject);
    ActiveModel();
}

glm::vec4 GenerateTile::ColorKey(glm::vec4 pixel) {
    // Single precision on purpose: 0.35f times 10 is exactly 3.5f, which goes to the even 4.
    auto tenth = [](float v) { return std::nearbyint(v * 10.0f) / 10.0f; };
    return {tenth(pixel.r), tenth(pixel.g), tenth(pixel.b), tenth(pixel.a)};
}

glm::vec3 GenerateTile::TilePosition(int x, int row) {
    const float lift = row == 6 ? 3.0f : row == 7 ? 7.0f : 0.0f;
    return {kTilePitch * static_cast<float>(x), kTilePitch * static_cast<float>(row) + lift, 0.0f};
}

void GenerateTile::TextureReading() {
    const Texture* picture = originalTexture2D.get();
    GameObject* boardObject = Board.Get();
    if (!picture || !boardObject) return;
    GameObject* tileTemplate = tile.Get();
    if (!tileTemplate) return;  // its file is missing from the content (the builder said so)
    assert(material && discMaterial && "the burst scene builder sets the base materials");
    int n = 0;
    for (int i = 0; i < picture->Height(); ++i)
        for (int x = 0; x < picture->Width(); ++x) {
            const glm::vec4 p = picture->GetPixel(x, i);
            // A pixel below half opacity leaves a hole in the board; one at exactly 0.5 still gets
            // a tile.
            if (p.a < 0.5f) continue;
            const glm::vec4 key = ColorKey(p);
            // Whole tenths make a dependable map key, since integers compare exactly: a channel of
            // 0.7 becomes 7.
            const std::array<int, 4> tenths = {static_cast<int>(std::lround(key.r * 10)), static_cast<int>(std::lround(key.g * 10)),
                                               static_cast<int>(std::lround(key.b * 10)), static_cast<int>(std::lround(key.a * 10))};
            // n is both the next free index and the number of colours so far. A known colour keeps
            // its first index, so pixels of red, blue and red again get 0, 1 and 0.
            auto [it, added] = colorTrack.try_emplace(tenths, n);
            if (added) {
                // The picture's alpha takes part in the key but not in the colour, so two pixels
                // that differ only in alpha can get separate entries that look alike.
                const glm::vec4 colour(key.r, key.g, key.b, kTileAlpha);
                // A copy is needed because setting the colour on the shared base would recolour
                // whatever else uses it.
                auto bubble = material->Copy();
                bubble->SetColor("_Color", colour);
                colorMaterialList.push_back(bubble);
                auto disc = discMaterial->Copy();
                disc->SetColor("_Color", colour);
                discMaterialList.push_back(disc);
                ColorList.push_back(colour);
                ++n;
            }
            const size_t index = static_cast<size_t>(it->second);

            // Being children of the board, the tiles go with it when ModelSelection destroys it.
            GameObject& t = Spawn(*tileTemplate, boardObject);
            t.SetActive(true);
            t.GetTransform().SetLocalPosition(TilePosition(x, i));
            // The tile's first child is the flat disc, while the tile object itself carries the
            // dome that BubbleBurst presses in, so each gets the material made for it.
            if (GameObject* disc = t.Child(0))
                if (MeshRenderer* sprite = disc->GetComponent<MeshRenderer>()) sprite->SetMaterial(discMaterialList[index]);
            if (MeshRenderer* skin = t.GetComponent<MeshRenderer>()) skin->SetMaterial(colorMaterialList[index]);
        }
}

// The picture's middle sits where the board template stands, whatever the picture's size.
void GenerateTile::CentreBoard(GameObject& boardObject) const {
    const GameObject* boardTemplate = board.Get();
    const float scale = boardObject.GetTransform().LocalScale().x;
    // Tiles are placed by their index from 0, so nine pixels in a row span 8 pitches and the board
    // moves back by 4. The scale is needed because the pitch is in the board's own units, and the
    // lower bound keeps an empty picture from giving a negative span.
    const glm::vec2 span = glm::max(textureSize - glm::vec2(1.0f), glm::vec2(0.0f)) * kTilePitch * scale;
    boardObject.GetTransform().SetPosition(boardTemplate->GetTransform().Position() - glm::vec3(span * 0.5f, 0.0f));
}

// Puts all the buttons back to the plain look first and then raises the chosen one, so the former
// choice need not be remembered.
void GenerateTile::ActiveModel() {
    GameObject* bar = lowerBar[0].Get();
    const GameObject* selectedHeight = lowerBar[1].Get();
    const GameObject* otherHeight = lowerBar[2].Get();
    assert(bar && bar->Child(0) && selectedHeight && otherHeight && "the burst scene builder sets the model bar");
    GameObject& buttons = *bar->Child(0);
    auto place = [](GameObject& button, const GameObject& marker, const Sprite& face, float scale) {
        if (UiImage* image = button.GetComponent<UiImage>()) image->sprite = face;
        UiRect* rect = button.GetComponent<UiRect>();
        const UiRect* height = marker.GetComponent<UiRect>();
        // Only the height comes from the marker; the button keeps its place in the row.
        if (rect && height) rect->offset = {rect->offset.x, height->offset.y};
        button.GetTransform().SetLocalScale(scale);
    };
    for (size_t i = 0; i < buttons.ChildCount(); ++i) place(*buttons.Child(i), *otherHeight, lowerBarIcons[1], 1.0f);
    if (GameObject* chosen = buttons.Child(static_cast<size_t>(selectedModel)))
        place(*chosen, *selectedHeight, lowerBarIcons[0], 1.3f);
}

void GenerateTile::ModelSelection(int pressed) {
    Click();
    selectedModel = pressed;
    // The old board has to go before Initilization stores the new one in Board, or the reference
    // to it would be lost and both would stay in the scene. Pressing the button already chosen
    // takes the same path and gives a fresh board.
    if (GameObject* old = Board.Get()) Destroy(*old);
    Initilization();
}

// --- Title -------------------------------------------------------------------------------------

void GenerateTile::PlayTitle() {
    GameObject* title = TitleImage.Get();
    if (!title) return;  // the title picture is missing from the content
    // Set to zero before the title is shown, so it does not appear at full size before the tween
    // begins.
    title->GetTransform().SetLocalScale(0.0f);
    title->SetActive(true);
    Ref<GameObject> titleRef(*title);
    // Two tweens in a chain: the title springs up in 0.5 s, stays for 2 s, shrinks to a quarter in
    // 0.2 s and is then hidden, about 2.7 s in all.
    Tweens::Current().ScaleTo(
        *title, 1.0f,
        TweenOptions{.time = 0.5f,
                     .ease = Ease::Spring,
                     .onComplete =
                         [titleRef] {
                             // The title may be destroyed while the tween runs, so it is looked up
                             // again through the Ref.
                             GameObject* t = titleRef.Get();
                             if (!t) return;
                             Tweens::Current().ScaleTo(*t, 0.25f,
                                                       TweenOptions{.time = 0.2f,
                                                                    .delay = 2.0f,
                                                                    .ease = Ease::Linear,
                                                                    .onComplete =
                                                                        [titleRef] {
                                                                            if (GameObject* g = titleRef.Get())
                                                                                g->SetActive(false);
                                                                        }});
                         },
                     .callbackOwner = Ref<Object>(this)});
}

}  // namespace tp
