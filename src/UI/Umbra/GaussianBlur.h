#pragma once

#include <array>
#include <vector>

// A Gaussian blur made of three successive box blurs per direction (within 2 % of the asked
// sigma from 10 up, the kit's range), linear in time whatever the sigma. Samples beyond an edge
// repeat the edge sample, so a blurred border keeps its brightness.
namespace GaussianBlur {

// The widths (odd) of the three boxes whose succession approximates sigma.
std::array<int, 3> boxWidths(double sigma);

// Blurs a width × height plane of samples, stored row by row, in place.
void blurPlane(std::vector<float> &plane, int width, int height, double sigma);

} // namespace GaussianBlur
