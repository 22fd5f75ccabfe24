// The vehicle file's new rows, changes and deletions. A failed check stops
// the save and leaves the screen in its mode with the input in place; a failed
// store is logged, reported where the error is unexpected, and never followed
// by a success message.

#include "frmFuhrpark.h"
#include "ui_frmFuhrpark.h"

#include "Anzeigeformat.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Datumseingabe.h"
#include "Fahrzeugbestand.h"
#include "Fahrzeugfelder.h"
#include "Festkomma.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Nachschlagen.h"
#include "Nummernkreise.h"
#include "Recordset.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace F = Fahrzeugfelder;

namespace {

// The driver binds a null text as a missing value.
QString text(const QString& inhalt)
{
    // Any non-null text, empty or not, passes unchanged. Only a null one is turned into an empty
    // text, so the column receives text.
    return inhalt.isNull() ? QStringLiteral("") : inhalt;
}

// An empty box stores null; others their number, date or text.
QVariant wert(const QLineEdit* feld, int i)
{
    // Emptiness is judged on the trimmed text, so a box of blanks stores null. Text that is kept
    // is stored as typed, blanks included.
    const QString inhalt = feld->text().trimmed();
    if (inhalt.isEmpty())
        return {};
    // Tested before F::Zahlen because Ladevolumen is among the number boxes. An amount that does
    // not parse stores the default Menge.
    if (i == F::Ladevolumen)
        return QVariant::fromValue(Menge::ausText(inhalt).value_or(Menge()));
    // A number outside 0 to GroessteZahl, or with other characters, stores 0, and an unreadable
    // date below stores an invalid QDate. The checks before a save keep such text out.
    if (F::Zahlen.contains(i))
        return Zahleneingabe::ganzzahl(inhalt, 0, F::GroessteZahl).value_or(0);
    if (F::Daten.contains(i))
        return DatumAusEingabe(inhalt).value_or(QDate());
    return feld->text();
}

} // namespace

// Adding --------------------------------------------------------------------

void frmFuhrpark::neuClick()
{
    // cmdnew starts an entry while browsing and stores it during one; in edit mode it does
    // nothing.
    if (modus() == Modus::Blaettern)
        erfassenBeginnen();
    else if (modus() == Modus::Erfassen)
        erfassenSpeichern();
}

void frmFuhrpark::erfassenBeginnen()
{
    // Only vehicles (tab 0) and positions (tab 3) can be added.
    if (reiter() != Grunddaten && reiter() != Wartung)
        return;
    if (reiter() == Wartung && !hatFahrzeug()) {
        Meldung::zeigen(QStringLiteral("Sie müssen erst Fahrzeuge in den Fuhrpark aufnehmen!"), Meldung::Symbol::Information);
        return;
    }
    // Cleared so that a readiness click from an earlier entry is not written.
    m_bereitschaftGeklickt = false;
    // On tab 3 felderLeeren keeps boxes 0 and 1, so the vehicle the new position belongs to stays
    // visible.
    felderLeeren();
    m_reiterakte->modusSetzen(Modus::Erfassen);
    if (reiter() == Grunddaten) {
        // Each list starts at its first entry, or at none if it is empty, rather than at what the
        // last vehicle showed.
        for (QComboBox* liste : {ui->cmbHersteller, ui->cmbKfzTyp, ui->cmbMotorart})
            liste->setCurrentIndex(liste->count() > 0 ? 0 : -1);
        m_txtFahrzeug.at(0)->setFocus();
        return;
    }
    ui->cmbWartungsbezeichnung->setCurrentIndex(ui->cmbWartungsbezeichnung->count() > 0 ? 0 : -1);
    // Box 14 shows the expected position number, but the stored number is drawn only on save.
    nummerVorschauen();
    m_txtFahrzeug.at(15)->setFocus();
}

// The number the next position will get; it is drawn only when it is stored.
void frmFuhrpark::nummerVorschauen()
{
    try {
        m_txtFahrzeug.at(14)->setText(QString::number(NaechsteNummerLesen(QStringLiteral("Wartungsposition"), 1)));
    } catch (const DatenFehler& fehler) {
        // A failed read is logged and leaves box 14 as it was; the entry still goes on.
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anlegen von Datensätzen"),
                             QStringLiteral("cmdnew;Formular=Fuhrpark"));
    }
}

