/*
 * Reads a camt.053 statement, lets Zahlungsabgleich propose an invoice for each transaction and
 * shows one table row per proposal, with an invoice combo box in each row. m_vorschlaege and
 * m_erledigt run in parallel by row index. einlesen replaces both lists, anzeigen rebuilds the
 * table from them, and uebernehmen books one row in its own transaction and marks it done.
 * zeileAbschliessen writes the outcome into the status column and locks and colours a row once it
 * is done. standZeigen counts the rows still to be assigned.
 */
#include "frmKontoauszug.h"
#include "ui_frmKontoauszug.h"

#include "Anzeigeformat.h"
#include "DatenFehler.h"
#include "Datenbank.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Steuerelemente.h"
#include "Tabellenzelle.h"
#include "Transaktion.h"

#include <QComboBox>
#include <QFileInfo>

using namespace Zahlungsabgleich;

namespace {

// Column order of tblUmsaetze; SpRechnung holds the combo box as a cell widget and gets no item.
enum Spalte { SpValuta, SpBetrag, SpGegenseite, SpZweck, SpRechnung, SpPunkte, SpGruende, SpStatus };

// Yellow for a payment row with a hint, green for a row taken over, grey for a row that cannot be
// taken over.
const QColor kMarkiert(255, 243, 205);
const QColor kErledigt(226, 239, 218);
const QColor kOhneZuordnung(235, 235, 235);

QString folgeText(Zahlungsbestand::Folge folge)
{
    switch (folge) {
    case Zahlungsbestand::Folge::Erfasst: return QStringLiteral("Zahlung erfasst");
    case Zahlungsbestand::Folge::Gebucht: return QStringLiteral("Zahlung erfasst, Rechnung gebucht");
    case Zahlungsbestand::Folge::Wiedereroeffnet: return QStringLiteral("Rechnung wieder geöffnet");
    }
    // A value outside the three cases gives an empty status text.
    return {};
}

} // namespace

frmKontoauszug::frmKontoauszug(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmKontoauszug>())
{
    ui->setupUi(this);
    connect(ui->cmdEinlesen, &QPushButton::clicked, this, &frmKontoauszug::einlesen);
    connect(ui->cmdUebernehmen, &QPushButton::clicked, this, [this] {
        if (ui->tblUmsaetze->currentRow() >= 0)
            uebernehmen(ui->tblUmsaetze->currentRow());
    });
    connect(ui->cmdAlleUebernehmen, &QPushButton::clicked, this, &frmKontoauszug::alleUebernehmen);
    connect(ui->cmdSchliessen, &QPushButton::clicked, this, &QWidget::close);
    // Drawing the empty table here starts both take-over buttons disabled and the status label
    // empty.
    anzeigen();
}

frmKontoauszug::~frmKontoauszug() = default;

void frmKontoauszug::Aufruf()
{
    FensterZeigen(this);
}

void frmKontoauszug::einlesen()
{
    const QString pfad = Meldung::dateiOeffnen(this, QStringLiteral("Kontoauszug einlesen"),
                                               QStringLiteral("Kontoauszüge camt.053 (*.xml *.zip)"));
    if (pfad.isEmpty())
        return;
    try {
        // Parsing and proposing finish before either member list is touched, so a Fehler or
        // DatenFehler leaves the previous statement and table as they were.
        const QList<Kontoauszug::Auszug> auszuege = Kontoauszug::DateiLesen(pfad);
        Datenbank db;
        const QStringList bekannt = BekannteAuszuege(db, auszuege);
        m_vorschlaege = Vorschlagen(db, auszuege);
        // A new statement starts with no row done; the list must be as long as m_vorschlaege
        // because both are indexed by row.
        m_erledigt = QList<bool>(m_vorschlaege.size(), false);
        ui->lblDatei->setText(QFileInfo(pfad).fileName());
        anzeigen();
        if (!bekannt.isEmpty())
            Meldung::zeigen(bekannt.join(QLatin1Char('\n'))
                                + QStringLiteral("\nBereits übernommene Umsätze werden nicht noch einmal gebucht."),
                            Meldung::Symbol::Information);
    } catch (const Kontoauszug::Fehler& fehler) {
        Meldung::zeigen(fehler.meldung(), Meldung::Symbol::Fehler);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Einlesen des Kontoauszugs"), QStringLiteral("Kontoauszug"));
        Meldung::zeigen(fehler.beschreibung(), Meldung::Symbol::Fehler);
    }
}

