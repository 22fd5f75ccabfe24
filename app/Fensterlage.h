#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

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
