#pragma once

#include "tools/shapes.h"

#include <cstdint>
#include <vector>

// A colour with channels from 0 to 255 held as doubles, so that blending loses nothing until
// the picture is written.
struct Rgb {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};

Rgb mix(Rgb from, Rgb to, double amount);
Rgb scaled(Rgb colour, double factor);

// value brought into 0 .. size - 1 as on a ring, negative values too: what leaves a tiled
// picture at one edge comes back at the other.
std::int32_t wrapIndex(std::int32_t value, std::int32_t size);

// A pixel rectangle to visit: columns left to right - 1, rows top to bottom - 1.
struct PixelArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// A picture being drawn. Shapes are filled with smooth edges: each pixel takes the shape's
// colour in proportion to how many of its sub-samples lie inside.
class CCanvas {
  public:
    CCanvas(std::int32_t width, std::int32_t height, Rgb background);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    Rgb pixel(std::int32_t x, std::int32_t y) const;
    void setPixel(std::int32_t x, std::int32_t y, Rgb colour);

    void fill(const Shape& shape, Rgb colour, double opacity = 1.0);
    // As fill, each sub-sample taking its colour from shade, so shapes can carry gradients.
    void fillShaded(const Shape& shape, const std::function<Rgb(double x, double y)>& shade);
    // Visits only the given area, which may reach past the edges: what lies past an edge lands
    // on the opposite side, so that the picture stays seamless when tiled.
    void fillWrapped(const Shape& shape, Rgb colour, double opacity, PixelArea area);

  private:
    void fillArea(const Shape& shape, const std::function<Rgb(double x, double y)>& shade,
                  double opacity, PixelArea area, bool wrap);

    std::int32_t width_;
    std::int32_t height_;
    std::vector<Rgb> pixels_;
};
