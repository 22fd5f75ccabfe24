#pragma once

#include "Datenbank.h"

#include <QStringList>
#include <QVariantList>

// One row of a table as it was read: the table's columns that were read, with
// their values, the key among them. Changing or deleting the row through it
// writes only while the row in the file still holds every one of these
// values: the statement's own condition compares the key and, NULL-safe, each
// value read. A change another workstation made after the read is refused
// with 3197 and nothing is written; a row that is gone gives 3167. Recordset
// writes through it, and so does a screen that saves a row it showed earlier.
class GeleseneZeile
{
public:
    GeleseneZeile() = default;
    GeleseneZeile(QString tabelle, QStringList spalten, QVariantList werte, QStringList schluessel);

    bool istLeer() const { return m_tabelle.isEmpty(); }
    const QString& tabelle() const { return m_tabelle; }
    // The key's values in the order of the table's key; refuses a row read without its key (3027).
    QVariantList schluesselwerte() const;
    // The same row of the same table (by its key).
    bool gleicheZeile(const GeleseneZeile& andere) const;

    // Writes the given columns of the table.
    void aendern(Datenbank& db, const QStringList& spalten, const Werte& werte) const;
    void loeschen(Datenbank& db) const;

    // The same row as the program's database holds it now; empty when it is
    // gone, unchanged when the file cannot be read. After 3197 a screen that
    // keeps the user's input takes this, so that saving that input again
    // (after the message) writes it over the other change knowingly.
    GeleseneZeile neuGelesen() const;

private:
    QString bedingung(Werte& werte) const;
    void geschriebenPruefen(Datenbank& db, int zeilen, const QString& sql) const;

    QString m_tabelle;
    QStringList m_spalten;
    QVariantList m_werte;
    QStringList m_schluessel;
};

// Index of a column among names, ignoring letter case; -1 when it is not there.
int Spaltenindex(const QStringList& spalten, const QString& name);

// "k1 = ? AND k2 = ?" for the key columns.
QString Schluesselbedingung(const QStringList& schluessel);
