#pragma once

// The shared checker of DATEV booking batches (shared/datev/pruefen).
#include "Pruefprogramm.h"

#ifndef DATEV_QUELLE
#define DATEV_QUELLE ""
#endif

namespace DatevPruefer {

using Befund = Pruefprogramm::Befund;

// Valid on exit 0 with the last line "gültig".
inline Befund Pruefen(const QString& datei, const QStringList& optionen = {})
{
    return Pruefprogramm::Ausfuehren(Pruefprogramm::Finden(QStringLiteral(DATEV_QUELLE), QStringLiteral("shared/datev/pruefen")),
                                     QStringList{datei} + optionen, QStringLiteral("gültig"), QStringLiteral("DATEV-Prüfer"),
                                     QStringLiteral("shared/datev"));
}

} // namespace DatevPruefer
