#pragma once
// The gallery picture of a toy: 256 x 256, transparent, the toy seen from the front, lit from the
// top left, with a soft shadow; drawn with cairo from the toy's layout.

#include <vector>

#include "content/models/ToyLayout.h"

namespace tp::content {

inline constexpr int kGalleryPictureSize = 256;

std::vector<unsigned char> DrawGalleryPicture(const ToyLayout& toy);  // PNG bytes, empty on failure

}  // namespace tp::content
