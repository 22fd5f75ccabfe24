/*
 * Runs the check of the invoice log on a fresh database connection and shows its verdict and full
 * report text. Aufruf shows the window and checks at once, and the button checks again. If the
 * check cannot run, the label says so, the error text replaces the report and the error is logged.
 */
#include "frmPruefprotokoll.h"
#include "ui_frmPruefprotokoll.h"

#include "DatenFehler.h"
#include "Datenbank.h"
#include "Logbuch.h"
#include "Rechnungsprotokoll.h"
#include "Steuerelemente.h"

frmPruefprotokoll::frmPruefprotokoll(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmPruefprotokoll>())
{
    ui->setupUi(this);
    connect(ui->cmdPruefen, &QPushButton::clicked, this, &frmPruefprotokoll::pruefen);
    connect(ui->cmdSchliessen, &QPushButton::clicked, this, &QWidget::close);
}

frmPruefprotokoll::~frmPruefprotokoll() = default;

void frmPruefprotokoll::Aufruf()
{
    FensterZeigen(this);
    pruefen();
}

void frmPruefprotokoll::pruefen()
{
    try {
        Datenbank db;
        const Rechnungsprotokoll::Pruefbericht bericht = Rechnungsprotokoll::Pruefen(db);
        ui->lblErgebnis->setText(bericht.inOrdnung() ? QStringLiteral("In Ordnung") : QStringLiteral("Nicht in Ordnung"));
        ui->txtBericht->setPlainText(bericht.text());
    } catch (const DatenFehler& fehler) {
        // A failed check is shown as "not possible", never as in order or not in order.
        ui->lblErgebnis->setText(QStringLiteral("Prüfung nicht möglich"));
        ui->txtBericht->setPlainText(fehler.beschreibung());
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Prüfen der Prüfkette"), QStringLiteral("Pruefprotokoll"));
    }
}
