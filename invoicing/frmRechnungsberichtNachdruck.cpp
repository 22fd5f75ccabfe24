/*
 * Lists the invoices and credit notes for a chosen year, month and Mandant, and previews, prints
 * or exports the selected one. The constructor offers three functions on cmbFunktion with
 * cmdAusfuehren, and it presets month and year to today. It then fills the Mandant box and reads
 * the list once. aktualisieren builds one line per overview row and stores that row's key, address
 * ID, status and credit flag in the line. ausfuehren uses only these stored values, so later
 * changes to the selection boxes do not affect a reprint.
 */
#include "frmRechnungsberichtNachdruck.h"
#include "ui_frmRechnungsberichtNachdruck.h"

#include "Anzeigeformat.h"
#include "Berichtsaufruf.h"
#include "DatenFehler.h"
#include "ERechnungDialog.h"
#include "Formulardienste.h"
#include "Listenfueller.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Rechnungsstatistik.h"
#include "Steuerelemente.h"
#include "Twips.h"
#include "Uhr.h"

using Rechnungsstatistik::Uebersichtszeile;

namespace {

// These texts are both the entries of the function box and the values ausfuehren compares against,
// so they must stay identical.
const QString kVorschau = QStringLiteral("Vorschau");
const QString kDrucken = QStringLiteral("Drucken");
const QString kERechnung = QStringLiteral("E-Rechnung speichern …");

// What a line keeps beside its columns: its invoice as read, so that a
// reprint never depends on what the selection boxes show meanwhile.
enum Zeilendaten { Nummer = Qt::UserRole, Jahr, AdressenID, Status, Gutschrift };

Rechnungsschluessel rechnungDerZeile(const QTreeWidgetItem* zeile)
{
    // The year was stored as the key's year type and is narrowed back to qint16 here.
    return {zeile->data(0, Nummer).toInt(), static_cast<qint16>(zeile->data(0, Jahr).toInt())};
}

QString kreuz(bool gesetzt)
{
    return gesetzt ? QStringLiteral("X") : QString();
}

// "X", and for a credit note naming its invoice "X zu 2026-5".
QString gutschriftText(const Uebersichtszeile& z)
{
    // A credit note with a known invoice gives "X zu " plus the invoice key's text. A credit note
    // without one gives "X". Any other line gives an empty text.
    return kreuz(z.gutschrift) + (z.gutschrift && z.bezug ? QStringLiteral(" zu ") + z.bezug->text() : QString());
}

} // namespace

frmRechnungsberichtNachdruck::frmRechnungsberichtNachdruck(QWidget* eltern)
    : Rechnungsfenster(eltern)
    , ui(std::make_unique<Ui::frmRechnungsberichtNachdruck>())
{
    ui->setupUi(this);
    setFixedSize(Twips::zuPixel(11160), Twips::zuPixel(8670));
    funktionenVerbinden(ui->cmbFunktion, ui->cmdAusfuehren, {kVorschau, kDrucken, kERechnung});
    const QDate heute = Uhr::jetzt().date();
    MonateAnzeigen(ui->cmbMonat, heute);
    JahreAnzeigen(ui->cmbJahr, heute);
    try {
        // A failure here is only logged; the window still opens and the list is read with whatever
        // the Mandant box holds.
        MandantenNamenAnzeigen(ui->cmbMandant);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Mandanten"),
                             QStringLiteral("Form_Load;Formular=RechnungsberichtNachdruck"));
    }
    connect(ui->cmdAktualisieren, &QPushButton::clicked, this, &frmRechnungsberichtNachdruck::aktualisieren);
    aktualisieren();
}

frmRechnungsberichtNachdruck::~frmRechnungsberichtNachdruck() = default;

void frmRechnungsberichtNachdruck::Aufruf()
{
    FensterZeigen(this);
}

