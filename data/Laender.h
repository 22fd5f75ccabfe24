#pragma once

#include <QString>

// The countries of the customer file are kept as vehicle registration codes
// ("A", "CH", "D"); invoices and e-invoices need ISO 3166 codes and whether
// the country is in the EU.
namespace Laender {

// The ISO code of a vehicle code ("A" -> "AT"); an ISO code stays as it is;
// no code means Germany; unknown codes give an empty text.
QString isoCode(const QString& kennzeichen);

// True for the member states of the EU (by ISO code), Germany included.
bool inEu(const QString& isoCode);

} // namespace Laender
