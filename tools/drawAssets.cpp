// Draws the six pictures the program reads and writes them into a folder (the current one when
// none is given), under the names the renderer reads them by. The pictures are generated from fixed
// seeds, so each run writes the same bytes; the files in assets/ are its output.

#include "tools/grass.h"
#include "tools/pictureFiles.h"
#include "tools/pictures.h"
#include "window/render/pictureNames.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? std::string(argv[1]) + "/" : std::string();
    const CCanvas grassTile = drawGrassTile();

    struct Output {
        const char* fileName;
        bool written;
    };
    using namespace pictureFile;
    // Three bit depths, so that every reading path of the loader runs when the program starts.
    const Output outputs[] = {
        {grass, writeTrueColour(grassTile, folder + grass)},
        {aircraft, writePalette4(drawAircraft(grassTile), folder + aircraft)},
        {radar, writePalette4(drawRadar(grassTile), folder + radar)},
        {saitSite, writePalette8(drawSaitSite(grassTile), folder + saitSite)},
        {airbase, writePalette8(drawAirbase(grassTile), folder + airbase)},
        {strategicObject,
         writeTrueColour(drawStrategicObject(grassTile), folder + strategicObject)},
    };
    int failures = 0;
    for (const Output& output : outputs) {
        if (!output.written) {
            std::fprintf(stderr, "cannot write %s%s\n", folder.c_str(), output.fileName);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
