// Draws the six pictures the program reads and writes them into a folder (the current one when
// none is given). The pictures are generated from fixed seeds, so each run writes the same
// bytes; the files in assets/ are its output.

#include "tools/grass.h"
#include "tools/pictureFiles.h"
#include "tools/pictures.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? std::string(argv[1]) + "/" : std::string();
    const CCanvas grass = drawGrassTile();

    struct Output {
        const char* fileName;
        bool written;
    };
    // Three bit depths, so that every reading path of the loader runs when the program starts.
    const Output outputs[] = {
        {"Grass1.bmp", writeTrueColour(grass, folder + "Grass1.bmp")},
        {"airplane1s.bmp", writePalette4(drawAircraft(grass), folder + "airplane1s.bmp")},
        {"radar.bmp", writePalette4(drawRadar(grass), folder + "radar.bmp")},
        {"saitsite.bmp", writePalette8(drawSaitSite(grass), folder + "saitsite.bmp")},
        {"airbase.bmp", writePalette8(drawAirbase(grass), folder + "airbase.bmp")},
        {"str_obj.bmp", writeTrueColour(drawStrategicObject(grass), folder + "str_obj.bmp")},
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
