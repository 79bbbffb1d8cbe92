#pragma once
// The slime toy's scene controller: shows the coin counter, puts a random picture on the slime,
// changes it on the picture button, and goes back to the gallery. No goal, nothing saved.

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class MeshRenderer;
class Texture;

class SlimeManager : public Cloneable<SlimeManager> {
public:
    // Buttons and keys
    void ChangeTexture();
    void BackToGallery();

    // Hooks
    void OnStarted() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "SlimeManager"; }

    Ref<MeshRenderer> slimeMesh;                        // the slime's renderer
    std::vector<std::shared_ptr<Texture>> SlimeTexture; // the pictures
    int RandomTexture = 0;                              // the picture shown

private:
    void ShowPicture();
};

}  // namespace tp
