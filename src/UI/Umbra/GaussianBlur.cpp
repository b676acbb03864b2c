#include "UI/Umbra/GaussianBlur.h"

#include <algorithm>
#include <cmath>

namespace GaussianBlur {

namespace {

// One box pass along a line of count samples spaced stride apart, into the contiguous target.
void boxLine(const float *source, float *target, int count, int stride, int radius)
{
    const auto at
        = [&](int index) { return double(source[std::clamp(index, 0, count - 1) * stride]); };
    double sum = 0;
    for (int offset = -radius; offset <= radius; ++offset)
        sum += at(offset);
    const double scale = 1.0 / (2 * radius + 1);
    for (int index = 0; index < count; ++index) {
        target[index] = float(sum * scale);
        sum += at(index + radius + 1) - at(index - radius);
    }
}

} // namespace

std::array<int, 3> boxWidths(double sigma)
{
    // Three boxes of widths wl or wl + 2 whose variances add up to sigma².
    constexpr int passes = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double wanted
        = (12 * sigma * sigma - passes * lower * lower - 4 * passes * lower - 3 * passes)
        / (-4 * lower - 4);
    const int lowerCount = int(std::lround(wanted));
    std::array<int, 3> widths {};
    for (int pass = 0; pass < passes; ++pass)
        widths[size_t(pass)] = pass < lowerCount ? lower : upper;
    return widths;
}

void blurPlane(std::vector<float> &plane, int width, int height, double sigma)
{
    if (width <= 0 || height <= 0 || sigma <= 0)
        return;
    std::vector<float> line(size_t(std::max(width, height)));
    for (const int boxWidth : boxWidths(sigma)) {
        const int radius = boxWidth / 2;
        for (int row = 0; row < height; ++row) {
            float *start = plane.data() + size_t(row) * size_t(width);
            boxLine(start, line.data(), width, 1, radius);
            std::copy_n(line.data(), width, start);
        }
        for (int column = 0; column < width; ++column) {
            float *start = plane.data() + column;
            boxLine(start, line.data(), height, width, radius);
            for (int row = 0; row < height; ++row)
                start[size_t(row) * size_t(width)] = line[size_t(row)];
        }
    }
}

} // namespace GaussianBlur
