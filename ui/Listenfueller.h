#pragma once

#include <QString>

class QComboBox;
class QWidget;

// Fill the selection lists of the screens from the data layer's lookups
// (Nachschlagen.h), which read the entries and log their errors. Entries are
// added without choosing one and without a selection signal, so a screen sets
// the shown text itself. "Error to the caller" lets the DatenFehler pass.

// These empty the list first and add one entry per row.
void AnredenAnzeigen(QComboBox* liste);
void KfzHerstellerAnzeigen(QComboBox* liste);
void KfzTypenAnzeigen(QComboBox* liste);
void ZahlungsartenAnzeigen(QComboBox* liste);        // error to the caller
void ZahlungsbedingungenAnzeigen(QComboBox* liste);  // error to the caller
void WartungenAnzeigen(QComboBox* liste);            // error to the caller
void MandantenAnzeigen(QComboBox* liste);            // error to the caller
// The Mandants' names, each entry carrying its AdressenID as item data, so
// that equal names stay apart. Error to the caller.
void MandantenNamenAnzeigen(QComboBox* liste);
// The AdressenID of the Mandant the list shows; 0 (every Mandant) when none is chosen.
qint16 GewaehlterMandant(const QComboBox* liste);
void KundenAnzeigen(QComboBox* liste);               // error to the caller
// Every user's name, alphabetical; a data error (no user at all included) is
// logged for "Kein Anwender" and leaves the list empty.
void AnwenderLesen(QComboBox* liste);
// These append to the list as it is (callers pass an empty one). Error to the caller.
void LaenderAnzeigen(QComboBox* liste);
void ErloeskontenAnzeigen(QComboBox* liste);
void MwStAnzeigen(QComboBox* liste);

// Bank codes and postcodes. These append to the list as it is; a data error is
// logged and adds nothing.
void BLZAnzeigen(QComboBox* liste);   // every bank code once, ascending
void PLZAnzeigen(QComboBox* liste);   // every postcode once, ascending, with the hourglass pointer
// The name of the bank whose code the list shows; an empty text, logged, when
// no bank has that code.
QString FindeBankname(const QComboBox* liste);

// Writes the Mandant's name into the text or caption of the control; leaves it
// unchanged when there is no such row. Error to the caller.
void FindeMandantName(qint16 adressenID, QWidget* steuerelement);

// Fills two postcode lists and two town lists at once, drawing suspended, for
// the two address blocks of the customer screen. Error to the caller.
void PLZOrteEinlesen(QComboBox* plz1, QComboBox* ort1, QComboBox* plz2, QComboBox* ort2);
