// pawbridge_icons SIZE FILE [SIZE FILE ...]: paints the game's icon at each SIZE (pixels
// square) into the PNG FILE. A build step: the installed icons are made by the game's own art.
#include <cstdio>
#include <string>

#include "engine/core/NumberText.h"
#include "engine/render/art/ProceduralArt.h"

int main(int argc, char** argv) {
  if (argc < 3 || (argc - 1) % 2 != 0) {
    std::fprintf(stderr, "usage: pawbridge_icons SIZE FILE [SIZE FILE ...]\n");
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    int size = 0;
    if (!engine::ParseNumber(std::string(argv[i]), size) || size < 8 || size > 4096) {
      std::fprintf(stderr, "pawbridge_icons: the size needs to be a whole number of pixels from 8 to 4096, not '%s'\n", argv[i]);
      return 2;
    }
    std::string error;
    if (!engine::ProceduralArt::AppIcon(size).SavePng(argv[i + 1], &error)) {
      std::fprintf(stderr, "pawbridge_icons: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
