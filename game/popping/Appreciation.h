#pragma once
// The praise picture that pops up at every completion: a random picture springs in, holds a
// moment and shrinks away.

#include <vector>

#include "engine/assets/Texture.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class Appreciation : public Cloneable<Appreciation> {
public:
    void Appreciate();
    void ScaleDown();
    void Deactive();

    void OnCreated() override;
    void OnDestroyed() override;

    static inline Ref<Appreciation> instance;
    std::vector<Sprite> sprites;    // the praise pictures
    Ref<GameObject> image;          // the picture object, first child of this object
    int random = 0;                 // index last shown
};

}  // namespace tp
