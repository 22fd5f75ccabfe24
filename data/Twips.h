#pragma once

// Screen positions and sizes given in twips: 1440 per inch, so 15 per pixel
// at the 96 logical dots per inch that Qt's device-independent pixels stand for.
namespace Twips {

constexpr int ProPixel = 15;

constexpr int zuPixel(double twips)
{
    return static_cast<int>(twips >= 0 ? twips / ProPixel + 0.5 : twips / ProPixel - 0.5);
}

constexpr int ausPixel(int pixel)
{
    return pixel * ProPixel;
}

} // namespace Twips
