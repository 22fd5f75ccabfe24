#include "DatenbankAnlage.h"

#include "Anwenderrechte.h"
#include "Datenbank.h"
#include "Einstellungen.h"
#include "Kennwort.h"
#include "Pruefkette.h"
#include "Schemaanpassung.h"
#include "Speicherformat.h"
#include "Stammlisten.h"
#include "Transaktion.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// Builds into "<datei>.neu" and renames at the end, so a failure leaves no half file.
template <typename Aufbau>
void anlegen(const QString& datei, Aufbau aufbau)
{
    const QFileInfo ziel(datei);
    if (ziel.exists())
        throw DatenFehler(Fehlernummer::DateiExistiert, QStringLiteral("Die Datei %1 existiert bereits.").arg(datei), datei);
    if (!QDir().mkpath(ziel.absolutePath()))
        throw DatenFehler(Fehlernummer::KannNichtOeffnen, QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(ziel.absolutePath()), datei);
    const QString zwischendatei = datei + QStringLiteral(".neu");
    QFile::remove(zwischendatei);
    try {
        {
            Datenbank db(zwischendatei, Datenbankkennwort(), Datenbank::Modus::Anlegen);
            aufbau(db);
        }
        if (!QFile::rename(zwischendatei, datei))
            throw DatenFehler(Fehlernummer::KannNichtOeffnen, QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(datei), datei);
    } catch (...) {
        QFile::remove(zwischendatei);
        QFile::remove(zwischendatei + QStringLiteral("-journal"));
        throw;
    }
}

void administratorAnlegen(Datenbank& db, const QString& kennwort)
{
    QStringList spalten = {QStringLiteral("Anwender"), QStringLiteral("Passwort"), QStringLiteral("DatumAnlage"), QStringLiteral("Aenderungsanwender")};
    Werte werte = {QStringLiteral("Administrator"), KennwortHashen(kennwort), QDate::currentDate(), QStringLiteral("Administrator")};
    for (const Anwenderrecht& recht : Anwenderrechte()) {
        spalten << recht.feld;
        werte << true;
    }
    const QString platzhalter = QStringList(spalten.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    db.ausfuehren(QStringLiteral("INSERT INTO Anwender (%1) VALUES (%2)").arg(spalten.join(QStringLiteral(", ")), platzhalter), werte);
}

} // namespace

namespace DatenbankAnlage {

void neueDatenbank(const QString& datei, const QString& adminKennwort, Inhalt inhalt)
{
    if (adminKennwort.isEmpty())
        throw DatenFehler(Fehlernummer::FehlenderWert, QStringLiteral("Das Kennwort des Administrators darf nicht leer sein."));
    anlegen(datei, [&](Datenbank& db) {
        Transaktion transaktion(db);
        QStringList dateien = {QStringLiteral("system.sql"), QStringLiteral("tabellen.sql"),
                               QStringLiteral("abfragen.sql"), QStringLiteral("grunddaten.sql")};
        if (inhalt.demo)
            dateien << QStringLiteral("demo.sql");
        for (const QString& name : std::as_const(dateien))
            db.skriptAusfuehren(schemaDatei(name));
        if (inhalt.stammlisten)
            Stammlisten::MitgelieferteEinlesen(db);
        administratorAnlegen(db, adminKennwort);
        Pruefkette::UebernahmeSchreiben(db);
        Schemaanpassung::ZahlungenUebernehmen(db);
        Schemaanpassung::versionFestschreiben(db);
        transaktion.bestaetigen();
    });
}

void clientDatenbank(const QString& datei, const QString& serverdatei)
{
    const QString server = QFileInfo(serverdatei).absoluteFilePath();
    QStringList tabellen;
    {
        Datenbank db(server);
        QSqlQuery abfrage = db.abfragen(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND upper(name) NOT LIKE 'MSYS%' AND name NOT LIKE 'sqlite%' ORDER BY name"));
        while (abfrage.next())
            tabellen << abfrage.value(0).toString();
    }
    anlegen(datei, [&](Datenbank& db) {
        Transaktion transaktion(db);
        for (const QString& tabelle : std::as_const(tabellen))
            db.ausfuehren(QStringLiteral("INSERT INTO MSysVerknuepfungen (Tabelle, Verbindung) VALUES (?, ?)"),
                          {tabelle, Verbindungstext(server)});
        transaktion.bestaetigen();
    });
}

} // namespace DatenbankAnlage
