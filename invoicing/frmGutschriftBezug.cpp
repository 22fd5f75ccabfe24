/*
 * Lists the invoices a credit note can refer to below a leading "keine" row and maps the chosen
 * row back to an invoice key. Erfragen reads the customer's invoices, runs the dialog modally and
 * returns abgebrochen unless it was accepted by OK or a double click.
 */
#include "frmGutschriftBezug.h"
#include "ui_frmGutschriftBezug.h"

#include "Anzeigeformat.h"

#include <QListWidget>
#include <QPushButton>

frmGutschriftBezug::frmGutschriftBezug(const QList<Bezugsrechnung>& rechnungen, QWidget* eltern)
    : QDialog(eltern)
    , ui(std::make_unique<Ui::frmGutschriftBezug>())
    , m_rechnungen(rechnungen)
{
    ui->setupUi(this);
    ui->lstRechnungen->addItem(QStringLiteral("keine"));
    for (const Bezugsrechnung& r : m_rechnungen)
        ui->lstRechnungen->addItem(QStringLiteral("%1 vom %2 über %3")
                                       .arg(r.rechnung.text(), Anzeigeformat::datum(r.datum), Anzeigeformat::betragEuro(r.brutto)));
    // The newest invoice is the one usually credited.
    ui->lstRechnungen->setCurrentRow(m_rechnungen.isEmpty() ? 0 : 1);
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->lstRechnungen, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

frmGutschriftBezug::~frmGutschriftBezug() = default;

frmGutschriftBezug::Wahl frmGutschriftBezug::Erfragen(qint32 kundenNr, QWidget* eltern)
{
    frmGutschriftBezug dialog(Rechnungsbestand::GutschriftBezuegeLesen(kundenNr), eltern);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // An accepted dialog returns abgebrochen false; a missing bezug then means the user chose
    // "keine".
    return {false, dialog.Gewaehlt()};
}

std::optional<Rechnungsschluessel> frmGutschriftBezug::Gewaehlt() const
{
    const int zeile = ui->lstRechnungen->currentRow();
    // Row 0 is "keine", so row n maps to m_rechnungen[n-1]; row 0, no selection (-1) or a row past
    // the list all give no key.
    if (zeile < 1 || zeile > m_rechnungen.size())
        return std::nullopt;
    return m_rechnungen.at(zeile - 1).rechnung;
}
