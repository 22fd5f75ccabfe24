/*
 * Shows an invoice statistic per month for the year and Mandant the user chooses, with a total row
 * for the year, and starts the statistics report. The constructor fills the year and Mandant boxes
 * and then connects them, together with the sort option, to listeFuellen. listeFuellen rebuilds
 * both tables from StatistikLesen, counting invoices by booking date when the second option is set
 * and by creation date otherwise. ausfuehren sends year and Mandant to the report for preview or
 * printing; the sort option is not passed to the report.
 */
#include "frmRechnungGesamt.h"
#include "ui_frmRechnungGesamt.h"

#include "Anzeigeformat.h"
#include "Berichtsaufruf.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Listenfueller.h"
#include "Logbuch.h"
#include "Rechnungsstatistik.h"
#include "Steuerelemente.h"
#include "Twips.h"
#include "Uhr.h"

#include <QRadioButton>

using namespace Rechnungsstatistik;

namespace {

// These serve as the function list entries and as the texts ausfuehren compares against.
const QString kVorschau = QStringLiteral("Vorschau");
const QString kDrucken = QStringLiteral("Drucken");

// "##,##0.00" for the quantity, the same with " €" for the amounts.
QStringList zahlenspalten(const Monatszeile& zeile)
{
    // Both tables use the column order quantity, before tax, total, VAT, so the total row lines up
    // under the month rows.
    return {Anzeigeformat::menge(zeile.menge, 2), Anzeigeformat::betragEuro(zeile.vorSteuer),
            Anzeigeformat::betragEuro(zeile.gesamtUmsatz), Anzeigeformat::betragEuro(zeile.mwst)};
}

// The year shown, nothing when the box holds no year.
std::optional<qint16> jahrAusText(const QString& text)
{
    // Surrounding blanks are ignored, so " 12 " gives 12, while "abc", "0" and "10000" give
    // nothing; the range check also keeps the cast to qint16 from overflowing.
    bool ok = false;
    const int jahr = text.trimmed().toInt(&ok);
    if (!ok || jahr < 1 || jahr > 9999)
        return std::nullopt;
    return static_cast<qint16>(jahr);
}

} // namespace

frmRechnungGesamt::frmRechnungGesamt(QWidget* eltern)
    : Rechnungsfenster(eltern)
    , ui(std::make_unique<Ui::frmRechnungGesamt>())
{
    ui->setupUi(this);
    setFixedSize(Twips::zuPixel(9450), Twips::zuPixel(7455));
    // The radio buttons are looked up by name; index 1 stands for booking date and index 0 for
    // creation date.
    m_optSortiert = Steuerelementfeld<QRadioButton>(this, QStringLiteral("optSortiert"));
    HintergrundSetzen(ui->cmbFunktionen, QColor(224, 224, 224));
    funktionenVerbinden(ui->cmbFunktionen, ui->cmdAusfuehren, {kVorschau, kDrucken});
    JahreAnzeigen(ui->cmbJahr, Uhr::jetzt().date());
    for (QWidget* hinweis : {static_cast<QWidget*>(ui->cmbJahr), static_cast<QWidget*>(m_optSortiert.at(0)),
                             static_cast<QWidget*>(m_optSortiert.at(1))})
        hinweisBeiFokus(hinweis);
    // A failure to read the Mandanten is logged, and the window still opens with an empty Mandant
    // box.
    try {
        MandantenNamenAnzeigen(ui->cmbMandant);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Mandanten"),
                             QStringLiteral("Form_Load;Formular=RechnungGesamt"));
    }
    connect(ui->cmbJahr, &QComboBox::currentTextChanged, this, &frmRechnungGesamt::listeFuellen);
    connect(ui->cmbMandant, &QComboBox::currentIndexChanged, this, &frmRechnungGesamt::listeFuellen);
    // The two buttons exclude each other, so either choice toggles the second one and this single
    // connection covers both.
    connect(m_optSortiert.at(1), &QRadioButton::toggled, this, &frmRechnungGesamt::listeFuellen);
    // Without any Mandant the list is filled directly, so the tables show even then.
    if (ui->cmbMandant->count() > 0)
        ui->cmbMandant->setCurrentIndex(0);
    else
        listeFuellen();
}

frmRechnungGesamt::~frmRechnungGesamt() = default;

void frmRechnungGesamt::Aufruf()
{
    FensterZeigen(this);
}

void frmRechnungGesamt::listeFuellen()
{
    // Both tables are cleared first, so a missing year or a failed read leaves no month rows and a
    // total row built from an empty Jahresstatistik.
    ui->lvTable->clear();
    ui->lvTableGesamt->clear();
    Jahresstatistik statistik;
    if (const std::optional<qint16> jahr = jahrAusText(ui->cmbJahr->currentText())) {
        try {
            statistik = StatistikLesen(*jahr, GewaehlterMandant(ui->cmbMandant),
                                       m_optSortiert.at(1)->isChecked() ? Zuordnung::Buchungsdatum
                                                                        : Zuordnung::Erstellungsdatum);
        } catch (const DatenFehler& fehler) {
            FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Statistik"),
                                 QStringLiteral("ListeFuellen;Formular=RechnungGesamt"));
        }
    }
    // Each month row holds the month name, the four figures and the processing status as a word.
    for (const Monatszeile& zeile : statistik.zeilen)
        new QTreeWidgetItem(ui->lvTable, QStringList{MonatsName(zeile.monat)} << zahlenspalten(zeile)
                                                                               << Verarbeitungsstatus::Wort(zeile.status));
    // The total row is added every time, even when no year is chosen.
    new QTreeWidgetItem(ui->lvTableGesamt, QStringList{QStringLiteral("Jahres-Billanz:")} << zahlenspalten(statistik.summe));
}

void frmRechnungGesamt::ausfuehren()
{
    const QString funktion = ui->cmbFunktionen->currentText();
    const std::optional<qint16> jahr = jahrAusText(ui->cmbJahr->currentText());
    // Any other function, or a box without a valid year, does nothing.
    if ((funktion != kVorschau && funktion != kDrucken) || !jahr)
        return;
    Berichtsauftrag auftrag;
    auftrag.bericht = QStringLiteral("rptRechnungsStatistik");
    auftrag.drucken = funktion == kDrucken;
    auftrag.jahr = *jahr;
    auftrag.mandant = GewaehlterMandant(ui->cmbMandant);
    // The sort option is not part of the order, so the report does not follow the booking or
    // creation choice.
    BerichtVorschauDrucken(auftrag);
}
