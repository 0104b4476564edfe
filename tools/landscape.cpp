#include "landscape.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

const QColor skyColour(102, 101, 254);

struct HorizonPoint {
    double x;
    double y;
};

// Where the ground starts, in 1x pixels: level on the left, rising steadily to a broad
// crest and dropping slightly again at the right edge.
constexpr std::array<HorizonPoint, 8> horizonPoints{{{0.0, 60.0},
                                                     {40.0, 60.0},
                                                     {110.0, 56.0},
                                                     {230.0, 52.0},
                                                     {280.0, 50.5},
                                                     {440.0, 48.5},
                                                     {600.0, 50.5},
                                                     {635.0, 53.0}}};

// Monotone cubic interpolation (Fritsch and Carlson): smooth, and it never overshoots
// the points, so the horizon has no bumps that were not asked for.
double horizonAt(double x)
{
    constexpr std::size_t count = horizonPoints.size();
    std::array<double, count - 1> secants{};
    for (std::size_t i = 0; i + 1 < count; ++i) {
        secants[i] = (horizonPoints[i + 1].y - horizonPoints[i].y) /
                     (horizonPoints[i + 1].x - horizonPoints[i].x);
    }
    std::array<double, count> slopes{};
    slopes.front() = secants.front();
    slopes.back() = secants.back();
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const double left = secants[i - 1];
        const double right = secants[i];
        slopes[i] = left * right <= 0.0 ? 0.0 : 2.0 / (1.0 / left + 1.0 / right);
    }

    x = std::clamp(x, horizonPoints.front().x, horizonPoints.back().x);
    std::size_t i = 0;
    while (i + 2 < count && x > horizonPoints[i + 1].x) {
        ++i;
    }
    const double width = horizonPoints[i + 1].x - horizonPoints[i].x;
    const double t = (x - horizonPoints[i].x) / width;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * horizonPoints[i].y + (t3 - 2 * t2 + t) * width * slopes[i] +
           (-2 * t3 + 3 * t2) * horizonPoints[i + 1].y + (t3 - t2) * width * slopes[i + 1];
}

// Uniform in [-1, 1]. Built from the raw engine output, whose sequence the C++ standard
// fixes, rather than a library distribution, whose results may differ between libraries.
class Noise
{
public:
    double next() { return static_cast<double>(engine_() >> 8) / 8388608.0 - 1.0; }

private:
    std::mt19937 engine_{20240615u};
};

// Grass: short vertical blades (noise averaged down a few rows) over soft patches of
// lighter and darker growth (a coarse grid of noise, smoothly interpolated).
std::vector<double> grassMottle(int width, int height, int scale)
{
    Noise noise;
    std::vector<double> fine(static_cast<std::size_t>(width) * height);
    for (double& value : fine) {
        value = noise.next();
    }

    const int cell = 7 * scale;
    const int gridWidth = width / cell + 2;
    const int gridHeight = height / cell + 2;
    std::vector<double> coarse(static_cast<std::size_t>(gridWidth) * gridHeight);
    for (double& value : coarse) {
        value = noise.next();
    }
    auto coarseAt = [&](int gx, int gy) {
        return coarse[static_cast<std::size_t>(gy) * gridWidth + gx];
    };

    // Blades a little over a pixel wide and a few pixels tall: the noise is smoothed
    // across and averaged down. The weights give a green that wanders about 12 units
    // either way, more from blade to blade than from patch to patch.
    const int bladeLength = 4 * scale;
    const int bladeWidth = scale;
    std::vector<double> mottle(fine.size());
    auto fineAt = [&](int x, int y) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return fine[static_cast<std::size_t>(y) * width + x];
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double blade = 0.0;
            for (int k = 0; k < bladeLength; ++k) {
                blade += 0.25 * fineAt(x - bladeWidth, y + k) + 0.5 * fineAt(x, y + k) +
                         0.25 * fineAt(x + bladeWidth, y + k);
            }
            blade /= bladeLength;

            const double fx = static_cast<double>(x) / cell;
            const double fy = static_cast<double>(y) / cell;
            const int gx = static_cast<int>(fx);
            const int gy = static_cast<int>(fy);
            const double u = fx - gx;
            const double v = fy - gy;
            const double patch =
                (coarseAt(gx, gy) * (1 - u) + coarseAt(gx + 1, gy) * u) * (1 - v) +
                (coarseAt(gx, gy + 1) * (1 - u) + coarseAt(gx + 1, gy + 1) * u) * v;

            mottle[static_cast<std::size_t>(y) * width + x] = 17.0 * blade + 7.0 * patch;
        }
    }
    return mottle;
}

int channel(double value)
{
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

} // namespace

void paintLandscape(QImage& canvas, int scale)
{
    const int width = canvas.width();
    const int height = canvas.height();
    const std::vector<double> mottle = grassMottle(width, height, scale);
    const double bottom = static_cast<double>(height) / scale;

    for (int x = 0; x < width; ++x) {
        const double horizon = horizonAt((x + 0.5) / scale) * scale;
        for (int y = 0; y < height; ++y) {
            // Share of this pixel that lies below the horizon, for a smooth edge.
            const double ground = std::clamp(y + 1.0 - horizon, 0.0, 1.0);
            // The mottle lightens and darkens all three channels alike, in whole steps: the
            // grass keeps one hue and only its brightness wanders. JPEG then finds the
            // texture in the brightness alone, and the colour components, which must be
            // stored finely for the label spots' sake, stay nearly flat and cheap to decode.
            const double n = std::round(mottle[static_cast<std::size_t>(y) * width + x]);
            // The green brightens from about 121 at the horizon to 130 at the bottom edge.
            const double nearness =
                std::clamp(((y + 0.5) / scale - 50.0) / (bottom - 50.0), 0.0, 1.0);
            const double red = 48.0 + 4.0 * nearness + n;
            const double green = 121.0 + 9.0 * nearness + n;
            const double blue = 48.0 + 4.0 * nearness + n;
            auto mix = [ground](int sky, double grass) { return sky + (grass - sky) * ground; };
            canvas.setPixel(x, y,
                            qRgb(channel(mix(skyColour.red(), red)),
                                 channel(mix(skyColour.green(), green)),
                                 channel(mix(skyColour.blue(), blue))));
        }
    }
}
