// Services from the catalogue on the positions tab of the invoice editor.
#include "frmRechnung.h"
#include "ui_frmRechnung.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Recordset.h"
#include "Steuerelemente.h"
#include "Steuerregeln.h"
#include "Uhr.h"
#include "frmAuswahl.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// These are both the column names in the query and the label texts that wechselnClick compares.
const QString kVorgangsNr = QStringLiteral("VorgangsNr");
const QString kHauptleistung = QStringLiteral("Hauptleistung");
// This suffix is appended to the function name in every log location of this file.
const QString kFormular = QStringLiteral(";Formular=Rechnung");

} // namespace

void frmRechnung::FuelleCombobox(const QString& art)
{
    // Blocks the list's signals while it is emptied and refilled, so nothing reacts to the passing
    // index changes.
    const QSignalBlocker sperre(ui->cmbAuswahl);
    ui->cmbAuswahl->clear();
    // Reset first, so a failed query leaves the list switched off.
    m_katalogGefuellt = false;
    try {
        Datenbank db;
        Recordset leistungen = Recordset::sql(
            db, QStringLiteral("SELECT VorgangsNr, Hauptleistung FROM Hauptleistungen WHERE SperreJN = 0"));
        // The item text comes from the chosen column, but the item data is always VorgangsNr, so
        // auswahlGewaehlt reads the number whatever is shown.
        for (; !leistungen.istEof(); leistungen.geheZuNaechstem())
            ui->cmbAuswahl->addItem(leistungen.text(art == kHauptleistung ? kHauptleistung : kVorgangsNr),
                                    leistungen.text(kVorgangsNr));
        // The list counts as filled only when the query returned rows.
        m_katalogGefuellt = !leistungen.istLeer();
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Füllen der Leistungsliste"),
                             QStringLiteral("FuelleCombobox") + kFormular);
        Meldung::zeigen(QStringLiteral("Es trat ein Fehler auf!"), Meldung::Symbol::Fehler, QStringLiteral("Torvanis 2004"));
    }
    // The first entry is selected only when one exists, and this still runs under the signal
    // blocker.
    if (m_katalogGefuellt)
        ui->cmbAuswahl->setCurrentIndex(0);
    katalogFreigeben();
}

