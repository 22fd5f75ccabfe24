#pragma once

#include <QString>

// VAT identification numbers of customers. An ID with the prefix of an EU
// member state (Greece: EL, Northern Ireland: XI) must have that state's
// shape; a Swiss UID is "CHE" and nine digits (MWST/TVA/IVA may follow). Other
// prefixes are two letters and at least two more characters, not checked
// further. The check digits are the tax office's business, not checked here.
namespace UStIdNr {

// Upper case without blanks, dots and hyphens: "de 123.456.789" -> "DE123456789".
QString bereinigt(const QString& text);

// Empty when the ID (bereinigt or not) is empty or well-formed; otherwise
// the German message naming the expected shape.
QString formatfehler(const QString& text);

// The two-letter prefix as an ISO country code ("EL" -> "GR", "XI" -> "GB").
QString land(const QString& text);

} // namespace UStIdNr
