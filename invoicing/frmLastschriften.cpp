/*
 * Lists a Mandant's open direct-debit invoices, lets the user tick those to collect and hands the
 * ticked keys with a due date to Lastschrift. Lastschrift checks the order before the save dialog,
 * then writes the SEPA file and marks the invoices. listeFuellen rebuilds the list from
 * Lastschrift::Kandidaten on each Mandant change, on Aufruf and after a successful run.
 * summeAnzeigen totals the ticked rows from the amount stored in each row. Each action opens its
 * own Datenbank.
 */
#include "frmLastschriften.h"
#include "ui_frmLastschriften.h"

#include "Anzeigeformat.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Datumseingabe.h"
#include "Formulardienste.h"
#include "Lastschrift.h"
#include "Listenfueller.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Steuerelemente.h"
#include "Uhr.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {

const QString kFormular = QStringLiteral(";Formular=Lastschriften");

// The key of a row, as the list's first column shows it.
std::optional<Rechnungsschluessel> Schluessel(const QTreeWidgetItem* zeile)
{
    // A key text that does not parse yields no key, and erstellen then skips that row.
    return Rechnungsschluessel::lesen(zeile->text(0));
}

} // namespace

frmLastschriften::frmLastschriften(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmLastschriften>())
{
    ui->setupUi(this);
    DatumseingabeVerbinden(ui->txtFaellig);
    // A week ahead: the customers have had their notice, the bank its lead time.
    ui->txtFaellig->setText(Uhr::jetzt().date().addDays(7).toString(QStringLiteral("dd.MM.yyyy")));
    ui->lstRechnungen->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    try {
        MandantenNamenAnzeigen(ui->cmbMandant);
        // On an empty Mandant list the index stays -1, so listeFuellen leaves the list empty.
        ui->cmbMandant->setCurrentIndex(0);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Mandanten"), QStringLiteral("Form_Load") + kFormular);
    }
    // This is connected after the first setCurrentIndex so that call does not fill the list; the
    // constructor fills it once at its end.
    connect(ui->cmbMandant, &QComboBox::currentIndexChanged, this, &frmLastschriften::listeFuellen);
    connect(ui->cmdErstellen, &QPushButton::clicked, this, &frmLastschriften::erstellen);
    connect(ui->cmdSchliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->lstRechnungen, &QTreeWidget::itemChanged, this, &frmLastschriften::summeAnzeigen);
    listeFuellen();
}

frmLastschriften::~frmLastschriften() = default;

void frmLastschriften::Aufruf()
{
    listeFuellen();
    FensterZeigen(this);
}

// Every open "Lastschrift" invoice; those that can be collected are ticked,
// the others carry the reason and cannot be ticked.
void frmLastschriften::listeFuellen()
{
    ui->lstRechnungen->clear();
    if (ui->cmbMandant->currentIndex() < 0)
        return;
    try {
        Datenbank db;
        // itemChanged stays silent while rows are added and ticked, so the sum is computed once at
        // the end and not per row.
        const QSignalBlocker stumm(ui->lstRechnungen);
        for (const Lastschrift::Kandidat& k : Lastschrift::Kandidaten(db, ui->cmbMandant->currentData().toInt(), Uhr::jetzt().date())) {
            auto* zeile = new QTreeWidgetItem(ui->lstRechnungen);
            zeile->setText(0, k.rechnung.text());
            zeile->setText(1, k.kunde);
            zeile->setText(2, Anzeigeformat::betrag(k.offen));
            // The amount is kept as a Betrag under UserRole; summeAnzeigen adds these values, not
            // the formatted text.
            zeile->setData(2, Qt::UserRole, QVariant::fromValue(k.offen));
            zeile->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            zeile->setText(3, k.mandat.art);
            // The sequence type shows only for rows that can be collected: RCUR for a recurring
            // mandate, FRST otherwise.
            zeile->setText(4, k.grund.isEmpty() ? (k.mandat.wiederkehrend ? QStringLiteral("RCUR") : QStringLiteral("FRST")) : QString());
            zeile->setText(5, k.grund);
            // Only rows without a reason get a check box, ticked by default. Rows with a reason
            // are disabled and have no check state set, so they never count toward the sum or the
            // order.
            if (k.grund.isEmpty()) {
                zeile->setFlags(zeile->flags() | Qt::ItemIsUserCheckable);
                zeile->setCheckState(0, Qt::Checked);
            } else {
                zeile->setFlags(zeile->flags() & ~Qt::ItemIsEnabled);
            }
        }
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Lastschriften"), QStringLiteral("Liste") + kFormular);
    }
    // After a read error, the sum covers the rows added before it.
    summeAnzeigen();
}

