#pragma once
// The browser build's GL header: the renderer keeps to the GLES 3.0 subset, which WebGL 2 is, so
// emscripten's GLES 3 declarations stand in for the desktop loader's.
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
