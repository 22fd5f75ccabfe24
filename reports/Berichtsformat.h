#pragma once

#include "Berichtslayout.h"

#include <QVariant>

// The one formatting function of every printed value: "#.##0,00", "0,00",
// "0,0", "0", `#.##0,00 "€"`, "#.00", "#,###.00", "dd.MM.yyyy", "dd.MM.yy",
// "HH:mm", "Long Date" (Freitag, 12. März 2004). Numbers are INTEGER units of
// their Einheit and are rounded half away from zero, never through a double.
// A null value prints empty; without a format a value prints as it is. A
// value of a unit that is not whole units (a REAL another program wrote) is
// refused with DatenFehler 13 naming `feld`.
QString FeldFormatieren(const QVariant& wert, const QString& format, Einheit einheit = Einheit::Keine,
                        const QString& feld = {});
