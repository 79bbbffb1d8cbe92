#pragma once
// The scene "Gallery": the scrolling list of categories, models or mini-games.

#include <memory>

namespace tp {

class GameObject;

void BuildGalleryScene();

// One cell of the gallery grid: face 0 for categories and mini-games, face 1 for models.
std::unique_ptr<GameObject> MakeGalleryCellTemplate();

}  // namespace tp