void frmFuhrpark::erfassenSpeichern()
{
    const bool fahrzeug = reiter() == Grunddaten;
    const Ergebnis ergebnis = fahrzeug ? NeuesFahrzeug() : NeueWartungsposition();
    // On a rejected or failed save the screen stays in entry mode and the input is kept.
    if (ergebnis != Ergebnis::Gespeichert)
        return;
    Meldung::zeigen(fahrzeug ? QStringLiteral("Neues Fahrzeug erfolgreich angelegt!")
                             : QStringLiteral("Neue Wartung erfolgreich angelegt!"),
                    Meldung::Symbol::Information);
    blaettern();
}

// Back to browsing the current rows, after a save or a cancel.
void frmFuhrpark::blaettern()
{
    // The readiness flag is cleared so that a later entry or edit starts without it.
    m_bereitschaftGeklickt = false;
    m_reiterakte->modusSetzen(Modus::Blaettern);
    knoepfeBlaettern();
    datensatzAnzeigen();
}

frmFuhrpark::Ergebnis frmFuhrpark::NeuesFahrzeug()
{
    const QList<QLineEdit*>& txt = m_txtFahrzeug;
    // PflichtfelderPruefen returns true when a required box is empty. The checks run in order:
    // required boxes 0 to 2, the mileage format, then the duplicate query; the first failure
    // rejects the save.
    if (PflichtfelderPruefen({txt.at(0), txt.at(1), txt.at(2)}) || !eingabenPruefen({2}) || !dublettePruefen({}))
        return Ergebnis::Abgelehnt;
    const QString kennzeichen = txt.at(0)->text().trimmed();
    try {
        // Readiness and lock date are written only after a readiness click during this entry. The
        // lock date is today when the box is checked and null when it is not.
        FahrzeugAnlegen(*m_db, *m_fahrzeuge, kennzeichen, [&](Recordset& fahrzeug) {
            grunddatenSchreiben(fahrzeug);
            if (m_bereitschaftGeklickt) {
                const bool gesperrt = m_chkFzOption.at(9)->isChecked();
                fahrzeug.setze(QStringLiteral("FahrzeugBereitJN"), gesperrt);
                fahrzeug.setze(QStringLiteral("DatumSperre"), gesperrt ? QVariant(QDate::currentDate()) : QVariant());
            }
            // DatumAnlage is set only when a row is created; changes leave it alone.
            fahrzeug.setze(QStringLiteral("DatumAnlage"), QDate::currentDate());
        });
    } catch (const DatenFehler& fehler) {
        return fehlerMelden(fehler, {"Fehler beim Anlegen eines Fahrzeugs", "NeuesFahrzeug;Formular=Fuhrpark"});
    }
    return Ergebnis::Gespeichert;
}

// Registration and vehicle numbers are unique among the other vehicles.
bool frmFuhrpark::dublettePruefen(const QString& bisheriges)
{
    Dublette dublette = Dublette::Keine;
    try {
        // Both boxes are trimmed as grunddatenSchreiben trims them, so the test sees the values
        // that would be stored.
        dublette = DoppeltesFahrzeug(*m_db, m_txtFahrzeug.at(0)->text().trimmed(), m_txtFahrzeug.at(1)->text().trimmed(),
                                     bisheriges);
    } catch (const DatenFehler& fehler) {
        // A failed query blocks the save, because uniqueness could not be confirmed.
        fehlerMelden(fehler, {"Fehler beim Anlegen eines Fahrzeugs", "NeuesFahrzeug;Formular=Fuhrpark"});
        return false;
    }
    if (dublette == Dublette::Keine)
        return true;
    const bool kennzeichen = dublette == Dublette::Kennzeichen;
    Meldung::zeigen(kennzeichen ? QStringLiteral("Ein Fahrzeug mit diesem Kennzeichen befindet sich schon im Fahrzeugbestand!")
                                : QStringLiteral("Ein Fahrzeug mit dieser Fahrzeugnummer befindet sich schon im Fahrzeugbestand!"),
                    Meldung::Symbol::Warnung);
    // The focus goes to the box that collides: 0 for the registration, 1 for the vehicle number.
    m_txtFahrzeug.at(kennzeichen ? 0 : 1)->setFocus();
    return false;
}

