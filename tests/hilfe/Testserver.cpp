/*
 * Manages named Qt SQL connections to the PostgreSQL test server's "postgres" database, and makes
 * and drops empty databases there. A process-wide counter gives every connection and database a
 * distinct suffix, so several can exist at once. LeereServerdatenbank creates its database through
 * a short-lived Serververwaltung and drops it through another one in its destructor.
 */
#include "Testserver.h"

#include "Dialekt.h"
#include "Testumgebung.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

Serververwaltung::Serververwaltung()
    : m_name(QStringLiteral("testserver_%1").arg(naechsteNummer()))
{
    const QString conninfo = Testumgebung::serververbindung(QStringLiteral("postgres"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    try {
        // A failed connect throws DatenFehler. It is turned into qFatal, so the whole test program
        // stops instead of each test failing on its own.
        Dialekt::fuer(Datenbankziel::server(conninfo))->verbinden(db, Datenbankziel::server(conninfo));
    } catch (const DatenFehler& fehler) {
        qFatal("Der PostgreSQL-Testserver (%s) ist nicht erreichbar: %s", qPrintable(conninfo), qPrintable(fehler.beschreibung()));
    }
}

Serververwaltung::~Serververwaltung()
{
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

QVariant Serververwaltung::ausfuehren(const QString& sql)
{
    QSqlQuery abfrage(QSqlDatabase::database(m_name, false));
    if (!abfrage.exec(sql))
        qFatal("Testserver: %s: %s", qPrintable(sql), qPrintable(abfrage.lastError().text()));
    return abfrage.next() ? abfrage.value(0) : QVariant();
}

int Serververwaltung::naechsteNummer()
{
    // Because the counter is atomic, concurrent calls get distinct numbers; the first call returns
    // 1.
    static std::atomic<int> zaehler{0};
    return ++zaehler;
}

LeereServerdatenbank::LeereServerdatenbank()
    : m_name(QStringLiteral("torvanis_leer_%1_%2").arg(QCoreApplication::applicationPid()).arg(Serververwaltung::naechsteNummer()))
{
    Serververwaltung().ausfuehren(QStringLiteral("CREATE DATABASE %1").arg(m_name));
}

LeereServerdatenbank::~LeereServerdatenbank()
{
    Serververwaltung().ausfuehren(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
}

QString LeereServerdatenbank::verbindung() const
{
    return Testumgebung::serververbindung(m_name);
}

QString LeereServerdatenbank::ziel() const
{
    return Datenbankziel::server(verbindung());
}
