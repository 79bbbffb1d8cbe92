// The one home of tinygltf's implementation in the browser build. Its picture codecs are the
// engine's own copy of stb (compiled in engine/assets/Png.cpp), so only their declarations are
// included here.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
