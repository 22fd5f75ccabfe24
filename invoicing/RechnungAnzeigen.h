#pragma once

#include <QString>

class QWidget;

// Shows the customer of the invoice named by `eintrag` ("2004-17") in the
// labels lblKunde_0 … lblKunde_7 of `formular`: number, salutation, name,
// first name, street, postcode, place; lblKunde_6 keeps its fixed " /".
// An unknown invoice changes nothing; a read failure is logged, no message.
void RechnungAnzeigen(const QString& eintrag, QWidget* formular);