void frmKontoauszug::anzeigen()
{
    QTableWidget* t = ui->tblUmsaetze;
    t->setRowCount(static_cast<int>(m_vorschlaege.size()));
    for (int z = 0; z < m_vorschlaege.size(); ++z) {
        const Vorschlag& v = m_vorschlaege.at(z);
        const Kontoauszug::Umsatz& u = v.umsatz;
        // A Lastschrift gets a leading minus in the shown text only; the amount itself carries no
        // sign.
        const bool abbuchung = u.richtung == Kontoauszug::Richtung::Lastschrift;
        t->setItem(z, SpValuta, new Tabellenzelle(Anzeigeformat::datum(u.valuta)));
        t->setItem(z, SpBetrag, new Tabellenzelle((abbuchung ? QStringLiteral("-") : QString()) + u.betrag.text() + QLatin1Char(' ') + u.waehrung,
                                                  u.betrag.einheiten(), kRechtsbuendig));
        t->setItem(z, SpGegenseite, new Tabellenzelle(u.name));
        t->setItem(z, SpZweck, new Tabellenzelle(u.verwendungszweck));
        t->setItem(z, SpPunkte, new Tabellenzelle(v.vorschlag ? QString::number(v.vorschlag->punkte) : QString(),
                                                v.vorschlag ? v.vorschlag->punkte : 0, kRechtsbuendig));
        // The reasons column lists the hint first, then the proposal's reasons; with neither, a
        // row that is no payment shows the name of its Art.
        QStringList gruende = v.vorschlag ? v.vorschlag->gruende : QStringList();
        if (!v.hinweis.isEmpty())
            gruende.prepend(v.hinweis);
        if (gruende.isEmpty() && v.art != Art::Zahlung)
            gruende << Artname(v.art);
        t->setItem(z, SpGruende, new Tabellenzelle(gruende.join(QStringLiteral("; "))));
        t->setItem(z, SpStatus, new Tabellenzelle(QString()));

        // The invoice: the proposal, another candidate, a key typed in, or none.
        auto* auswahl = new QComboBox(t);
        auswahl->setObjectName(QStringLiteral("cmbRechnung_%1").arg(z));
        // Only payment rows accept a typed key. Item 0 "(keine)" carries empty data, and each
        // candidate carries its key text as data so that findData can find the proposal.
        auswahl->setEditable(v.art == Art::Zahlung);
        auswahl->addItem(QStringLiteral("(keine)"), QString());
        for (const Kandidat& k : v.kandidaten)
            auswahl->addItem(QStringLiteral("%1 (%2)").arg(k.rechnung.text()).arg(k.punkte), k.rechnung.text());
        // A proposal whose key is not among the candidates makes findData return -1, so the box
        // shows no text and uebernehmen books nothing for that row.
        auswahl->setCurrentIndex(v.vorschlag ? auswahl->findData(v.vorschlag->rechnung.text()) : 0);
        auswahl->setEnabled(v.uebernehmbar());
        t->setCellWidget(z, SpRechnung, auswahl);

        // Grey takes precedence over yellow, and other rows keep the default background. The
        // colour is set on items only, so the combo box cell is left as it is.
        const QColor farbe = !v.uebernehmbar() ? kOhneZuordnung : (!v.hinweis.isEmpty() && v.art == Art::Zahlung ? kMarkiert : QColor());
        if (farbe.isValid())
            for (int s = 0; s < t->columnCount(); ++s)
                if (QTableWidgetItem* zelle = t->item(z, s))
                    zelle->setBackground(farbe);
    }
    t->resizeColumnsToContents();
    ui->cmdUebernehmen->setEnabled(!m_vorschlaege.isEmpty());
    ui->cmdAlleUebernehmen->setEnabled(!m_vorschlaege.isEmpty());
    standZeigen();
}