// The main data a new and a changed vehicle take from tab 0.
void frmFuhrpark::grunddatenSchreiben(Recordset& fahrzeug)
{
    fahrzeug.setze(QStringLiteral("KfzKennzeichen"), m_txtFahrzeug.at(0)->text().trimmed());
    fahrzeug.setze(QStringLiteral("FahrzeugID"), m_txtFahrzeug.at(1)->text().trimmed());
    // Mileage goes through wert, so an empty box stores null. Maker and type are stored as the IDs
    // of the chosen texts.
    fahrzeug.setze(QStringLiteral("Kilometerstand"), wert(m_txtFahrzeug.at(2), 2));
    fahrzeug.setze(QStringLiteral("KfzHerstellerID"), FindeKfzHerstellerID(ui->cmbHersteller->currentText()));
    fahrzeug.setze(QStringLiteral("KfzTypID"), FindeKfzTypID(ui->cmbKfzTyp->currentText()));
    fahrzeug.setze(QStringLiteral("Motorart"), text(ui->cmbMotorart->currentText()));
    fahrzeug.setze(QStringLiteral("DatumAenderung"), QDate::currentDate());
    fahrzeug.setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
}

frmFuhrpark::Ergebnis frmFuhrpark::NeueWartungsposition()
{
    const Fehlertexte texte{"Fehler beim Anlegen von Wartungspositionen", "NeueWartungsposition;Formular=Fuhrpark"};
    // Box 14 is refreshed before the checks, so even a rejected save shows the current next
    // number.
    nummerVorschauen();
    // m_wartungen is opened only on tab 3 with a current vehicle; without it there is no set to
    // add to.
    if (!hatFahrzeug() || !m_wartungen) {
        Meldung::zeigen(QStringLiteral("Sie müssen erst Fahrzeuge in den Fuhrpark aufnehmen!"), Meldung::Symbol::Information);
        return Ergebnis::Abgelehnt;
    }
    // Both box 15 (mileage) and box 16 (date) are required for a new position.
    if (PflichtfelderPruefen({m_txtFahrzeug.at(15), m_txtFahrzeug.at(16)}) || !eingabenPruefen({15, 16}))
        return Ergebnis::Abgelehnt;
    Ergebnis ergebnis = Ergebnis::Gespeichert;
    try {
        WartungspositionAnlegen(*m_db, *m_wartungen, [this](Recordset& position) {
            wartungSchreiben(position);
            position.setze(QStringLiteral("DatumAnlage"), QDate::currentDate());
        });
    } catch (const DatenFehler& fehler) {
        ergebnis = fehlerMelden(fehler, texte);
    }
    // The report is rebuilt whether or not the store succeeded.
    WartungsReportAnzeigen();
    return ergebnis;
}

void frmFuhrpark::wartungSchreiben(Recordset& position)
{
    // The position is tied to the vehicle current on tab 0, not to any box, so its registration
    // cannot be typed in.
    position.setze(QStringLiteral("KfzKennzeichen"), aktuellesKennzeichen());
    // A failed read stops the store; it never writes kind 0.
    position.setze(QStringLiteral("WartungsID"), WartungsIDLesen(ui->cmbWartungsbezeichnung->currentText()));
    position.setze(QStringLiteral("Kilometerstand"), wert(m_txtFahrzeug.at(15), 15));
    position.setze(QStringLiteral("WDatum"), wert(m_txtFahrzeug.at(16), 16));
    position.setze(QStringLiteral("Memo"), text(ui->txtMemo->toPlainText()));
    position.setze(QStringLiteral("DatumAenderung"), QDate::currentDate());
    position.setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
}

// Changes the current row of the set.
frmFuhrpark::Ergebnis frmFuhrpark::speichern(Recordset* daten, const Schreiben& schreiben, const Fehlertexte& texte)
{
    try {
        ZeileSpeichern(daten, false, schreiben);
    } catch (const DatenFehler& fehler) {
        return fehlerMelden(fehler, texte);
    }
    return Ergebnis::Gespeichert;
}

