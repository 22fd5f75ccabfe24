/*
 * Starts writing on construction; the destructor rolls back unless bestaetigen completed.
 */
#include "Transaktion.h"

#include "Datenbank.h"

Transaktion::Transaktion(Datenbank& db)
    : m_db(db)
{
    m_db.schreibenBeginnen();
}

Transaktion::~Transaktion()
{
    if (m_offen)
        m_db.zuruecknehmen();
}

void Transaktion::bestaetigen()
{
    m_db.bestaetigen();
    m_offen = false;
}
