#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Datenbank;

// Lookups between the texts the screens show and the keys the tables store,
// and the entries of the selection lists (ui/Listenfueller puts them into the
// lists). Each call opens and closes the database itself unless it is given
// the caller's connection. Texts are compared ignoring letter case; a text is
// always a bound value, so quotes in it are just characters.
//
// Members that log: a data error is written to Logbuch with the member's own
// description and name, and the member returns its empty result.
// Members marked "error to the caller" let the DatenFehler pass.

// Finders by text: the key of the first row whose text equals, else 0.
qint16 FindeAnredeID(const QString& anrede);
qint16 FindeKfzTypID(const QString& typ);
qint16 FindeKfzHerstellerID(const QString& hersteller);
qint16 FindeWartungsID(const QString& wartung);
// The same without logging, for a write that must not store kind 0 after a
// failed read. Error to the caller.
qint16 WartungsIDLesen(const QString& wartung);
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
// Given a connection (a screen that keeps one open), the first three read on
// it instead of opening their own.
QString FindeAnredeText(qint16 anredeID, Datenbank* db = nullptr);
QString FindeKfzTypText(qint16 kfzTypID);
QString FindeKfzHerstellerText(qint16 kfzHerstellerID);
QString FindeWartungsText(qint16 wartungsID);
QString FindeZahlungsartText(qint16 zahlungsartID, Datenbank* db = nullptr);  // key 0 is logged as error 5
QString FindeZahlungsbedingungText(qint16 zahlungsbedingungID, Datenbank* db = nullptr);  // key 0 is logged as error 5
// No row test: an unknown key is logged (3021) and gives 0.
qint32 FindeErloeskonto(qint16 erloeskontoID);
// The Mandant's name; no value when there is no such row. Error to the caller.
std::optional<QString> FindeMandantName(qint16 adressenID);
// The AdressenID of the first Mandant with that name, 0 when there is none
// (an empty name included). A data error is logged and gives 0.
qint16 FindeMandantID(const QString& name);

// Entries of the selection lists, one per row. A member that logs gives an
// empty list after a data error; the name it logs is its list filler's.
QStringList AnredenListe();
QStringList KfzHerstellerListe();
QStringList KfzTypenListe();
QStringList ZahlungsartenListe();        // error to the caller
QStringList ZahlungsbedingungenListe();  // error to the caller
QStringList WartungenListe();            // error to the caller
QStringList MandantenListe();            // error to the caller
// Every Mandant's name with its AdressenID, in the order read. Error to the caller.
struct Mandantenname {
    qint16 adressenID = 0;
    QString name;
};
QList<Mandantenname> MandantenNamenListe();
QStringList KundenListe();               // error to the caller
// Every user's name in German alphabetical order; no user at all fails with 5. Error to the caller.
QStringList AnwenderListe();
QStringList LaenderListe();              // error to the caller
QStringList ErloeskontenListe();         // error to the caller
QStringList MwStListe();                 // error to the caller
QStringList BLZListe();  // every bank code once, ascending
QStringList PLZListe();  // every postcode once, ascending

// The name of the bank with that code; an empty text, logged, when no bank
// has that code.
QString FindeBankname(const QString& blz);

// Every postcode and every town once, ascending, read on one connection for
// the two address blocks of the customer screen. Error to the caller.
struct PostleitzahlenUndOrte {
    QStringList postleitzahlen;
    QStringList orte;
};
PostleitzahlenUndOrte PLZOrteListe();
