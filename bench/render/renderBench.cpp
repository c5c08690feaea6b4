// The renderer on the default battlefield with the shipped pictures. Each benchmark times its
// floor in the same loop, one run after the other, and reports vs_floor = our time / floor time,
// so the ratio holds on a busy machine.

#include "app/resources/dialogTemplates.h"
#include "bench/support/quietStdout.h"
#include "platform/dialogUnits.h"
#include "window/render/battlefieldView.h"
#include "window/render/pictureNames.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Stopwatch = std::chrono::steady_clock;

double secondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

// The renderer reads its pictures by bare name from the working directory.
class CInAssets {
  public:
    CInAssets() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(BORVANE_ASSETS_DIR);
    }
    ~CInAssets() { std::filesystem::current_path(previous_); }
    CInAssets(const CInAssets&) = delete;
    CInAssets& operator=(const CInAssets&) = delete;

  private:
    std::filesystem::path previous_;
};

// A buffer the size of the window's surface: its client area, which its template gives in dialog
// units.
CPixelBuffer windowSurface() {
    return CPixelBuffer(dialogUnitsToPixelsX(mainWindowTemplate.width),
                        dialogUnitsToPixelsY(mainWindowTemplate.height));
}

std::size_t frameBytes(const CPixelBuffer& buffer) {
    return static_cast<std::size_t>(buffer.width()) * static_cast<std::size_t>(buffer.height()) * 3;
}

std::int64_t spritePixels(const CBattlefieldView& view, const CBattlefieldModel& model) {
    std::int64_t pixels = 0;
    for (const CUnit& unit : model.unitList()) {
        if (const CBmpImage* sprite = view.spriteFor(unit.kind)) {
            pixels += std::int64_t{sprite->width()} * sprite->height();
        }
    }
    return pixels;
}

// The paint's floor: the background copied into the composition, the composition copied into
// the window row by row, and one pixel written per sprite pixel.
void paintFloor(const CPixelBuffer& background, CPixelBuffer& composition, CPixelBuffer& window,
                std::int64_t spritePixelCount, std::int32_t left, std::int32_t top) {
    std::memcpy(composition.bytes(), background.bytes(), frameBytes(background));
    std::uint8_t* sprite = composition.bytes();
    for (std::int64_t i = 0; i < spritePixelCount; ++i) {
        sprite[3 * i] = static_cast<std::uint8_t>(i);
        sprite[3 * i + 1] = static_cast<std::uint8_t>(i >> 8);
        sprite[3 * i + 2] = static_cast<std::uint8_t>(i >> 16);
    }
    const std::size_t rowBytes = static_cast<std::size_t>(composition.width()) * 3;
    for (std::int32_t row = 0; row < composition.height(); ++row) {
        std::memcpy(window.bytes() +
                        (static_cast<std::size_t>(top + row) * window.width() + left) * 3,
                    composition.bytes() + row * rowBytes, rowBytes);
    }
    benchmark::ClobberMemory();
}

void BM_DrawBattlefield(benchmark::State& state) {
    CBattlefieldView view;
    {
        CQuietStdout quiet;
        CInAssets inAssets;
        view.initBattlefieldView();
    }
    CBattlefieldModel model;
    model.buildScenario(BattleSettings{});
    model.fitProjection(view.fieldWidth(), view.fieldHeight());
    CPixelBuffer window = windowSurface();
    StatusTally tally;
    CPixelBuffer floorComposition(view.fieldWidth(), view.fieldHeight());
    CPixelBuffer floorWindow = windowSurface();
    const std::int64_t pixels = spritePixels(view, model);

    double ours = 0;
    double floor = 0;
    for (auto _ : state) {
        const auto start = Stopwatch::now();
        view.drawBattlefield(model, tally, window);
        benchmark::ClobberMemory();
        const double paint = secondsSince(start);
        state.SetIterationTime(paint);
        ours += paint;

        const auto floorStart = Stopwatch::now();
        paintFloor(view.backgroundBuffer(), floorComposition, floorWindow, pixels, view.fieldLeft(),
                   view.fieldTop());
        floor += secondsSince(floorStart);
    }
    state.counters["sprite_pixels"] = static_cast<double>(pixels);
    state.counters["vs_floor"] = ours / floor;
}
BENCHMARK(BM_DrawBattlefield)->UseManualTime()->Unit(benchmark::kMicrosecond);

std::vector<char> readFile(const char* name) {
    std::ifstream file(name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

// The start-up's floor: the six files read into memory and one write per field pixel.
void initFloor(CPixelBuffer& background) {
    std::size_t bytes = 0;
    for (const char* name : pictureFile::all) {
        bytes += readFile(name).size();
    }
    benchmark::DoNotOptimize(bytes);
    for (std::int32_t y = 0; y < background.height(); ++y) {
        for (std::int32_t x = 0; x < background.width(); ++x) {
            background.setPixel(x, y, static_cast<PackedColor>(x ^ y));
        }
    }
    benchmark::ClobberMemory();
}

void BM_InitBattlefieldView(benchmark::State& state) {
    CQuietStdout quiet;
    CInAssets inAssets;
    // The floor's background has the field's size, which a view knows once it is set up.
    CPixelBuffer floorBackground = [] {
        CBattlefieldView view;
        view.initBattlefieldView();
        return CPixelBuffer(view.fieldWidth(), view.fieldHeight());
    }();
    double ours = 0;
    double floor = 0;
    for (auto _ : state) {
        const auto start = Stopwatch::now();
        CBattlefieldView view;
        view.initBattlefieldView();
        benchmark::DoNotOptimize(view.backgroundBuffer().bytes());
        const double init = secondsSince(start);
        state.SetIterationTime(init);
        ours += init;

        const auto floorStart = Stopwatch::now();
        initFloor(floorBackground);
        floor += secondsSince(floorStart);
    }
    state.counters["vs_floor"] = ours / floor;
}
BENCHMARK(BM_InitBattlefieldView)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
