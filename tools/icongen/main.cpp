// kelvadra_icongen SIZE FILE: writes the game's icon (IconPainter) as a
// SIZE x SIZE PNG. The build runs it for the sizes the desktop entry installs.

#include <cstdio>
#include <exception>
#include <string>

#include <stb_image_write.h>

#include "tools/icongen/IconPainter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kelvadra_icongen SIZE FILE.png\n");
        return 2;
    }
    try {
        const int size = std::stoi(argv[1]);
        const auto rgba = icongen::paintIcon(size);
        if (!stbi_write_png(argv[2], size, size, 4, rgba.data(), size * 4)) {
            std::fprintf(stderr, "kelvadra_icongen: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvadra_icongen: %s\n", e.what());
        return 2;
    }
    return 0;
}