void frmRechnungsberichtNachdruck::aktualisieren()
{
    ui->lvTable->clear();
    QList<Uebersichtszeile> zeilen;
    try {
        // The month name is turned back into its number for the query. When the read fails, the
        // error is logged and the list stays empty.
        zeilen = Rechnungsstatistik::UebersichtLesen(ui->cmbJahr->currentText().toInt(),
                                                     static_cast<quint8>(MonatsNummer(ui->cmbMonat->currentText())),
                                                     GewaehlterMandant(ui->cmbMandant));
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Rechnungen"),
                             QStringLiteral("cmdAktualisieren_Click;Formular=RechnungsberichtNachdruck"));
    }
    for (const Uebersichtszeile& z : zeilen) {
        auto* zeile = new QTreeWidgetItem(
            ui->lvTable, {QString::number(z.rechnung.nummer), QString::number(z.kundenNr), z.name,
                          Anzeigeformat::datum(z.datumAnlage), kreuz(z.gedruckt), kreuz(z.gebucht),
                          Anzeigeformat::datum(z.buchungsdatum), gutschriftText(z),
                          Verarbeitungsstatus::Wort(z.status, true)});
        // The key, address ID, status and credit flag are kept on the line, so ausfuehren needs no
        // second read.
        zeile->setData(0, Nummer, z.rechnung.nummer);
        zeile->setData(0, Jahr, z.rechnung.jahr);
        zeile->setData(0, AdressenID, z.adressenID);
        zeile->setData(0, Status, z.status);
        zeile->setData(0, Gutschrift, z.gutschrift);
    }
}

void frmRechnungsberichtNachdruck::ausfuehren()
{
    const QString funktion = ui->cmbFunktion->currentText();
    // Any other text in the function box does nothing.
    if (funktion != kVorschau && funktion != kDrucken && funktion != kERechnung)
        return;
    const QList<QTreeWidgetItem*> gewaehlt = ui->lvTable->selectedItems();
    if (gewaehlt.isEmpty()) {
        Meldung::zeigen(QStringLiteral("Bitte wählen Sie die Rechnung aus, die Sie Nachdrucken möchten"),
                        Meldung::Symbol::Fehler);
        return;
    }
    // Only the first selected line is used, even when several are selected.
    const QTreeWidgetItem* zeile = gewaehlt.first();
    if (funktion == kERechnung) {
        // The entry's own invoice or credit note, as read into the list.
        ERechnungSpeichernLassen(this, rechnungDerZeile(zeile), QStringLiteral("ERechnung;Formular=RechnungsberichtNachdruck"));
        return;
    }
    // optKopie_0 checked means a copy; otherwise an original is asked for.
    const bool kopie = ui->optKopie_0->isChecked();
    // An original comes only from the invoice screen's print, which also marks
    // the invoice as printed; an unprinted one would stay changeable.
    if (!kopie && Verarbeitungsstatus::Veraenderbar(zeile->data(0, Status).toInt())) {
        Meldung::zeigen(QStringLiteral("Die Rechnung wurde noch nicht gedruckt. Das Original drucken Sie im "
                                       "Rechnungsfenster; hier ist nur eine Kopie möglich."),
                        Meldung::Symbol::Warnung);
        return;
    }
    Berichtsauftrag auftrag;
    // Credit notes use the credit note layout; every other line uses the invoice layout.
    auftrag.bericht = zeile->data(0, Gutschrift).toBool() ? QStringLiteral("rptGutschrift") : QStringLiteral("rptRechnung");
    auftrag.drucken = funktion == kDrucken;
    const Rechnungsschluessel rechnung = rechnungDerZeile(zeile);
    auftrag.rechnungsNr = rechnung.nummer;
    auftrag.jahr = rechnung.jahr;
    auftrag.kopie = kopie;
    // The Mandant passed to the report is the line's stored address ID, not the Mandant box.
    auftrag.mandant = zeile->data(0, AdressenID).toInt();
    BerichtVorschauDrucken(auftrag);
}
