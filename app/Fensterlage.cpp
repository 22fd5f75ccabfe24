/*
 * Converts setting texts to numbers and yes/no values and back, and corrects a restored window
 * rectangle against a list of screen areas. The parsers return no value for text they cannot read,
 * so callers can fall back to a default.
 */
#include "Fensterlage.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {
// Height of the strip at the window's top that must lie on a screen, together with the visible
// width and height below.
constexpr int kTitelleiste = 24;
constexpr int kSichtbarBreite = 40;
constexpr int kSichtbarHoehe = 10;
} // namespace

std::optional<double> ZahlAusText(const QString& text)
{
    const QString bereinigt = text.trimmed();
    bool ok = false;
    // Point notation is tried first; only when it fails is the German notation with a decimal
    // comma tried.
    double wert = QLocale::c().toDouble(bereinigt, &ok);
    if (!ok)
        wert = QLocale(QLocale::German, QLocale::Germany).toDouble(bereinigt, &ok);
    // Infinite or NaN results count as unreadable, like text neither locale accepts.
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

std::optional<bool> JaNeinAusText(const QString& text)
{
    const QString wert = text.trimmed().toLower();
    // Matching runs after lowering, so "True" and "WAHR" both give true; "-1" also counts as true,
    // while any other number such as "2" gives no value.
    if (wert == QLatin1String("true") || wert == QLatin1String("wahr") || wert == QLatin1String("-1") || wert == QLatin1String("1"))
        return true;
    if (wert == QLatin1String("false") || wert == QLatin1String("falsch") || wert == QLatin1String("0"))
        return false;
    return std::nullopt;
}

QString JaNeinText(bool wert)
{
    // JaNeinAusText reads these texts back after lowering them.
    return wert ? QStringLiteral("True") : QStringLiteral("False");
}

QRect FensterlageKorrigieren(QRect lage, const QList<QRect>& bildschirme)
{
    if (bildschirme.isEmpty())
        return lage;
    const QRect titel(lage.topLeft(), QSize(lage.width(), kTitelleiste));
    const QRect* ziel = nullptr;
    for (const QRect& bildschirm : bildschirme) {
        const QRect sichtbar = bildschirm.intersected(titel);
        // The first screen that shows enough of the strip wins. A window 300 wide needs 40 × 10
        // pixels of its strip on the screen; one only 30 wide needs just 30 pixels of width.
        if (sichtbar.width() >= std::min(kSichtbarBreite, lage.width()) && sichtbar.height() >= kSichtbarHoehe) {
            ziel = &bildschirm;
            break;
        }
    }
    if (ziel == nullptr) {
        ziel = &bildschirme.first();
        lage.moveTopLeft(ziel->topLeft());
    }
    // Each side is clipped on its own, so 2000 × 900 on a 1920 × 1040 screen becomes 1920 × 900.
    // The top left corner stays where it is.
    lage.setSize(lage.size().boundedTo(ziel->size()));
    return lage;
}
