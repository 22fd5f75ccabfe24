/*
 * Lists a Mandant's open items in a sortable table with counts and sums, and hands the same
 * selection to the report output. Aufruf shows the window and calls lesen, which reads the items
 * once into m_posten, rebuilds the customer list from them and then calls anzeigen. anzeigen only
 * filters m_posten by the chosen customer, fills the table and sets the sums, so a new customer
 * choice never touches the database. A new Mandant choice reads again. ausgeben passes the Mandant
 * and customer to preview, print or PDF, where 0 stands for all.
 */
#include "frmOffenePosten.h"
#include "ui_frmOffenePosten.h"

#include "Anzeigeformat.h"
#include "Berichtsaufruf.h"
#include "DatenFehler.h"
#include "Datenbank.h"
#include "Listenfueller.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Steuerelemente.h"
#include "Tabellenzelle.h"
#include "Uhr.h"

#include <QMap>

namespace {

// The enum values are used directly as column indices of tblPosten, so their order must match the
// columns in the form.
enum Spalte { Rechnung, Kunde, Datum, Faellig, Tage, Mahnstufe, Brutto, Bezahlt, Offen };
// These values reach ausgeben as plain ints: only Drucken sets the print flag, and only Pdf asks
// for a file.
enum Ausgabe { Vorschau, Drucken, Pdf };

// The cell shows the formatted amount but carries betrag.einheiten() as its key, so sorting
// compares the integer units and not the text.
Tabellenzelle* betragszelle(Betrag betrag)
{
    return new Tabellenzelle(Anzeigeformat::betrag(betrag), betrag.einheiten(), kRechtsbuendig);
}

// The key is the Julian day, so the column sorts by date and not by the dd.MM.yyyy text, which
// would put 02.01. before 31.12. of an earlier year. An invalid date shows empty text and gets key
// 0.
Tabellenzelle* datumszelle(const QDate& datum)
{
    return new Tabellenzelle(datum.toString(QStringLiteral("dd.MM.yyyy")), datum.isValid() ? QVariant(datum.toJulianDay()) : QVariant(0));
}

} // namespace

frmOffenePosten::frmOffenePosten(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmOffenePosten>())
{
    ui->setupUi(this);
    // A failed Mandant read is only logged. The "(alle Mandanten)" entry is still inserted below,
    // so the form stays usable.
    try {
        MandantenNamenAnzeigen(ui->cmbMandant);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Mandanten"),
                             QStringLiteral("Form_Load;Formular=OffenePosten"));
    }
    // Data 0 is the "all Mandanten" choice. It goes unchanged to OffenePosten::Lesen and to the
    // report job.
    ui->cmbMandant->insertItem(0, QStringLiteral("(alle Mandanten)"), 0);
    ui->cmbMandant->setCurrentIndex(0);
    // Only the Mandant choice reads again. The customer choice just filters the items already
    // read.
    connect(ui->cmbMandant, &QComboBox::currentIndexChanged, this, &frmOffenePosten::lesen);
    connect(ui->cmbKunde, &QComboBox::currentIndexChanged, this, &frmOffenePosten::anzeigen);
    connect(ui->cmdVorschau, &QPushButton::clicked, this, [this] { ausgeben(Vorschau); });
    connect(ui->cmdDrucken, &QPushButton::clicked, this, [this] { ausgeben(Drucken); });
    connect(ui->cmdPdf, &QPushButton::clicked, this, [this] { ausgeben(Pdf); });
    connect(ui->cmdSchliessen, &QPushButton::clicked, this, &QWidget::close);
}

frmOffenePosten::~frmOffenePosten() = default;

void frmOffenePosten::Aufruf()
{
    FensterZeigen(this);
    // The reading happens after the window is shown, so a read error message appears over a
    // visible form.
    lesen();
}

// Reads the Mandant's open items once; the customer filter works on them.
void frmOffenePosten::lesen()
{
    try {
        Datenbank db;
        // The reference date is today's date from Uhr::jetzt.
        m_posten = OffenePosten::Lesen(db, {ui->cmbMandant->currentData().toInt(), 0}, Uhr::jetzt().date());
    } catch (const DatenFehler& fehler) {
        // The list is emptied on failure, so the table, the customer list and the sums show
        // nothing rather than items of the previous Mandant.
        m_posten.clear();
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der offenen Posten"), QStringLiteral("OffenePosten"));
        Meldung::zeigen(fehler.beschreibung(), Meldung::Symbol::Fehler);
    }
    // The chosen customer is remembered before the combo is rebuilt, so it can be restored below.
    const qint32 gewaehlt = ui->cmbKunde->currentData().toInt();
    // Keyed by the display text "name (number)": the map sorts the customers alphabetically and
    // keeps one entry per customer, however many items that customer has.
    QMap<QString, qint32> kunden;
    for (const OffenePosten::Posten& p : std::as_const(m_posten))
        kunden.insert(p.kunde + QStringLiteral(" (") + QString::number(p.kundenNr) + QLatin1Char(')'), p.kundenNr);
    {
        // Signals are blocked while the combo is rebuilt, so clear, addItem and setCurrentIndex do
        // not each start anzeigen. It runs once, at the end.
        const QSignalBlocker sperre(ui->cmbKunde);
        ui->cmbKunde->clear();
        ui->cmbKunde->addItem(QStringLiteral("(alle Kunden)"), 0);
        for (auto it = kunden.cbegin(); it != kunden.cend(); ++it)
            ui->cmbKunde->addItem(it.key(), it.value());
        // If the remembered customer has no open items for the new Mandant, findData returns -1
        // and the choice falls back to "(alle Kunden)".
        const int index = ui->cmbKunde->findData(gewaehlt);
        ui->cmbKunde->setCurrentIndex(index < 0 ? 0 : index);
    }
    anzeigen();
}

