#pragma once

// The shared checker of SEPA payment files (shared/sepa/validate: the ISO
// schema and the German banks' subset).
#include "Pruefprogramm.h"

#ifndef SEPA_QUELLE
#define SEPA_QUELLE ""
#endif

namespace SepaPruefer {

using Befund = Pruefprogramm::Befund;

// Valid on exit 0 with the last line "valid".
inline Befund Pruefen(const QString& datei)
{
    return Pruefprogramm::Ausfuehren(Pruefprogramm::Finden(QStringLiteral(SEPA_QUELLE), QStringLiteral("shared/sepa/validate")),
                                     {datei}, QStringLiteral("valid"), QStringLiteral("SEPA-Prüfer"), QStringLiteral("shared/sepa"));
}

} // namespace SepaPruefer