void frmLastschriften::summeAnzeigen()
{
    Betrag summe;
    for (int i = 0; i < ui->lstRechnungen->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* zeile = ui->lstRechnungen->topLevelItem(i);
        if (zeile->checkState(0) == Qt::Checked)
            summe += zeile->data(2, Qt::UserRole).value<Betrag>();
    }
    ui->lblSumme->setText(QStringLiteral("Summe der gewählten: %1 €").arg(summe.text()));
}

void frmLastschriften::erstellen()
{
    const std::optional<QDate> faellig = DatumAusEingabe(ui->txtFaellig->text());
    if (!faellig) {
        Meldung::zeigen(QStringLiteral("Bitte ein gültiges Fälligkeitsdatum eingeben."), Meldung::Symbol::Information);
        return;
    }
    // Only ticked rows whose key parses join the order.
    QList<Rechnungsschluessel> auswahl;
    for (int i = 0; i < ui->lstRechnungen->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* zeile = ui->lstRechnungen->topLevelItem(i);
        if (zeile->checkState(0) == Qt::Checked)
            if (const std::optional<Rechnungsschluessel> schluessel = Schluessel(zeile))
                auswahl.append(*schluessel);
    }
    if (auswahl.isEmpty()) {
        Meldung::zeigen(QStringLiteral("Bitte mindestens eine Rechnung zum Einziehen wählen."), Meldung::Symbol::Information);
        return;
    }
    // auftrag.jetzt is taken once here and is also the date the final message gives for the
    // collection.
    const Lastschrift::Auftrag auftrag{ui->cmbMandant->currentData().toInt(), *faellig, auswahl, Uhr::jetzt()};
    try {
        Datenbank db;
        // Refusals come before the file dialog.
        Lastschrift::Erstellen(db, auftrag);
        const QString ziel = Meldung::dateiSpeichern(
            this, QStringLiteral("Lastschriftdatei speichern"), QStringLiteral("SEPA-Lastschrift (*.xml)"),
            QStringLiteral("Lastschriften-%1.xml").arg(faellig->toString(QStringLiteral("yyyyMMdd"))));
        if (ziel.isEmpty())
            return;
        // One run can produce several files; each is listed with its path, type, count and sum.
        const Lastschrift::Ergebnis ergebnis = Lastschrift::Einziehen(db, auftrag, ziel);
        QStringList dateien;
        for (const Lastschrift::Datei& datei : ergebnis.dateien)
            dateien << QStringLiteral("%1 (%2, %3 Lastschrift(en), Summe %4 €)")
                           .arg(datei.pfad, datei.art)
                           .arg(datei.anzahl)
                           .arg(datei.summe.text());
        Meldung::zeigen(QStringLiteral("Lastschriftdatei gespeichert:\n") + dateien.join(QLatin1Char('\n'))
                            + QStringLiteral("\nDie Rechnungen sind als eingezogen am %1 vermerkt.")
                                  .arg(Anzeigeformat::datum(auftrag.jetzt.date())),
                        Meldung::Symbol::Information);
        // What is still open; a refusal keeps the choice for another try.
        listeFuellen();
    } catch (const ExportAbgelehnt& abgelehnt) {
        Meldung::zeigen(abgelehnt.meldung(), Meldung::Symbol::Warnung);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Erstellen der Lastschriften"),
                             QStringLiteral("cmdErstellen_Click") + kFormular);
    }
}