// Offered only while there are unlocked main services and the shown invoice may change.
void frmRechnung::katalogFreigeben()
{
    const bool frei = m_katalogGefuellt && !m_unveraenderbar;
    ui->cmbAuswahl->setEnabled(frei);
    HintergrundSetzen(ui->cmbAuswahl, frei ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    // The switch button depends only on the list having entries, so switching also works while the
    // invoice may not change.
    ui->cmdWechseln->setEnabled(m_katalogGefuellt);
}

// Re-lists the catalogue the other way; the list is not armed again until it gets the focus.
void frmRechnung::wechselnClick()
{
    // Disarmed so the refill cannot open the selection before the list gets the focus again.
    m_auswahlAktiv = false;
    // The label tells the current mode; any text other than VorgangsNr leads back to VorgangsNr,
    // and the button shows the letter of the other mode.
    if (ui->lblLeistungen->text() == kVorgangsNr) {
        ui->lblLeistungen->setText(kHauptleistung);
        ui->cmdWechseln->setText(QStringLiteral("V"));
        FuelleCombobox(kHauptleistung);
    } else {
        ui->lblLeistungen->setText(kVorgangsNr);
        ui->cmdWechseln->setText(QStringLiteral("H"));
        FuelleCombobox(kVorgangsNr);
    }
}

// The chosen main service, always read by its number.
void frmRechnung::auswahlGewaehlt(int index)
{
    if (!m_auswahlAktiv || index < 0 || !ui->cmbAuswahl->isEnabled())
        return;
    // The dialog hands the chosen entries back through this callback, which adds them to the shown
    // or a new invoice.
    frmAuswahl auswahl([this](const Auswahltabelle& tabelle, int positionen) {
        return RechnungAnlegenBatch(tabelle, positionen);
    }, this);
    Menge hlMenge;
    // The dialog opens only when its list could be filled for the chosen number.
    if (auswahl.FuelleListe(2, hlMenge, {}, ui->cmbAuswahl->itemData(index).toString()))
        auswahl.exec();
}

Rechnungsposition frmRechnung::RechnungsPositionAnlegenBatch(const Auswahltabelle& tabelle, int durchlauf,
                                                             bool batchModus)
{
    const Auswahleintrag& eintrag = tabelle.at(batchModus ? durchlauf : 0);
    Rechnungsposition position;
    position.menge = eintrag.menge;
    position.preis = eintrag.preis;
    // The price serves as day rate too, so a catalogue position is worth the
    // same on a day-rate invoice as the selection showed.
    position.tagespauschale = eintrag.preis;
    position.rabatt = eintrag.rabatt;
    position.taetigkeit = eintrag.text;
    return position;
}

bool frmRechnung::RechnungAnlegenBatch(const Auswahltabelle& tabelle, int positionen)
{
    // Required header fields are checked only when no invoice is shown, and on a gap the first tab
    // comes back so they can be filled.
    const bool neu = !angezeigteRechnung();
    if (neu && PflichtfelderPruefen({ui->cmbMandant, ui->cmbKunde, ui->cmbZahlungsbedingung})) {
        ui->ssTab->setCurrentIndex(0);
        return false;
    }
    QList<Rechnungsposition> liste;
    // With positionen 1, entry 0 is taken whether ticked or not; with 3 and entries 0 and 2
    // ticked, two positions are made; the loop also stops at the table's end.
    if (positionen == 1 && !tabelle.isEmpty()) {
        liste << RechnungsPositionAnlegenBatch(tabelle, 0, false);
    } else {
        for (int i = 0; i < positionen && i < tabelle.size(); ++i)
            if (tabelle.at(i).ausgewaehlt)
                liste << RechnungsPositionAnlegenBatch(tabelle, i, true);
    }
    // When no entry is ticked, false is returned without any message.
    if (liste.isEmpty() || !batchSchreiben(liste))
        return false;
    positionFelderLeeren();
    ui->ssTab->setTabEnabled(4, true);
    ui->ssTab->setTabEnabled(5, true);
    // Reloads the positions without showing one, so the cleared fields stay empty.
    RechnungsPositionenLaden(false);
    return true;
}

// One transaction for the header (when new) and all positions; field 0 then
// shows the next free number. A failure leaves nothing and field 0 as it was.
bool frmRechnung::batchSchreiben(const QList<Rechnungsposition>& positionen)
{
    const std::optional<Rechnungsschluessel> rechnung = angezeigteRechnung();
    // A new header is built only when no invoice is shown; if neuerKopf gives nothing, nothing is
    // written.
    const std::optional<Rechnungskopf> kopf = rechnung ? std::nullopt : neuerKopf();
    if (!rechnung && !kopf)
        return false;
    try {
        const Batchergebnis ergebnis =
            rechnung ? Rechnungsbestand::PositionenAnlegen(*rechnung, positionen)
                     : Rechnungsbestand::RechnungMitPositionenAnlegen(*kopf, positionen, Uhr::jetzt(),
                                                                      Laufzeit::AktuellerAnwender);
        // The new invoice is shown, so that later batches add to it.
        if (!rechnung)
            neueRechnungZeigen(ergebnis.rechnung);
        ui->txtRechnungsposition_0->setText(QString::number(ergebnis.naechstePosition));
        return true;
    } catch (const RechnungNichtVeraenderbar&) {
        Meldung::zeigen(RechnungNichtVeraenderbar::meldung(), Meldung::Symbol::Information);
        unveraenderbarZeigen(true);
    } catch (const RechnungskopfUngueltig& fehler) {
        Meldung::zeigen(fehler.meldung(), Meldung::Symbol::Warnung);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Hinzufügen der Positionen"),
                             QStringLiteral("RechnungAnlegenBatch") + kFormular);
    }
    // Every failure ends here, after it has been reported or logged.
    return false;
}
