#include "Transaktion.h"

#include "Datenbank.h"

#include <QSqlQuery>

Transaktion::Transaktion(Datenbank& db)
    : m_db(db)
{
    m_db.ausfuehren(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaktion::~Transaktion()
{
    if (!m_offen)
        return;
    // Never throw from here; a failed rollback leaves SQLite to roll back on close.
    QSqlQuery zurueck(m_db.verbindung());
    zurueck.exec(QStringLiteral("ROLLBACK"));
}

void Transaktion::bestaetigen()
{
    m_db.ausfuehren(QStringLiteral("COMMIT"));
    m_offen = false;
}
