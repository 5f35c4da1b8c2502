// The one place that compiles stb_image: PNG and JPEG decoding for UI
// textures (and for the renderer's textures, which include stb_image.h too).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include "stb_image.h"
