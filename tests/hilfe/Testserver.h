#pragma once

#include <QString>
#include <QVariant>

#include <atomic>

// A connection to the test server's own database "postgres", to make and
// drop the tests' databases. A server that cannot be reached ends the run.
class Serververwaltung
{
public:
    Serververwaltung();
    ~Serververwaltung();
    Serververwaltung(const Serververwaltung&) = delete;
    Serververwaltung& operator=(const Serververwaltung&) = delete;

    // Runs a statement; the first value of its first row, if any.
    QVariant ausfuehren(const QString& sql);

    // Numbers the databases and connections of this process.
    static int naechsteNummer();

private:
    QString m_name;
};

// A new empty database on the test server, dropped when this goes.
class LeereServerdatenbank
{
public:
    LeereServerdatenbank();
    ~LeereServerdatenbank();
    LeereServerdatenbank(const LeereServerdatenbank&) = delete;
    LeereServerdatenbank& operator=(const LeereServerdatenbank&) = delete;

    const QString& name() const { return m_name; }
    // Its connect text, and the target a Datenbank opens.
    QString verbindung() const;
    QString ziel() const;

private:
    QString m_name;
};
