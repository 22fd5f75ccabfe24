#pragma once

#include <QString>
#include <QVariant>

class Datenbank;
class DatenFehler;
class QComboBox;

// Small pieces the customer file's tabs share.
namespace Kundenakte {

// The screen name in the procedure names of the error log.
inline const QString kFormular = QStringLiteral(";Formular=Kunden");

// "Fehler ist aufgetreten: " with the error's description (title "FEHLER").
void FehlerMelden(const DatenFehler& fehler);

// A box's text as it is stored: an empty box gives an empty text, never a missing value.
QString Eingabe(const QString& text);

// Empties a list box's shown text without touching its entries.
void ListeLeeren(QComboBox* liste);

// The country code of a country key through the given saved query, empty when there is none.
QString Laendercode(Datenbank& db, const QString& abfrage, const QVariant& laenderID);

// The key of a country code (qryprmLaenderCode), a missing value when the code is unknown.
QVariant LaenderID(Datenbank& db, const QString& laendercode);

// The customer a new delivery address or contact person belongs to; without
// a current customer there is nothing to add it to (3021).
QVariant KundenNrFuerNeueZeile(const QVariant& kundenNr);

// What the tab says when the store refuses to delete its row because other rows refer to it.
QString Loeschverweigerung(int reiter);

} // namespace Kundenakte
