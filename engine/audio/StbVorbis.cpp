// The one home of stb_vorbis's implementation; every other file includes its header part only.
#include <stb/stb_vorbis.h>
