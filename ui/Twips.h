#pragma once

// Screen positions and sizes given in twips: 1440 per inch, so 15 per pixel
// at the 96 logical dots per inch that Qt's device-independent pixels stand for.
namespace Twips {

constexpr int ProPixel = 15;

// Values beyond any screen are clamped, so that garbage from a settings file
// still converts to a defined int.
constexpr double GroessteTwips = 1.0e7;

constexpr int zuPixel(double twips)
{
    const double begrenzt = twips > GroessteTwips ? GroessteTwips : (twips < -GroessteTwips ? -GroessteTwips : twips);
    return static_cast<int>(begrenzt >= 0 ? begrenzt / ProPixel + 0.5 : begrenzt / ProPixel - 0.5);
}

constexpr int ausPixel(int pixel)
{
    return pixel * ProPixel;
}

} // namespace Twips
