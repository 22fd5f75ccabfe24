/*
 * Carries the shared flow of the appointment-book and booking-journal screens. gesperrtOeffnen
 * takes the lock, the connection and the set in that order and unwinds all three through entladen
 * on a data error; schreiben and zeileLoeschen wrap the subclass's own write and delete steps with
 * logging, messages and repositioning. m_sperre is the only state added to Stammdatenfenster and
 * is released with each entladen.
 */
#include "Buchfenster.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Recordset.h"
#include "Sitzung.h"
#include "Sperre.h"
#include "Steuerelemente.h"

#include <QPushButton>

#include <algorithm>

Buchfenster::Buchfenster(QWidget* eltern)
    : Stammdatenfenster(eltern)
{
}

Buchfenster::~Buchfenster() = default;

void Buchfenster::modusZeigen(const QString& modus, const QStringList& funktionen)
{
    funktionenSetzen(funktionen);
    NavigationAnzeigen(this, modus == QStringLiteral("Bearbeiten"));
    m_cmdAusfuehren->setEnabled(false);
    FensterZeigen(this);
}

bool Buchfenster::gesperrtOeffnen(const QString& sperrobjekt, const std::function<Recordset(Datenbank&)>& lesen)
{
    // Releases what an earlier open left, its lock included, before a new lock is taken.
    entladen();
    try {
        // The lock is taken before the connection, so nothing is read unless this program holds
        // it.
        m_sperre = std::make_unique<Sperre>(sperrobjekt, EigeneSitzung());
        m_db = std::make_unique<Datenbank>();
        m_satz = std::make_unique<Recordset>(lesen(*m_db));
    } catch (const DatenFehler& fehler) {
        // Drops whatever was built before the failure, including a lock already taken.
        entladen();
        FehlerMelden(fehler);
        return false;
    }
    eingabenLeeren();
    datensatzAnzeigen();
    return true;
}

void Buchfenster::entladen()
{
    Stammdatenfenster::entladen();
    m_sperre.reset();
}

bool Buchfenster::keineZeile(const QString& meldung)
{
    // Answers false without a message when a row is current; callers go on only on false.
    if (hatAktuelleZeile())
        return false;
    Meldung::zeigen(meldung, Meldung::Symbol::Information);
    return true;
}

bool Buchfenster::schreiben(const std::function<void()>& schreibvorgang, const QString& beschreibung,
                            const QString& funktionsname)
{
    try {
        schreibvorgang();
        return true;
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, beschreibung, funktionsname);
        FehlerMelden(fehler);
        return false;
    }
}

bool Buchfenster::zeileLoeschen(const QString& frage, const std::function<bool()>& loeschen,
                                const std::function<void()>& leeren)
{
    // No is the default, so confirming the box without choosing does not delete.
    if (Meldung::zeigen(frage, Meldung::Symbol::Frage, Meldung::Programmtitel, Meldung::Knoepfe::JaNein,
                        Meldung::Antwort::Nein)
        != Meldung::Antwort::Ja)
        return false;
    // Remembered before the delete: with 5 rows and position 4 deleted, 4 rows remain and min(4,
    // 3) shows the new last row.
    const int position = m_satz->absolutePosition();
    // loeschen reports its own failure; inputs and position then stay untouched.
    if (!loeschen())
        return false;
    leeren();
    // The row now current is shown, so that no input is left over a row it does not belong to.
    if (m_satz->anzahl() > 0) {
        m_satz->setzeAbsolutePosition(std::min(position, m_satz->anzahl() - 1));
        datensatzAnzeigen();
    }
    return true;
}
