// icongen: writes the game's icon as PNG files.
//   icongen OUTFILE SIZE [OUTFILE SIZE...]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "BusIcon.h"

// Handles the file and size pairs in order, painting and writing each before looking at the next,
// so files already written stay when a later pair fails. Bad arguments return 2, a failed write 1.
int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: icongen OUTFILE SIZE [OUTFILE SIZE...]\n");
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        std::filesystem::path file = argv[i];
        int size = std::atoi(argv[i + 1]);
        // Text that is not a number becomes 0 in atoi and is refused here too.
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "icongen: a size is 1..1024, not \"%s\"\n", argv[i + 1]);
            return 2;
        }
        std::error_code ec;
        // An error here is not reported by itself; the write below then fails.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        auto pixels = icongen::BusIcon::paint(size);
        if (!stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "icongen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