// Logs the failure; an unexpected one is also shown. A row another
// workstation changed meanwhile is reported with its cause.
frmFuhrpark::Ergebnis frmFuhrpark::fehlerMelden(const DatenFehler& fehler, const Fehlertexte& texte)
{
    // Every failure is logged first, whatever follows.
    FehlerProtokollieren(fehler, QString::fromUtf8(texte.beschreibung), QString::fromUtf8(texte.funktion));
    const int nummer = fehler.nummer();
    // These numbers are logged but never shown. Any other goes to AenderungskonfliktMelden, and
    // the general message appears only when that call does not report it.
    const bool erwartet =
        nummer == Fehlernummer::FehlenderWert || nummer == 340 || nummer == Fehlernummer::KeinAktuellerDatensatz;
    if (!erwartet && !AenderungskonfliktMelden(fehler))
        Meldung::zeigen(QStringLiteral("Es trat ein Fehler auf!"), Meldung::Symbol::Fehler);
    // Always Fehler, so callers never show a success message after a failure.
    return Ergebnis::Fehler;
}

// Editing -------------------------------------------------------------------

void frmFuhrpark::bearbeitenClick()
{
    switch (modus()) {
    // In entry mode cmdbearbeiten cancels: the screen returns to browsing and nothing is stored.
    case Modus::Erfassen:
        blaettern();
        break;
    case Modus::Blaettern:
        bearbeitenBeginnen();
        break;
    case Modus::Bearbeiten:
        bearbeitenSpeichern();
        break;
    }
}

void frmFuhrpark::bearbeitenBeginnen()
{
    // Nothing on the overview can be edited.
    if (reiter() == Uebersicht)
        return;
    // Editing needs a current vehicle, and on tab 3 also a current position.
    if (!hatFahrzeug() || (reiter() == Wartung && !hatWartung())) {
        Meldung::zeigen(QStringLiteral("Es sind keine Datensätze zum Bearbeiten vorhanden!"), Meldung::Symbol::Warnung);
        return;
    }
    m_reiterakte->modusSetzen(Modus::Bearbeiten);
    // Cleared so that only a click made during this edit writes readiness.
    m_bereitschaftGeklickt = false;
}

void frmFuhrpark::bearbeitenSpeichern()
{
    Ergebnis ergebnis = Ergebnis::Abgelehnt;
    switch (reiter()) {
    case Grunddaten: ergebnis = AendereFahrzeug(); break;
    case Detaildaten: ergebnis = AendereDetaildaten(); break;
    // Tabs 2 and 3 share AendereWartungsposition. Kind 2 writes the vehicle's inspection columns,
    // and kind 1 writes the current position.
    case Tuev: ergebnis = AendereWartungsposition(2); break;
    case Wartung: ergebnis = AendereWartungsposition(1); break;
    case Schaeden: ergebnis = schaedenAendern(); break;
    default: break;
    }
    // A rejected or failed save keeps edit mode and the input, and clears the readiness flag.
    if (ergebnis != Ergebnis::Gespeichert) {
        m_bereitschaftGeklickt = false;
        return;
    }
    Meldung::zeigen(QStringLiteral("Daten wurden erfolgreich geändert!"), Meldung::Symbol::Information);
    blaettern();
}

frmFuhrpark::Ergebnis frmFuhrpark::AendereFahrzeug()
{
    const QList<QLineEdit*>& txt = m_txtFahrzeug;
    if (PflichtfelderPruefen({txt.at(0), txt.at(1), txt.at(2)}) || !eingabenPruefen({2})
        || !dublettePruefen(aktuellesKennzeichen()))
        return Ergebnis::Abgelehnt;
    // Readiness and lock date are written only after a readiness click during this edit, with
    // today's date when checked and null when unchecked.
    return speichern(m_fahrzeuge.get(),
                     [this](Recordset& fahrzeug) {
                         grunddatenSchreiben(fahrzeug);
                         if (!m_bereitschaftGeklickt)
                             return;
                         const bool gesperrt = m_chkFzOption.at(9)->isChecked();
                         fahrzeug.setze(QStringLiteral("FahrzeugBereitJN"), gesperrt);
                         fahrzeug.setze(QStringLiteral("DatumSperre"), gesperrt ? QVariant(QDate::currentDate()) : QVariant());
                     },
                     {"Fehler beim Ändern von Fahrzeugdaten", "AendereFahrzeug;Formular=Fuhrpark"});
}

