/*
 * Re-points the table links that a client file keeps in its MSysVerknuepfungen table at a server
 * file, and reads back which server file the link of the Anwender table names. Both functions open
 * the client in OhneVerknuepfungen mode and touch only the link table of its main schema.
 */
#include "Datenverknuepfung.h"

#include "Datenbank.h"
#include "Einstellungen.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace Datenverknuepfung {

void TabellenVerknuepfen(const QString& clientdatei, const QString& serverdatei)
{
    // The existence check runs before either file is opened, so a missing server leaves the client
    // untouched.
    if (!QFileInfo::exists(serverdatei))
        throw DatenFehler(Fehlernummer::DateiNichtGefunden,
                          QStringLiteral("Die Serverdatenbank %1 wurde nicht gefunden.").arg(serverdatei), serverdatei);
    // The absolute path is stored, so the link does not depend on the working folder of a later
    // run.
    const QString server = QFileInfo(serverdatei).absoluteFilePath();
    Datenbank serverDb(server);
    Datenbank client(clientdatei, Datenbankkennwort(), Datenbank::Modus::OhneVerknuepfungen);

    // All names are read and the query finished before the first UPDATE writes to the same table.
    QStringList tabellen;
    QSqlQuery abfrage = client.abfragen(QStringLiteral("SELECT Tabelle FROM main.MSysVerknuepfungen ORDER BY rowid"));
    while (abfrage.next())
        tabellen << abfrage.value(0).toString();
    abfrage.finish();

    for (const QString& tabelle : std::as_const(tabellen)) {
        // Links of system tables are skipped; the test ignores case, so "MSysSchema" and "msysx"
        // are both skipped.
        if (tabelle.startsWith(QLatin1String("MSYS"), Qt::CaseInsensitive))
            continue;
        // Each table is checked and updated before the next is checked, so a missing table stops
        // the loop with the earlier links already rewritten.
        if (!serverDb.hatTabelle(tabelle))
            throw DatenFehler(Fehlernummer::TabelleNichtGefunden,
                              QStringLiteral("Die Tabelle '%1' fehlt in der Serverdatenbank.").arg(tabelle), server);
        client.ausfuehren(QStringLiteral("UPDATE main.MSysVerknuepfungen SET Verbindung = ? WHERE Tabelle = ?"),
                          {Verbindungstext(server), tabelle});
    }
}

QString Serverdatei(const QString& clientdatei)
{
    Datenbank client(clientdatei, Datenbankkennwort(), Datenbank::Modus::OhneVerknuepfungen);
    // faltung() compares regardless of case, so a link row stored as "ANWENDER" is found as well.
    return DateiAusVerbindung(client.wert(
        QStringLiteral("SELECT Verbindung FROM main.MSysVerknuepfungen WHERE faltung(Tabelle) = 'anwender'")).toString());
}

} // namespace Datenverknuepfung
