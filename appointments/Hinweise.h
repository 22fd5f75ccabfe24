#pragma once

#include "Terminpruefung.h"

#include <QString>

#include <functional>

class QWidget;

// Where the hints of the notification window come from: one function that
// gives the text (empty: nothing to show). The main window sets it; without
// one there are no hints.
using Hinweisquelle = std::function<QString()>;
void HinweisquelleSetzen(Hinweisquelle quelle);

// The text of the hint source.
QString HinweiseErmitteln();

// After a successful login: the hints, when there are any, in the notification window.
void HinweiseNachAnmeldung();
// The menu entry "&Hinweise": the hints, or "Keine Hinweise" in large type.
void HinweiseAnzeigen();

// How the reminder check shows a reminder: an information box of the program
// that neither waits nor takes the focus.
Terminpruefung::Anzeige TerminerinnerungAlsMeldung(QWidget* eltern = nullptr);
