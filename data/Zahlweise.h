#pragma once

#include <QString>
#include <QStringList>

// How a payment type is paid. Stored in Zahlungsarten.Zahlweise as the
// number of the enumerator; the numbers never change meaning.
enum class Zahlweise { Ueberweisung = 0, Lastschrift = 1, Barzahlung = 2, Karte = 3, Sonstige = 4 };

namespace Zahlweisen {

// The names shown to users, in the order of the stored numbers.
QStringList namen();

// The kind for a stored number; anything unknown counts as a transfer.
Zahlweise ausZahl(int zahl);

// The kind an old payment-type text most likely means: "Lastschrift"
// anywhere (any case) is a direct debit; "bar" at the start of a word
// ("Bar", "bar bei Abholung", "Barzahlung", but not "zahlbar") is cash;
// everything else a transfer.
Zahlweise raten(const QString& text);

} // namespace Zahlweisen
