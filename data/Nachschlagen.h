#pragma once

#include <QString>

class QComboBox;
class QWidget;

// Lookups between the texts the screens show and the keys the tables store,
// and the fillers of the selection lists. Each call opens and closes the
// database itself. Texts are compared as the old engine did, ignoring letter
// case; a text is always a bound value, so quotes in it are just characters.
//
// Members that log: a data error is written to Logbuch with the member's own
// description and name, and the member returns its empty result.
// Members marked "error to the caller" let the DatenFehler pass.

// Finders by text: the key of the first row whose text equals, else 0.
qint16 FindeAnredeID(const QString& anrede);
qint16 FindeKfzTypID(const QString& typ);
qint16 FindeKfzHerstellerID(const QString& hersteller);
qint16 FindeWartungsID(const QString& wartung);
qint16 FindeZahlungsArtID(const QString& zahlungsart);  // an empty text is logged as error 5
qint16 FindeZahlungsbedingungID(const QString& zahlungsbedingung);  // error to the caller
// No row test: an unknown text fails with 3021. Error to the caller.
quint8 FindeBranchenID(const QString& bezeichnung);
qint16 FindeErloeskontoID(qint32 erloeskonto);

// Postcode lookups in qryPLZOrt; an empty text when nothing is found.
QString FindePLZ(const QString& ort);
QString FindeOrt(const QString& plz);
// The dialling code followed by "/", or an empty text when there is none.
QString FindeVorwahl(const QString& plz);

// Finders by key: the text of the row with that key, else an empty text.
QString FindeAnredeText(qint16 anredeID);
QString FindeKfzTypText(qint16 kfzTypID);
QString FindeKfzHerstellerText(qint16 kfzHerstellerID);
QString FindeWartungsText(qint16 wartungsID);
QString FindeZahlungsartText(qint16 zahlungsartID);  // key 0 is logged as error 5
QString FindeZahlungsbedingungText(qint16 zahlungsbedingungID);  // key 0 is logged as error 5
// No row test: an unknown key is logged (3021) and gives 0.
qint32 FindeErloeskonto(qint16 erloeskontoID);
// Writes the Mandant's name into the text or caption of the control; leaves it
// unchanged when there is no such row. Error to the caller.
void FindeMandantName(qint16 adressenID, QWidget* steuerelement);

// List fillers. These empty the list first and add one entry per row.
void AnredenAnzeigen(QComboBox* liste);
void KfzHerstellerAnzeigen(QComboBox* liste);
void KfzTypenAnzeigen(QComboBox* liste);
void ZahlungsartenAnzeigen(QComboBox* liste);        // error to the caller
void ZahlungsbedingungenAnzeigen(QComboBox* liste);  // error to the caller
void WartungenAnzeigen(QComboBox* liste);            // error to the caller
void MandantenAnzeigen(QComboBox* liste);            // error to the caller
void KundenAnzeigen(QComboBox* liste);               // error to the caller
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

// Fills two postcode lists and two town lists at once, drawing suspended, for
// the two address blocks of the customer screen. Error to the caller.
void PLZOrteEinlesen(QComboBox* plz1, QComboBox* ort1, QComboBox* plz2, QComboBox* ort2);
