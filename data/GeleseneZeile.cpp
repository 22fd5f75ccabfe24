/*
 * Builds the SQL through which a row read earlier is changed, deleted or read again. Both writes
 * take their condition from bedingung, which compares the key by equality and every other read
 * column NULL-safe, and then call geschriebenPruefen. When no row was affected, that lookup by key
 * alone tells a changed row from a deleted one and throws the matching error. schluesselwerte is
 * the common source of key values and throws when a key column was not read.
 */
#include "GeleseneZeile.h"

#include <QSqlRecord>

int Spaltenindex(const QStringList& spalten, const QString& name)
{
    for (int i = 0; i < spalten.size(); ++i) {
        if (spalten.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Schluesselbedingung(const QStringList& schluessel)
{
    // An empty key list gives an empty text.
    QStringList teile;
    for (const QString& spalte : schluessel)
        teile << Bezeichner(spalte) + QStringLiteral(" = ?");
    return teile.join(QStringLiteral(" AND "));
}

GeleseneZeile::GeleseneZeile(QString tabelle, QStringList spalten, QVariantList werte, QStringList schluessel)
    : m_tabelle(std::move(tabelle))
    , m_spalten(std::move(spalten))
    , m_werte(std::move(werte))
    , m_schluessel(std::move(schluessel))
{
}

QVariantList GeleseneZeile::schluesselwerte() const
{
    QVariantList werte;
    for (const QString& schluessel : m_schluessel) {
        const int index = Spaltenindex(m_spalten, schluessel);
        // Stops at the first key column missing from the read columns; the size check below then
        // refuses the row.
        if (index < 0)
            break;
        werte << m_werte.at(index);
    }
    if (m_schluessel.isEmpty() || werte.size() != m_schluessel.size())
        throw DatenFehler(Fehlernummer::SchreibgeschuetztesObjekt,
                          QStringLiteral("Die Datensatzgruppe enthält den Schlüssel der Tabelle '%1' nicht.").arg(m_tabelle),
                          m_tabelle);
    return werte;
}

bool GeleseneZeile::gleicheZeile(const GeleseneZeile& andere) const
{
    if (istLeer() || andere.istLeer() || m_tabelle.compare(andere.m_tabelle, Qt::CaseInsensitive) != 0)
        return false;
    const QVariantList eigene = schluesselwerte();
    const QVariantList fremde = andere.schluesselwerte();
    for (int i = 0; i < eigene.size(); ++i) {
        // A null key never matches, not even another null. Values are compared as text, so the
        // integer 5 and the string "5" match.
        if (eigene.at(i).isNull() || eigene.at(i).toString() != fremde.value(i).toString())
            return false;
    }
    // Rows whose keys differ in length are not the same row.
    return eigene.size() == fremde.size();
}

// The key by equality (an index finds the row, on every engine), then every
// other column read NULL-safe, so that a missing value read must still be missing.
QString GeleseneZeile::bedingung(Werte& werte) const
{
    // The key values come first in werte, matching the order of the placeholders in the condition
    // text.
    werte += schluesselwerte();
    QStringList teile{Schluesselbedingung(m_schluessel)};
    for (int i = 0; i < m_spalten.size(); ++i) {
        if (Spaltenindex(m_schluessel, m_spalten.at(i)) >= 0)
            continue;
        teile << Bezeichner(m_spalten.at(i)) + QStringLiteral(" IS NOT DISTINCT FROM ?");
        werte << m_werte.at(i);
    }
    return teile.join(QStringLiteral(" AND "));
}

void GeleseneZeile::aendern(Datenbank& db, const QStringList& spalten, const Werte& werte) const
{
    if (spalten.isEmpty())
        return;
    QStringList zuweisungen;
    for (const QString& spalte : spalten)
        zuweisungen << Bezeichner(spalte) + QStringLiteral(" = ?");
    // The SET values come first, then the condition's values, in the order of the ? marks in the
    // statement.
    Werte alle = werte;
    const QString wo = bedingung(alle);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(Bezeichner(m_tabelle), zuweisungen.join(QStringLiteral(", ")), wo);
    geschriebenPruefen(db, db.ausfuehren(sql, alle), sql);
}

void GeleseneZeile::loeschen(Datenbank& db) const
{
    Werte werte;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(Bezeichner(m_tabelle), bedingung(werte));
    geschriebenPruefen(db, db.ausfuehren(sql, werte), sql);
}

// No row matched: either the row is gone or one of its values is no longer what was read.
void GeleseneZeile::geschriebenPruefen(Datenbank& db, int zeilen, const QString& sql) const
{
    if (zeilen > 0)
        return;
    const QString suche = QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(Bezeichner(m_tabelle), Schluesselbedingung(m_schluessel));
    // A row still found by its key means one of the values read has changed since; otherwise the
    // row is gone.
    const bool vorhanden = !db.wert(suche, schluesselwerte()).isNull();
    throw DatenFehler::mitNummer(vorhanden ? Fehlernummer::DatensatzGeaendert : Fehlernummer::DatensatzGeloescht, sql);
}

GeleseneZeile GeleseneZeile::neuGelesen() const
{
    if (istLeer())
        return *this;
    try {
        // Opens its own Datenbank instead of using the caller's connection.
        Datenbank db;
        QSqlQuery abfrage = db.abfragen(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(Bezeichner(m_tabelle), Schluesselbedingung(m_schluessel)),
                                        schluesselwerte());
        if (!abfrage.next())
            return {};
        const QSqlRecord satz = abfrage.record();
        QVariantList werte;
        // Only the originally read columns are taken, by name from the record, so the new row is
        // compared over the same set of columns.
        for (const QString& spalte : m_spalten)
            werte << satz.value(spalte);
        return GeleseneZeile(m_tabelle, m_spalten, werte, m_schluessel);
    } catch (const DatenFehler&) {
        // Any DatenFehler, including one thrown by schluesselwerte, leaves the row as it was.
        return *this;
    }
}
