/*
 * Encodes bytes with libqrencode and paints each module as a square of pixels inside a white quiet
 * zone on a grayscale image.
 */
#include "QrCode.h"

#include <qrencode.h>

#include <cstring>
#include <memory>

namespace {

constexpr int Ruhezone = 4;  // modules of white around the code

struct QrFreigabe {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

} // namespace

QImage QrCodeBild(const QByteArray& daten, int pixelJeModul)
{
    if (daten.isEmpty() || pixelJeModul < 1)
        return {};
    // The deleter frees the code on every return; version 0 lets the library pick the smallest
    // version that holds the data.
    const std::unique_ptr<QRcode, QrFreigabe> code(
        QRcode_encodeData(static_cast<int>(daten.size()), reinterpret_cast<const unsigned char*>(daten.constData()), 0, QR_ECLEVEL_M));
    if (!code)
        return {};
    const int breite = code->width;
    // A code 21 modules wide at 8 pixels per module gives an image of (21 + 8) × 8 = 232 pixels
    // square.
    QImage bild((breite + 2 * Ruhezone) * pixelJeModul, (breite + 2 * Ruhezone) * pixelJeModul, QImage::Format_Grayscale8);
    bild.fill(Qt::white);
    for (int y = 0; y < breite; ++y)
        for (int x = 0; x < breite; ++x) {
            if (!(code->data[y * breite + x] & 1))  // bit 0 marks a dark module
                continue;
            // Grayscale8 uses one byte per pixel, so each memset blackens one pixel row of the
            // module's square.
            for (int zeile = 0; zeile < pixelJeModul; ++zeile)
                std::memset(bild.scanLine((y + Ruhezone) * pixelJeModul + zeile) + (x + Ruhezone) * pixelJeModul, 0,
                            static_cast<size_t>(pixelJeModul));
        }
    return bild;
}