void frmKontoauszug::standZeigen()
{
    int offen = 0;
    for (int z = 0; z < m_vorschlaege.size(); ++z)
        offen += m_vorschlaege.at(z).uebernehmbar() && !m_erledigt.value(z) ? 1 : 0;
    ui->lblStand->setText(m_vorschlaege.isEmpty() ? QString()
                                                  : QStringLiteral("%1 Umsätze, %2 zuzuordnen").arg(m_vorschlaege.size()).arg(offen));
}

bool frmKontoauszug::uebernehmen(int zeile)
{
    // A done row is never booked twice, which lets alleUebernehmen run over rows already taken
    // over one by one.
    if (zeile < 0 || zeile >= m_vorschlaege.size() || m_erledigt.value(zeile))
        return false;
    const Vorschlag& v = m_vorschlaege.at(zeile);
    const auto* auswahl = qobject_cast<QComboBox*>(ui->tblUmsaetze->cellWidget(zeile, SpRechnung));
    if (!v.uebernehmbar() || !auswahl)
        return false;
    // An entry reads "2026-17 (80)"; a typed key "2026-17".
    const QString text = auswahl->currentText().trimmed();
    // An empty text or "(keine)" books nothing and leaves the status column as it was.
    if (text.isEmpty() || text == auswahl->itemText(0))
        return false;
    // Cutting at the first space drops the score shown in a list entry, while a typed key without
    // a space is read whole.
    const std::optional<Rechnungsschluessel> rechnung = Rechnungsschluessel::lesen(text.section(QLatin1Char(' '), 0, 0));
    if (!rechnung) {
        // The reason goes into the status column, but the row stays open because m_erledigt is not
        // set.
        zeileAbschliessen(zeile, QStringLiteral("„%1“ ist keine Rechnungsnummer (Jahr-Nummer).").arg(text));
        return false;
    }
    // A typed key that matches no candidate is booked with a score of 0 and the transaction's
    // amount; a candidate with the same key replaces this with its own data.
    Kandidat gewaehlt{*rechnung, 0, {}, v.umsatz.betrag, {}, false, false};
    for (const Kandidat& k : v.kandidaten)
        if (k.rechnung == *rechnung)
            gewaehlt = k;
    try {
        Datenbank db;
        Transaktion transaktion(db);
        const Zahlungsbestand::Folge folge = Uebernehmen(db, v, gewaehlt);
        // bestaetigen is reached only after Uebernehmen returns. After a rejection or data error,
        // the row stays open for another try.
        transaktion.bestaetigen();
        // The row is marked done before zeileAbschliessen, which locks and colours only done rows.
        m_erledigt[zeile] = true;
        zeileAbschliessen(zeile, folgeText(folge) + QStringLiteral(" (") + rechnung->text() + QLatin1Char(')'));
        return true;
    } catch (const Zahlungsbestand::ZahlungAbgelehnt& abgelehnt) {
        zeileAbschliessen(zeile, abgelehnt.meldung());
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Übernehmen einer Zahlung"), QStringLiteral("Kontoauszug"));
        zeileAbschliessen(zeile, fehler.beschreibung());
    }
    return false;
}

void frmKontoauszug::alleUebernehmen()
{
    int gebucht = 0;
    // Rows are tried in order. Rejections and data errors land in each row's status column, so the
    // loop reaches the end and counts only rows actually booked.
    for (int z = 0; z < m_vorschlaege.size(); ++z)
        gebucht += uebernehmen(z) ? 1 : 0;
    Meldung::zeigen(QStringLiteral("%1 Umsätze übernommen.").arg(gebucht), Meldung::Symbol::Information);
}

void frmKontoauszug::zeileAbschliessen(int zeile, const QString& ergebnis)
{
    QTableWidget* t = ui->tblUmsaetze;
    // The status item exists for every row that anzeigen built.
    t->item(zeile, SpStatus)->setText(ergebnis);
    // A failure only writes the status text; locking, colouring and the new count follow only for
    // a done row.
    if (!m_erledigt.value(zeile))
        return;
    if (QWidget* auswahl = t->cellWidget(zeile, SpRechnung))
        auswahl->setEnabled(false);
    for (int s = 0; s < t->columnCount(); ++s)
        if (QTableWidgetItem* zelle = t->item(zeile, s))
            zelle->setBackground(kErledigt);
    standZeigen();
}
