/*
 * Reads a user's reminder candidates and deletes appointment rows, turning data-layer exceptions
 * into results the caller can act on. Terminholen runs the parameterised query
 * qryprmTermineIntervall, converts each row into a Terminhinweis and returns them in a
 * Terminabfrage. If the read fails, the Terminabfrage carries the error number and text instead.
 * Logging a failed read is a separate step, TerminholenProtokollieren, so the caller chooses
 * whether to write the log row. TerminLoeschen deletes the recordset's current row, and on failure
 * it both logs the error and reports it.
 */
#include "modTermine.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Recordset.h"

#include <algorithm>

namespace {

// Maps the two "in use" and "locked" error numbers to a passing busy state, so that callers can
// tell them apart from a real failure.
bool istBelegt(int fehlerNr)
{
    return fehlerNr == Fehlernummer::DateiInBenutzung || fehlerNr == Fehlernummer::TabelleGesperrt;
}

} // namespace

Terminabfrage Terminholen(const QString& anwender, const QDate& datum, const QDateTime& bis)
{
    Terminabfrage ergebnis;
    try {
        // Opened without waiting, so a lock held elsewhere ends in the catch below at once instead
        // of stalling the caller.
        Datenbank db(Datenbank::Warten::Nie);
        Recordset zeilen = Recordset::abfrage(db, QStringLiteral("qryprmTermineIntervall"),
                                              {{QStringLiteral("prmDatum"), datum},
                                               {QStringLiteral("prmUhrZeit"), bis},
                                               {QStringLiteral("prmAnwender"), anwender}});
        for (zeilen.zumAnfang(); !zeilen.istEof(); zeilen.geheZuNaechstem()) {
            Terminhinweis termin;
            termin.terminID = zeilen.zahl(QStringLiteral("TerminID"));
            termin.datum = zeilen.datum(QStringLiteral("DatumBeginn"));
            // Only the first five characters are parsed, so "09:30:00" gives 09:30. Text that does
            // not parse gives an invalid time, and the row is then dropped at the check below.
            termin.beginn = QTime::fromString(zeilen.text(QStringLiteral("ZeitBeginn")).left(5), QStringLiteral("HH:mm"));
            const QTime ende = QTime::fromString(zeilen.text(QStringLiteral("ZeitEnde")).left(5), QStringLiteral("HH:mm"));
            // An empty or unparsable end leaves the optional unset rather than storing an invalid
            // QTime.
            if (ende.isValid())
                termin.ende = ende;
            // Keeps the interval in 0–255: a stored 300 becomes 255, and −5 becomes 0.
            termin.intervall = std::clamp(zeilen.zahl(QStringLiteral("Erinnerungsintervall")), 0, 255);
            // Rows lacking a valid date or start are skipped silently, so the list may be shorter
            // than the query result.
            if (termin.datum.isValid() && termin.beginn.isValid())
                ergebnis.termine << termin;
        }
    } catch (const DatenFehler& fehler) {
        ergebnis.stand = istBelegt(fehler.nummer()) ? Terminabfrage::Stand::Belegt : Terminabfrage::Stand::Fehler;
        ergebnis.fehlerNr = fehler.nummer();
        ergebnis.fehlertext = fehler.beschreibung();
        // Drops rows read before the failure, so an error result never comes with a partial list.
        ergebnis.termine.clear();
    }
    return ergebnis;
}

void TerminholenProtokollieren(const Terminabfrage& abfrage, const QString& anwender)
{
    LogbuchSchreiben(abfrage.fehlerNr, abfrage.fehlertext,
                     QStringLiteral("Fehler beim Ermitteln der Termindaten für den Anwender: ") + anwender,
                     QStringLiteral("modTermine.Terminholen"), QDateTime::currentDateTime(), Laufzeit::AktuellerAnwender);
}

bool TerminLoeschen(Recordset& termine, qint32 terminID, const std::function<void(const DatenFehler&)>& melden)
{
    try {
        termine.loeschen();
        return true;
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim löschen der Termindaten: TerminID= ") + QString::number(terminID),
                             QStringLiteral("modTermine.TerminLoeschen"));
        // An empty std::function is skipped, so the failure is then only logged and signalled by
        // the false return.
        if (melden)
            melden(fehler);
        return false;
    }
}
