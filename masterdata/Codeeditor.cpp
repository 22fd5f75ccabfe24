/*
 * Drives the editors of code-keyed lists. einrichten stores the screen's Aufbau, Aufruf opens the
 * table once and offers the functions of the mode, codeSuchen and datensatzAnzeigen move to and
 * show a row, and schreiben stores the inputs in a transaction after dubletteAusschliessen.
 * m_zeileGezeigt records whether the user has seen the current row; zeileFuerBearbeiten requires
 * it before a change, and entladen resets it. Data errors are logged under the screen name through
 * fehlerProtokollieren.
 */
#include "Codeeditor.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Recordset.h"
#include "Steuerelemente.h"
#include "Transaktion.h"

#include <QComboBox>
#include <QDateTime>

namespace {
const QString kErstellen = QStringLiteral("Erstellen");
const QString kBearbeiten = QStringLiteral("Bearbeiten");
} // namespace

Codeeditor::Codeeditor(QWidget* eltern)
    : Stammdatenfenster(eltern)
{
}

void Codeeditor::einrichten(Aufbau aufbau)
{
    m_aufbau = std::move(aufbau);
    funktionsrahmenVerbinden();
    // The widgets set up below are taken from the stored copy, not from the argument moved from.
    QComboBox* codeliste = m_aufbau.codeliste;
    // Typed codes stay as typed: no completion, no new list entries.
    codeliste->setCompleter(nullptr);
    codeliste->setInsertPolicy(QComboBox::NoInsert);
    hinweisBeiFokus(codeliste);
    for (const Eingabe& eingabe : std::as_const(m_aufbau.eingaben))
        hinweisBeiFokus(eingabe.feld, false);
}

bool Codeeditor::imModusErstellen() const
{
    return m_modus == kErstellen;
}

bool Codeeditor::imModusBearbeiten() const
{
    return m_modus == kBearbeiten;
}

void Codeeditor::Aufruf(const QString& modus)
{
    m_modus = modus;
    // Later calls find the set open and keep it with its current row.
    if (!geladen())
        laden();
    if (imModusErstellen())
        funktionenSetzen({QStringLiteral("Hinzufügen")});
    else if (imModusBearbeiten())
        funktionenSetzen({kBearbeiten});
    else
        funktionenSetzen({});
    FensterZeigen(this);
}

void Codeeditor::laden()
{
    try {
        m_db = std::make_unique<Datenbank>();
        m_satz = std::make_unique<Recordset>(
            Recordset::sql(*m_db, QStringLiteral("SELECT * FROM %1").arg(Bezeichner(m_aufbau.tabelle)), {},
                           RecordsetArt::Dynaset));
    } catch (const DatenFehler& fehler) {
        // Both are dropped so no half-opened set remains; codeSuchen then returns early because
        // m_satz is null.
        m_satz.reset();
        m_db.reset();
        fehlerProtokollieren(fehler, QStringLiteral("Fehler beim Öffnen der Tabelle %1.").arg(m_aufbau.tabelle));
        FehlerMelden(fehler);
        return;
    }
    // The code list is filled only when the table opened.
    m_aufbau.listeFuellen(m_aufbau.codeliste);
}

void Codeeditor::entladen()
{
    m_zeileGezeigt = false;
    Stammdatenfenster::entladen();
}

void Codeeditor::codeSuchen(const QVariant& code, bool meldenWennFehlt)
{
    // Nothing happens before the table opened.
    if (!m_satz)
        return;
    bool gefunden = false;
    try {
        gefunden = m_satz->findeErsten(m_aufbau.codespalte, code);
    } catch (const DatenFehler& fehler) {
        fehlerProtokollieren(fehler, QStringLiteral("Fehler beim Suchen eines Datensatzes."));
        FehlerMelden(fehler);
        return;
    }
    // On no match the current row and the inputs stay as they were.
    if (gefunden)
        datensatzAnzeigen();
    else if (meldenWennFehlt)
        Meldung::zeigen(m_aufbau.codeFehlt, Meldung::Symbol::Information);
}

void Codeeditor::datensatzAnzeigen()
{
    // Throws rather than leave texts of another row in the boxes.
    if (!hatAktuelleZeile())
        throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz);
    m_aufbau.codeliste->setEditText(m_satz->text(m_aufbau.codespalte));
    for (const Eingabe& eingabe : std::as_const(m_aufbau.eingaben))
        TextSetzen(eingabe.feld, m_satz->text(eingabe.spalte));
    // Set only after all texts were written, so a throw above leaves it unchanged.
    m_zeileGezeigt = true;
}

