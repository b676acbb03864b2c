/*
 * Blurs a plane of floats with three box filters in turn, each run along the rows into a scratch
 * plane and then down the columns back into the original. The widths come from sigma. Each box
 * keeps a running sum, so a sample costs the same for any radius.
 */
#include "UI/Umbra/GaussianBlur.h"

#include <algorithm>
#include <cmath>

namespace GaussianBlur {

namespace {

// One box pass along each row, into the row's place in target.
void boxRows(
    const std::vector<float> &source, std::vector<float> &target, int width, int height, int radius)
{
    const double scale = 1.0 / (2 * radius + 1);
    for (int row = 0; row < height; ++row) {
        const float *in = source.data() + size_t(row) * size_t(width);
        float *out = target.data() + size_t(row) * size_t(width);
        const auto at = [&](int x) { return double(in[std::clamp(x, 0, width - 1)]); };
        double sum = 0;
        for (int offset = -radius; offset <= radius; ++offset)
            sum += at(offset);
        for (int x = 0; x < width; ++x) {
            out[x] = float(sum * scale);
            // Slides the window on to x + 1. With radius 1 at x = 0, the sample at 2 enters and
            // the one at -1, clamped to 0, leaves.
            sum += at(x + radius + 1) - at(x - radius);
        }
    }
}

// One box pass down every column at once, a row at a time, so that memory is read in order.
void boxColumns(
    const std::vector<float> &source, std::vector<float> &target, int width, int height, int radius)
{
    const double scale = 1.0 / (2 * radius + 1);
    const auto row = [&](int y) {
        return source.data() + size_t(std::clamp(y, 0, height - 1)) * size_t(width);
    };
    std::vector<double> sums(size_t(width), 0.0);
    for (int offset = -radius; offset <= radius; ++offset) {
        const float *in = row(offset);
        for (int x = 0; x < width; ++x)
            sums[size_t(x)] += in[x];
    }
    for (int y = 0; y < height; ++y) {
        float *out = target.data() + size_t(y) * size_t(width);
        const float *entering = row(y + radius + 1);
        const float *leaving = row(y - radius);
        for (int x = 0; x < width; ++x) {
            out[x] = float(sums[size_t(x)] * scale);
            sums[size_t(x)] += double(entering[x]) - double(leaving[x]);
        }
    }
}

} // namespace

std::array<int, 3> boxWidths(double sigma)
{
    // Three boxes of widths wl or wl + 2 whose variances add up to sigma².
    constexpr int passes = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = int(std::floor(ideal));
    // Only an odd width can be centred on a sample, so an even floor goes down by one.
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    // How many of the boxes take the lower width. Sigma 10 gives an ideal of about 20.02, so lower
    // is 19 and upper 21; wanted is -120 / -80 = 1.5, which rounds to 2, and the widths are 19, 19
    // and 21.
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
    // Without extent or with a sigma of 0 or less the plane stays as it is. Otherwise it must hold
    // width × height samples, as the passes index it unchecked.
    if (width <= 0 || height <= 0 || sigma <= 0)
        return;
    std::vector<float> scratch(plane.size());
    for (const int boxWidth : boxWidths(sigma)) {
        // Half an odd width, rounded down, is the radius: 19 gives 9.
        boxRows(plane, scratch, width, height, boxWidth / 2);
        boxColumns(scratch, plane, width, height, boxWidth / 2);
    }
}

} // namespace GaussianBlur