frmFuhrpark::Ergebnis frmFuhrpark::AendereDetaildaten()
{
    // Only these detail boxes are format-checked before the save.
    if (!eingabenPruefen({4, 7, 8, 9, 11}))
        return Ergebnis::Abgelehnt;
    return speichern(m_fahrzeuge.get(),
                     [this](Recordset& fahrzeug) {
                         // Every detail box is written back, empty ones as null, using the same
                         // index offset that detaildatenAnzeigen reads with.
                         for (int k = 0; k < F::Details.size(); ++k) {
                             const int i = k + F::ErstesDetail;
                             fahrzeug.setze(F::Details.at(k), wert(m_txtFahrzeug.at(i), i));
                         }
                         for (int i = 0; i < F::Ausstattung.size(); ++i)
                             fahrzeug.setze(F::Ausstattung.at(i), m_chkFzOption.at(i)->isChecked());
                         fahrzeug.setze(QStringLiteral("DatumAenderung"), QDate::currentDate());
                         fahrzeug.setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
                     },
                     {"Fehler beim Ändern von Detaildaten", "AendereDetaildaten;Formular=Fuhrpark"});
}

// Kind 2: the inspection dates of tab 2; kind 1: the current maintenance position.
frmFuhrpark::Ergebnis frmFuhrpark::AendereWartungsposition(int art)
{
    const Fehlertexte texte{"Fehler beim Ändern von Wartungspositionen", "AendereWartungsposition;Formular=Fuhrpark"};
    if (art == 1) {
        // Changing a position requires only the date; the mileage is format-checked but may be
        // empty.
        if (PflichtfelderPruefen({m_txtFahrzeug.at(16)}) || !eingabenPruefen({15, 16}))
            return Ergebnis::Abgelehnt;
        const Ergebnis ergebnis = speichern(m_wartungen.get(), [this](Recordset& position) { wartungSchreiben(position); }, texte);
        // The report is rebuilt after the save, whatever the result.
        WartungsReportAnzeigen();
        return ergebnis;
    }
    const QList<int> daten{17, 19, 18};
    if (!eingabenPruefen(daten))
        return Ergebnis::Abgelehnt;
    // A last inspection cannot lie ahead; it would push the deadline out.
    for (const int i : daten) {
        // Each box that holds a date after today, such as tomorrow's, stops the save and takes the
        // focus; empty boxes pass.
        const std::optional<QDate> datum = DatumAusEingabe(m_txtFahrzeug.at(i)->text());
        if (datum && *datum > QDate::currentDate()) {
            Meldung::zeigen(QStringLiteral("Das Datum einer letzten Prüfung darf nicht in der Zukunft liegen!"),
                            Meldung::Symbol::Warnung);
            m_txtFahrzeug.at(i)->setFocus();
            return Ergebnis::Abgelehnt;
        }
    }
    return speichern(m_fahrzeuge.get(),
                     [this](Recordset& fahrzeug) {
                         fahrzeug.setze(QStringLiteral("TUEV"), wert(m_txtFahrzeug.at(17), 17));
                         fahrzeug.setze(QStringLiteral("TuevMaengel"), text(ui->txtFahrzeugMaengel->toPlainText()));
                         fahrzeug.setze(QStringLiteral("SICHTPRUEFUNG"), wert(m_txtFahrzeug.at(19), 19));
                         fahrzeug.setze(QStringLiteral("Aupruefung"), wert(m_txtFahrzeug.at(18), 18));
                         // Intervals are written from the spin boxes, so after a save on tab 2
                         // they are never null.
                         for (int i = 0; i < F::Intervalle.size(); ++i)
                             fahrzeug.setze(F::Intervalle.at(i), m_spnIntervall.at(i)->value());
                     },
                     texte);
}