bool Codeeditor::zeileFuerBearbeiten()
{
    // Both are needed: a row once shown may since have stopped being current.
    if (m_zeileGezeigt && hatAktuelleZeile())
        return true;
    Meldung::zeigen(m_aufbau.keineZeile, Meldung::Symbol::Information);
    return false;
}

QVariant Codeeditor::eingabewert(const QString& spalte, const QVariant& code) const
{
    // The code comes from the caller, since the code column has no entry in eingaben.
    if (spalte == m_aufbau.codespalte)
        return code;
    for (const Eingabe& eingabe : std::as_const(m_aufbau.eingaben)) {
        if (eingabe.spalte == spalte)
            return Speichertext(TextLesen(eingabe.feld).value_or(QString()));
    }
    // A column that is neither the code nor an input yields a null value.
    return {};
}

// The table's own unique key compares letters without case in ASCII only, so
// it stays usable by any SQLite tool; umlauts and other diacritics are checked
// here, under the same lock as the write.
void Codeeditor::dubletteAusschliessen(const QVariant& code)
{
    // No columns named means no check.
    if (m_aufbau.eindeutig.isEmpty())
        return;
    QStringList bedingungen;
    Werte werte;
    for (const QString& spalte : std::as_const(m_aufbau.eindeutig)) {
        // One folded comparison per column, all joined with AND: for eindeutig {Ort, PLZ} a row
        // counts only when both folded texts match.
        bedingungen << QStringLiteral("faltung(%1) = faltung(?)").arg(Bezeichner(spalte));
        werte << eingabewert(spalte, code);
    }
    // When editing, the row being changed is excluded through its key columns, so saving it
    // unchanged is not its own duplicate.
    if (imModusBearbeiten()) {
        for (const QString& schluessel : m_db->tabellenaufbau(m_aufbau.tabelle).schluessel) {
            bedingungen << QStringLiteral("%1 <> ?").arg(Bezeichner(schluessel));
            werte << m_satz->feld(schluessel);
        }
    }
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                            .arg(Bezeichner(m_aufbau.tabelle), bedingungen.join(QStringLiteral(" AND ")));
    // The throw reaches the catch in schreiben, which cancels the pending add or edit.
    if (m_db->wert(sql, werte).toInt() > 0)
        throw DatenFehler::mitNummer(Fehlernummer::DoppelterSchluessel);
}

void Codeeditor::schreiben(const QVariant& code)
{
    // One time value for the stamp, whichever branch sets it.
    const QDateTime jetzt = QDateTime::currentDateTime();
    try {
        // The duplicate check runs inside the same transaction as the write, so check and update
        // see the same state.
        Transaktion transaktion(*m_db);
        dubletteAusschliessen(code);
        // A new row gets creation stamps, a changed row the change stamps; the other pair is left
        // as it was.
        if (imModusErstellen()) {
            m_satz->hinzufuegen();
            m_satz->setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
            m_satz->setze(QStringLiteral("DatumAnlage"), jetzt);
        } else {
            m_satz->bearbeiten();
            m_satz->setze(QStringLiteral("Aenderungsanwender"), Laufzeit::AktuellerAnwender);
            m_satz->setze(QStringLiteral("DatumAenderung"), jetzt);
        }
        m_satz->setze(m_aufbau.codespalte, code);
        for (const Eingabe& eingabe : std::as_const(m_aufbau.eingaben))
            m_satz->setze(eingabe.spalte, eingabewert(eingabe.spalte, code));
        m_satz->aktualisieren();
        // Committed only after aktualisieren succeeded; a throw before it leaves bestaetigen
        // uncalled.
        transaktion.bestaetigen();
    } catch (const DatenFehler&) {
        // Cancels the pending add or edit on the set before rethrowing, so the caller finds the
        // set as before.
        m_satz->abbrechen();
        throw;
    }
}

void Codeeditor::fehlerProtokollieren(const DatenFehler& fehler, const QString& beschreibung) const
{
    // Logs under the procedure name of the Ausführen button, extended by the screen name.
    FehlerProtokollieren(fehler, beschreibung, QStringLiteral("cmdAusfuehren_Click;Formular=") + m_aufbau.formular);
}
