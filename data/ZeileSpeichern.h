#pragma once

#include <functional>

class Recordset;

// Stores a row of a set: adds one (made current) or changes the current one
// through `schreiben`. A failure cancels the row's edit and is thrown on
// (DatenFehler); a missing set fails with 3704.
void ZeileSpeichern(Recordset* daten, bool neu, const std::function<void(Recordset&)>& schreiben);