frmFuhrpark::Ergebnis frmFuhrpark::schaedenAendern()
{
    // Damages get no format check, and an empty area stores an empty text rather than null.
    return speichern(m_fahrzeuge.get(),
                     [this](Recordset& fahrzeug) {
                         fahrzeug.setze(QStringLiteral("FahrzeugSchaeden"), text(ui->txtFahrzeuschaeden->toPlainText()));
                         fahrzeug.setze(QStringLiteral("DatumAenderung"), QDate::currentDate());
                         fahrzeug.setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
                     },
                     {"Fehler beim Ändern von Detaildaten", "AendereDetaildaten;Formular=Fuhrpark"});
}

// Deleting ------------------------------------------------------------------

void frmFuhrpark::loeschenClick()
{
    // Other tabs delete nothing; while browsing, knoepfeBlaettern disables the button there.
    if (reiter() == Grunddaten)
        fahrzeugLoeschen();
    else if (reiter() == Wartung)
        wartungLoeschen();
}

// The store deletes the vehicle's positions and document with it.
void frmFuhrpark::fahrzeugLoeschen()
{
    if (!hatFahrzeug()) {
        Meldung::zeigen(QStringLiteral("Es sind keine Datensätze zum Löschen vorhanden!"), Meldung::Symbol::Warnung);
        return;
    }
    // The default answer is Nein, so anything but an explicit Ja keeps the vehicle.
    if (Meldung::zeigen(QStringLiteral("Datensatz wirklich löschen? (Alle zugehörenden Fahrzeuginformationen werden auch gelöscht!)"),
                        Meldung::Symbol::Fehler, QStringLiteral("ACHTUNG"), Meldung::Knoepfe::JaNein, Meldung::Antwort::Nein)
        != Meldung::Antwort::Ja)
        return;
    try {
        m_fahrzeuge->loeschen();
        // Requeried so the deleted row is gone from the set; then the first remaining vehicle
        // becomes current.
        m_fahrzeuge->erneutAbfragen();
        if (!m_fahrzeuge->istLeer())
            m_fahrzeuge->geheZuErstem();
    } catch (const DatenFehler& fehler) {
        // A failure is logged without a message, and the current row is shown again.
        FehlerProtokollieren(fehler, QStringLiteral("Löschen des Fahrzeugs fehlgeschlagen"), QStringLiteral("FahrzeugLöschen"));
        datensatzAnzeigen();
        return;
    }
    datensatzAnzeigen();
    Meldung::zeigen(QStringLiteral("Datensatz wurde gelöscht!"), Meldung::Symbol::Information);
}

void frmFuhrpark::wartungLoeschen()
{
    if (!hatWartung()) {
        Meldung::zeigen(QStringLiteral("Es sind keine Datensätze zum Löschen vorhanden!"), Meldung::Symbol::Warnung);
        return;
    }
    // The default answer is Nein, so the position is deleted only on an explicit Ja.
    if (Meldung::zeigen(QStringLiteral("Datensatz wirklich löschen?"), Meldung::Symbol::Fehler, QStringLiteral("ACHTUNG"),
                        Meldung::Knoepfe::JaNein, Meldung::Antwort::Nein)
        == Meldung::Antwort::Ja) {
        try {
            m_wartungen->loeschen();
            // Requeried so the deleted row is gone from the set; then the first remaining position
            // becomes current.
            m_wartungen->erneutAbfragen();
            if (!m_wartungen->istLeer())
                m_wartungen->geheZuErstem();
            datensatzAnzeigen();
            Meldung::zeigen(QStringLiteral("Datensatz wurde gelöscht!"), Meldung::Symbol::Information);
        } catch (const DatenFehler& fehler) {
            FehlerProtokollieren(fehler, QStringLiteral("Löschen der Wartungsposition fehlgeschlagen"),
                                 QStringLiteral("WartungLöschen"));
            datensatzAnzeigen();
        }
    }
    // The report is rebuilt whether the position was deleted, kept, or the delete failed.
    WartungsReportAnzeigen();
}
