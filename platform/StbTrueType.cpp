// The font reader's code, compiled once for the whole program.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
