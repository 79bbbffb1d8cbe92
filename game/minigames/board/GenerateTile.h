#pragma once
// The burst board: every opaque pixel of a small picture becomes a bubble tile in the pixel's
// colour, one shared material per colour. A bar of model buttons at the bottom switches pictures;
// each switch builds the board again from scratch. No score, no end, nothing saved.

#include <array>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class Material;

class GenerateTile : public Cloneable<GenerateTile> {
public:
    static constexpr float kTileAlpha = 0.35f;  // of every tile colour
    static constexpr float kTilePitch = 34.0f;  // board units between neighbouring pixels

    // Board
    void Initilization();                       // builds the board of picture selectedModel
    void TextureReading();                      // one tile per opaque pixel
    void ActiveModel();                         // marks the selected model button
    void ModelSelection(int pressed);           // pressed: the button's position among its siblings
    static glm::vec4 ColorKey(glm::vec4 pixel); // each channel to tenths, halves to even
    static glm::vec3 TilePosition(int x, int row);

    // Buttons and keys
    void Back();

    // Hooks
    void OnStarted() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "GenerateTile"; }

    // Scene references
    Ref<GameObject> board;                      // template of the board; tiles go under its copy
    Ref<GameObject> tile;                       // template of a tile (BubbleBurst, collider, child 0 its disc)
    std::shared_ptr<Material> material;         // base of every tile material
    std::shared_ptr<Material> discMaterial;     // base of every disc material
    std::array<Ref<GameObject>, 3> lowerBar;    // the bar (child 0: the buttons), selected and other heights
    std::array<Sprite, 2> lowerBarIcons;        // face of the selected button, of the others
    Ref<GameObject> TitleImage;

    // Run-time state
    int selectedModel = 0;
    Ref<GameObject> Board;
    std::shared_ptr<Texture> originalTexture2D;
    glm::vec2 textureSize{0.0f};
    std::map<std::array<int, 4>, int> colorTrack;              // quantised colour (in tenths) to its index
    std::vector<glm::vec4> ColorList;                          // tile colour per index
    std::vector<std::shared_ptr<Material>> colorMaterialList;  // bubble material per index
    std::vector<std::shared_ptr<Material>> discMaterialList;   // disc material per index
    Ref<GameObject> shopPanel;

private:
    void PlayTitle();
    void CentreBoard(GameObject& boardObject) const;
};

}  // namespace tp
