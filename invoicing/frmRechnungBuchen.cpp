/*
 * Lists the invoices that can still be booked and books the chosen one on a date the user enters.
 * The constructor fills the invoice list, and picking an entry opens that invoice for viewing. The
 * "Buchen" function checks the date field, asks for confirmation, parses the date and calls
 * Rechnungsbuchung::RechnungBuchen. After a successful booking the entry is removed from the list.
 * Failures are logged and reported to the user through fehlerMelden.
 */
#include "frmRechnungBuchen.h"
#include "ui_frmRechnungBuchen.h"

#include "DatenFehler.h"
#include "Datumseingabe.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "RechnungAnzeigen.h"
#include "Rechnungsbuchung.h"
#include "Steuerelemente.h"
#include "Twips.h"
#include "Uhr.h"

namespace {
// One string serves as the function list entry and as the text ausfuehren compares against, so the
// two always match.
const QString kBuchen = QStringLiteral("Buchen");
}

frmRechnungBuchen::frmRechnungBuchen(QWidget* eltern)
    : Rechnungsfenster(eltern)
    , ui(std::make_unique<Ui::frmRechnungBuchen>())
{
    ui->setupUi(this);
    setFixedSize(Twips::zuPixel(7815), Twips::zuPixel(4350));
    HintergrundSetzen(ui->cmbFunktionen, QColor(224, 224, 224));
    LangeAuswahlliste(ui->cmbRechnungsNr);
    funktionenVerbinden(ui->cmbFunktionen, ui->cmdAusfuehren, {kBuchen});
    DatumseingabeVerbinden(ui->txtBuchungsdatum);
    connect(ui->cmdDatubBis, &QPushButton::clicked, this, [this] { HeutigesDatumEintragen(ui->txtBuchungsdatum); });
    // activated is emitted only on a user choice, so the clearing and the index of -1 in
    // rechnungenLesen never open an invoice.
    connect(ui->cmbRechnungsNr, &QComboBox::activated, this,
            [this] { RechnungAnzeigen(ui->cmbRechnungsNr->currentText(), this); });
    rechnungenLesen();
}

frmRechnungBuchen::~frmRechnungBuchen() = default;

void frmRechnungBuchen::Aufruf()
{
    FensterZeigen(this);
}

void frmRechnungBuchen::rechnungenLesen()
{
    ui->cmbRechnungsNr->clear();
    // A read failure is logged and leaves the list empty, and the window still opens.
    try {
        ui->cmbRechnungsNr->addItems(Rechnungsbuchung::BuchbareRechnungen());
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Rechnungen"),
                             QStringLiteral("Form_Load;Formular=RechnungBuchen"));
    }
    // Nothing is preselected, so the user has to pick an invoice.
    ui->cmbRechnungsNr->setCurrentIndex(-1);
}

void frmRechnungBuchen::ausfuehren()
{
    if (ui->cmbFunktionen->currentText() == kBuchen)
        buchen();
}

void frmRechnungBuchen::buchen()
{
    // Only the booking date is checked as required; a true result stops the booking.
    if (PflichtfelderPruefen({ui->txtBuchungsdatum}))
        return;
    const QString eintrag = ui->cmbRechnungsNr->currentText();
    const QString datumstext = ui->txtBuchungsdatum->text();
    if (Meldung::zeigen(QStringLiteral("Rechnung ") + eintrag + QStringLiteral(" am ") + datumstext
                            + QStringLiteral(" buchen?"),
                        Meldung::Symbol::Frage, Meldung::Programmtitel, Meldung::Knoepfe::JaNein)
        != Meldung::Antwort::Ja)
        return;
    // The date is parsed only after confirmation, so the question shows the text as typed; text
    // that is not a date is logged as a type error.
    const std::optional<QDate> datum = DatumAusEingabe(datumstext);
    if (!datum) {
        fehlerMelden(Fehlernummer::Typfehler, QStringLiteral("Kein gültiges Datum: ") + datumstext);
        return;
    }
    // A false result means the invoice could not be booked, and that is logged with the entry's
    // text.
    if (!Rechnungsbuchung::RechnungBuchen(eintrag, *datum)) {
        fehlerMelden(90, QStringLiteral("Rechnung nicht buchbar: ") + eintrag);
        return;
    }
    Meldung::zeigen(QStringLiteral("Rechnung gebucht"), Meldung::Symbol::Information);
    // The booked invoice leaves the list, so it cannot be booked a second time without reloading
    // the window.
    ui->cmbRechnungsNr->removeItem(ui->cmbRechnungsNr->currentIndex());
}

// The user learns of the failure even when the file is too busy for the log row.
void frmRechnungBuchen::fehlerMelden(int fehlerNr, const QString& description)
{
    LogbuchSchreiben(fehlerNr, description, QStringLiteral("Rechnung konnte nicht gebucht werden"),
                     QStringLiteral("cmdAusfuehren_Click;Formular=RechnungBuchen"), Uhr::jetzt(), Laufzeit::AktuellerAnwender);
    Meldung::zeigen(QStringLiteral("Fehler beim Buchen der Rechnung"), Meldung::Symbol::Fehler);
}
