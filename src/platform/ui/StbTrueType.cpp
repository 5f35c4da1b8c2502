// The one place that compiles stb_truetype, the font rasteriser of Font.
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
