#include "tools/pictures.h"

#include "tools/exactMath.h"
#include "tools/grass.h"

#include <cmath>

namespace {

const Rgb outlineColour{28, 30, 32};
const Rgb shadowColour{18, 40, 14};

// Draws a shape with a dark outline around it, which keeps it readable on any grass.
void fillOutlined(CCanvas& canvas, const Shape& shape, Rgb colour, double outline = 1.0) {
    canvas.fill(grow(shape, outline), outlineColour);
    canvas.fill(shape, colour);
}

// A vertical gradient from top colour to bottom colour between the rows top and bottom.
std::function<Rgb(double, double)> verticalShade(Rgb topColour, Rgb bottomColour, double top,
                                                 double bottom) {
    return [=](double, double y) {
        return mix(topColour, bottomColour, std::clamp((y - top) / (bottom - top), 0.0, 1.0));
    };
}

} // namespace

CCanvas drawAircraft(const CCanvas& grassTile) {
    CCanvas canvas = grassPatch(grassTile, 23, 23, 7, 91);
    const Shape body = unite({
        capsule({11.5, 2.0}, {11.5, 20.5}, 1.7),
        polygon({{11.5, 7.5}, {21.5, 15.0}, {21.5, 16.5}, {11.5, 13.5}, {1.5, 16.5}, {1.5, 15.0}}),
        polygon({{11.5, 17.0}, {16.0, 20.5}, {16.0, 21.8}, {11.5, 20.5}, {7.0, 21.8}, {7.0, 20.5}}),
    });
    // Airborne: the shadow falls clear of the aircraft, down and to the right.
    canvas.fill([&](double x, double y) { return body(x - 1.5, y - 1.5); }, shadowColour, 0.45);
    fillOutlined(canvas, body, Rgb{172, 180, 188}, 0.8);
    canvas.fill(ellipse(11.5, 6.0, 0.9, 2.2), Rgb{40, 70, 120});
    return canvas;
}

CCanvas drawRadar(const CCanvas& grassTile) {
    CCanvas canvas = grassPatch(grassTile, 21, 21, 53, 17);
    canvas.fill(ellipse(10.5, 18.6, 7.5, 1.8), shadowColour, 0.6);
    // A cabin on the ground and a pedestal carrying a dish that faces up and to the right.
    fillOutlined(canvas, box(5.0, 15.0, 16.0, 19.0), Rgb{96, 104, 92});
    fillOutlined(canvas, box(8.5, 10.0, 11.0, 15.0), Rgb{140, 146, 150});
    const Vec2 centre{9.0, 9.5};
    const Vec2 facing{std::sqrt(0.5), -std::sqrt(0.5)};
    // The rim lies across the facing direction.
    const Vec2 across{facing.y, -facing.x};
    // The bowl behind the rim, then the rim's open face with its hollow.
    const Shape behindRim = [=](double x, double y) {
        return (x - centre.x) * facing.x + (y - centre.y) * facing.y;
    };
    const Shape bowl = intersect(ellipse(centre.x, centre.y, 7.5, 5.0, across), behindRim);
    const Shape face = ellipse(centre.x, centre.y, 7.5, 2.6, across);
    canvas.fill(grow(unite({bowl, face}), 1.0), outlineColour);
    canvas.fill(bowl, Rgb{150, 156, 164});
    canvas.fill(face, Rgb{240, 242, 244});
    canvas.fill(ellipse(centre.x + 0.4, centre.y - 0.4, 5.5, 1.5, across), Rgb{196, 202, 210});
    // The feed, held at the focus in front of the dish.
    const Vec2 focus{centre.x + facing.x * 6.0, centre.y + facing.y * 6.0};
    fillOutlined(canvas, capsule(centre, focus, 0.5), Rgb{150, 156, 164}, 0.6);
    fillOutlined(canvas, circle(focus.x, focus.y, 1.2), Rgb{214, 44, 36}, 0.6);
    return canvas;
}

CCanvas drawSaitSite(const CCanvas& grassTile) {
    CCanvas canvas = grassPatch(grassTile, 23, 23, 88, 60);
    // An earth wall around a sandy launch pit.
    canvas.fill(circle(11.5, 11.5, 11.0), Rgb{112, 92, 60});
    canvas.fillShaded(circle(11.5, 11.5, 10.0),
                      verticalShade(Rgb{196, 170, 118}, Rgb{150, 124, 82}, 1.5, 21.5));
    canvas.fill(circle(11.5, 11.5, 7.6), Rgb{104, 86, 58});
    canvas.fill(circle(11.5, 11.5, 6.8), Rgb{170, 148, 104});
    // A launcher with two missiles raised towards the upper right.
    fillOutlined(canvas, box(6.0, 14.0, 17.0, 18.0), Rgb{74, 88, 52});
    for (double shift : {-2.2, 2.2}) {
        const Vec2 tail{7.5 + shift, 15.5 + shift};
        const Vec2 nose{16.0 + shift, 7.0 + shift};
        fillOutlined(canvas, capsule(tail, nose, 1.3), Rgb{240, 240, 234}, 0.8);
        canvas.fill(intersect(capsule(tail, nose, 1.3), circle(nose.x, nose.y, 2.2)),
                    Rgb{214, 40, 32});
    }
    return canvas;
}

