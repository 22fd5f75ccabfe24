#pragma once

#include <QString>

// International bank account numbers (ISO 13616).
namespace Iban {

// The IBAN without blanks, in capitals ("de61 4805 ..." -> "DE614805...").
QString normalisiert(const QString& eingabe);

// The normalised text in groups of four, as printed for readers
// ("de89370400440532013000" -> "DE89 3704 0044 0532 0130 00"); a BIC
// is grouped the same way ("COBA DEFF XXX").
QString gruppiert(const QString& eingabe);

// True when the text is an IBAN of plausible form whose check digits match
// (mod-97 of the rearranged number equals 1). Blanks are allowed.
bool gueltig(const QString& eingabe);

} // namespace Iban
