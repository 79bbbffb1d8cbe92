#pragma once
// The scenery behind a screen: a generated picture per scene family ("Backdrop/<look>") with
// soft snow falling over it. Interface screens put it under their canvas; 3D scenes dress the
// wall quad behind their view with it, so the 3D objects draw in front.

#include <string_view>

#include "engine/object/Component.h"

namespace tp {

class GameObject;

enum class BackdropLook {
    Home,      // frost on the pane and fairy lights
    Gallery,   // firelight
    Toy,       // calm blue night with a pool of light behind the toy: every toy colour reads on it
    MiniGame,  // pine-green night
};

std::string_view BackdropPicture(BackdropLook look);  // the picture's resource path

// Adds the backdrop as the first child of `canvas` (under everything else): returns it.
GameObject& AddBackdrop(GameObject& canvas, BackdropLook look);

// Puts the look behind a 3D scene in place of the quad of `wall` (a MeshRenderer, which stops
// drawing; its children stay as they are): an unlit picture at the wall's depth that keeps
// filling the main camera's view (see BackdropFit). Call it once the wall is built.
void DressBackdropWall(GameObject& wall, BackdropLook look);

// Sizes and centres its quad (a unit quad facing the camera) on the main camera's view at the
// quad's own depth, whatever the scene later does to the camera's place and field of view.
class BackdropFit : public Cloneable<BackdropFit> {
public:
    void OnLateUpdate() override;

    float margin = 1.04f;  // a little beyond the edges, so a turn of the view shows no border
};

// Moves its two stacked snow layers (children 0 and 1, each the height of this rect) down and
// wraps them, so the flakes fall for ever at `speed` reference pixels a second.
class SnowFall : public Cloneable<SnowFall> {
public:
    void OnUpdate() override;

    float speed = 60.0f;
    float sway = 14.0f;      // reference pixels of side-to-side drift
    float travelled = 0.0f;  // how far the layers have fallen, wrapped to one height
};

}  // namespace tp
