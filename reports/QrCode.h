#pragma once

#include <QByteArray>
#include <QImage>

// A QR code of the bytes (8-bit mode, error correction level M) as a black
// and white picture with the four-module quiet zone readers need around it,
// `pixelJeModul` pixels per module. A null image when the bytes do not fit.
QImage QrCodeBild(const QByteArray& daten, int pixelJeModul = 8);