void frmOffenePosten::anzeigen()
{
    // Customer 0 is the "(alle Kunden)" entry and matches every item.
    const qint32 kunde = ui->cmbKunde->currentData().toInt();
    QList<OffenePosten::Posten> gezeigt;
    for (const OffenePosten::Posten& p : std::as_const(m_posten))
        if (kunde == 0 || p.kundenNr == kunde)
            gezeigt.append(p);
    QTableWidget* t = ui->tblPosten;
    // Sorting is switched off while filling, so rows do not move between setItem calls. Switching
    // it back on sorts by the current sort column again.
    t->setSortingEnabled(false);
    t->setRowCount(static_cast<int>(gezeigt.size()));
    for (int z = 0; z < gezeigt.size(); ++z) {
        const OffenePosten::Posten& p = gezeigt.at(z);
        // Year and number are combined into one sortable key. For example, year 2024 with number
        // 123 gives 20,240,000,123, which needs qint64. Numbers must stay below 10,000,000 to keep
        // the order by year, then number.
        const qint64 schluessel = qint64(p.rechnung.jahr) * 10'000'000 + p.rechnung.nummer;
        t->setItem(z, Rechnung, new Tabellenzelle((p.gutschrift ? QStringLiteral("GS ") : QString()) + p.rechnung.text(), schluessel));
        // The sort key is the case-folded name, so the sort ignores upper and lower case.
        t->setItem(z, Kunde, new Tabellenzelle(p.kunde, p.kunde.toCaseFolded()));
        t->setItem(z, Datum, datumszelle(p.datum));
        t->setItem(z, Faellig, datumszelle(p.faellig));
        // Zero or negative overdue days show as blank but still sort by their number. The reminder
        // level below is handled the same way.
        t->setItem(z, Tage, new Tabellenzelle(p.tageUeberfaellig > 0 ? QString::number(p.tageUeberfaellig) : QString(),
                                               p.tageUeberfaellig, kRechtsbuendig));
        t->setItem(z, Mahnstufe, new Tabellenzelle(p.mahnstufe > 0 ? QString::number(p.mahnstufe) : QString(), p.mahnstufe,
                                                    kRechtsbuendig));
        // For a credit note, gross and paid are shown negated. The open amount is shown as
        // delivered.
        t->setItem(z, Brutto, betragszelle(p.gutschrift ? -p.brutto : p.brutto));
        t->setItem(z, Bezahlt, betragszelle(p.gutschrift ? -p.bezahlt : p.bezahlt));
        t->setItem(z, Offen, betragszelle(p.offen));
    }
    t->setSortingEnabled(true);
    t->resizeColumnsToContents();
    // The sums come from the filtered list only, so the labels always match the rows in the table.
    const OffenePosten::Summen s = OffenePosten::Summieren(gezeigt);
    ui->lblAnzahl->setText(QStringLiteral("%1 offene Posten").arg(s.anzahl));
    ui->lblSummeUeberfaellig->setText(QStringLiteral("davon überfällig: ") + Anzeigeformat::betragEuro(s.ueberfaellig));
    ui->lblSummeOffen->setText(QStringLiteral("Summe offen: ") + Anzeigeformat::betragEuro(s.offen));
    // Output is offered only when at least one item is shown.
    ui->cmdVorschau->setEnabled(s.anzahl > 0);
    ui->cmdDrucken->setEnabled(s.anzahl > 0);
    ui->cmdPdf->setEnabled(s.anzahl > 0);
}

// The report gets the same Mandant and customer numbers as the table, with 0 meaning all. Preview
// and print go through BerichtVorschauDrucken. PDF first asks for a file name, and an empty name,
// as from a cancelled dialog, writes nothing.
void frmOffenePosten::ausgeben(int art)
{
    Berichtsauftrag auftrag;
    auftrag.bericht = QStringLiteral("rptOffenePosten");
    auftrag.drucken = art == Drucken;
    auftrag.mandant = ui->cmbMandant->currentData().toInt();
    auftrag.kundenNr = ui->cmbKunde->currentData().toInt();
    if (art != Pdf) {
        BerichtVorschauDrucken(auftrag);
        return;
    }
    const QString ziel = Meldung::dateiSpeichern(this, QStringLiteral("Offene Posten speichern"), QStringLiteral("PDF-Dateien (*.pdf)"),
                                                 QStringLiteral("Offene-Posten.pdf"));
    if (!ziel.isEmpty())
        BerichtAlsPdfSpeichern(auftrag, ziel);
}
