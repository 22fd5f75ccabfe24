#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// Positions and sizes are kept in twips: 15 twips per pixel at 96 dpi.
constexpr double TwipsProPixel = 15.0;
int TwipsZuPixel(double twips);
double PixelZuTwips(int pixel);

// Settings are texts; anything that is not a finite number or a yes/no value is
// treated as absent.
std::optional<double> ZahlAusText(const QString& text);
std::optional<bool> JaNeinAusText(const QString& text);
QString JaNeinText(bool wert);

// Keeps a restored window usable: its size is clipped to the screen that shows
// it, and a window whose title bar is on no screen is moved to the top left
// corner of the first screen. The screens are their available areas, the
// primary screen first.
QRect FensterlageKorrigieren(QRect lage, const QList<QRect>& bildschirme);

// Places a window in the main window's client area: 200 twips above and left of
// the centre. A child window moves its frame; a dialog is placed over the area.
void FormularZentrieren(QWidget* fenster);
