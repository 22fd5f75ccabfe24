#pragma once

#include <QString>

#include <string>
#include <string_view>

struct sqlite3;

// German dictionary order for names and places (DIN 5007-1): letters with
// diacritics sort with their base letter (Ä with A, Ö with O, Ü with U), ß as
// ss, letter case is ignored. Texts equal on that level are ordered
// unmodified before modified letter, then lower before upper case, then by
// their bytes, so no two different texts compare equal and every sort is
// repeatable. "Mueller" is a different name from "Müller".
//
// SQL sees it as the collation DEUTSCH (for ORDER BY) and the function
// faltung(text) (for comparisons that ignore case and diacritics: equal
// folded texts are exactly the texts DEUTSCH puts on one primary level, and
// folded texts sorted by their bytes are in the order of DEUTSCH up to ties).
namespace Textordnung {

inline constexpr char kKollation[] = "DEUTSCH";
inline constexpr char kFaltung[] = "faltung";

// Negative, zero or positive as a sorts before, with or after b (UTF-8).
int vergleichen(std::string_view a, std::string_view b);

// The text as the comparisons that ignore case see it: lower case, base
// letters, ß as ss, combining marks dropped.
QString falten(const QString& text);

// faltung(text) as UTF-8 into a buffer the caller reuses. Folded texts
// compared by their bytes are in the order of ORDER BY faltung(...), equal
// ones form one GROUP BY faltung(...).
void gefaltetUtf8(QStringView text, std::string& gefaltet);

// True when the texts match as faltung(a) = faltung(b) does.
bool gleich(const QString& a, const QString& b);

// Registers the collation and the function with a connection. False when the
// engine refuses them.
bool anmelden(sqlite3* verbindung);

} // namespace Textordnung