CCanvas drawAirbase(const CCanvas& grassTile) {
    CCanvas canvas = grassPatch(grassTile, 37, 25, 20, 100);
    const Rgb asphalt{66, 68, 72};
    const Rgb concrete{170, 168, 160};
    const Rgb marking{240, 240, 236};
    // A runway across the top with its centre line and threshold bars.
    fillOutlined(canvas, box(1.5, 3.5, 35.5, 10.5), asphalt);
    // Markings a whole pixel high, on pixel rows, so that they stay crisp.
    for (double x = 7.0; x < 30.0; x += 5.0) {
        canvas.fill(box(x, 6.0, x + 3.0, 7.0), marking);
    }
    for (double y = 4.0; y < 10.0; y += 2.0) {
        canvas.fill(box(3.0, y, 5.0, y + 1.0), marking);
        canvas.fill(box(32.0, y, 34.0, y + 1.0), marking);
    }
    // A taxiway down to the apron, with an arched hangar and a parked jet.
    fillOutlined(canvas, box(17.0, 10.5, 20.0, 15.0), asphalt);
    fillOutlined(canvas, box(3.5, 14.5, 33.5, 23.5), concrete);
    canvas.fill(box(17.0, 10.5, 20.0, 14.7), asphalt);
    const Shape hangar = box(5.0, 15.5, 15.0, 22.5);
    canvas.fill(grow(hangar, 0.8), outlineColour);
    canvas.fillShaded(hangar, [](double, double y) {
        // An arched roof, lit along its ridge.
        return mix(Rgb{150, 158, 140}, Rgb{82, 90, 76}, std::abs(y - 19.0) / 3.5);
    });
    for (double x = 7.0; x < 14.0; x += 2.5) {
        canvas.fill(box(x, 15.5, x + 0.5, 22.5), Rgb{70, 76, 66}, 0.7);
    }
    const Shape jet = unite({
        capsule({26.0, 15.6}, {26.0, 22.6}, 0.8),
        polygon(
            {{26.0, 17.5}, {30.5, 20.5}, {30.5, 21.2}, {26.0, 20.0}, {21.5, 21.2}, {21.5, 20.5}}),
        polygon({{26.0, 21.0}, {28.0, 22.6}, {24.0, 22.6}}),
    });
    fillOutlined(canvas, jet, Rgb{200, 206, 212}, 0.6);
    return canvas;
}

CCanvas drawStrategicObject(const CCanvas& grassTile) {
    CCanvas canvas = grassPatch(grassTile, 25, 25, 64, 33);
    canvas.fill(ellipse(12.5, 22.4, 11.5, 2.0), shadowColour, 0.6);
    // A hall with columns under a golden dome, its flag on the spire.
    const Rgb stone{236, 226, 198};
    fillOutlined(canvas, box(3.0, 14.0, 22.0, 22.0), stone);
    for (double x = 5.0; x < 21.0; x += 3.0) {
        canvas.fill(box(x + 0.6, 15.8, x + 1.6, 21.0), Rgb{150, 136, 108});
    }
    fillOutlined(canvas, box(2.0, 12.8, 23.0, 14.6), Rgb{214, 202, 170});
    fillOutlined(canvas, box(7.5, 10.0, 17.5, 12.8), stone);
    const Shape dome = intersect(circle(12.5, 10.5, 5.8), box(5.0, 3.0, 20.0, 10.5));
    canvas.fill(grow(dome, 1.0), outlineColour);
    canvas.fillShaded(dome, [](double x, double y) {
        // Lit from the upper left.
        const double light = std::clamp(1.0 - lengthOf(x - 10.5, y - 6.0) / 7.5, 0.0, 1.0);
        return mix(Rgb{168, 118, 30}, Rgb{255, 222, 120}, light);
    });
    canvas.fill(capsule({12.5, 4.8}, {12.5, 0.8}, 0.45), outlineColour);
    fillOutlined(canvas, box(13.0, 0.9, 17.5, 3.6), Rgb{220, 36, 36}, 0.6);
    return canvas;
}
