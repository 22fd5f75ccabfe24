/*
 * Shows the services catalogue. It owns a database connection, a recordset of main services
 * ordered by the length and then the text of VorgangsNr, and a recordset of sub services queried
 * with the number shown in txtHLeistungsNr. The first show loads everything once, and closing
 * releases the connection and both recordsets so that the next show loads again. datensatzAnzeigen
 * clears every box and refills it from the current rows. Tab changes and navigation buttons both
 * lead back to it, and the overview tab rebuilds a list of the current main service's sub services
 * with a total.
 */
#include "frmLeistungen.h"
#include "ui_frmLeistungen.h"

#include "Anzeigeformat.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Steuerelemente.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Numbers typed as text sort by their value.
const QString kHauptleistungenSql = QStringLiteral("SELECT * FROM Hauptleistungen ORDER BY length(VorgangsNr), VorgangsNr");
// Prefix of the total label. It is also set on its own to blank the sum before a new list is
// computed.
const QString kGesamtpreis = QStringLiteral("Gesamtpreis: ");
const QColor kHilfstextGrau(224, 224, 224);
// Background of the hours and total labels.
const QColor kSummengelb(255, 255, 128);

// Column indices of the overview list, from Pos = 0 to Status = 6. They are in the same order as
// the widths set in steuerelementeSammeln and the texts built in positionszeile.
enum Spalte { Pos, SpalteMenge, SpalteTeilleistung, Einzelpreis, SpalteRabatt, Summe, Status };

// A null field shows as an empty box.
QString feldtext(const Recordset& zeile, const QString& name, const std::function<QString(const Recordset&)>& format)
{
    // The format callback runs only for a non-null field, so a null price, quantity or discount
    // never reaches the formatter.
    return zeile.istNull(name) ? QString() : format(zeile);
}

QString betragText(const Recordset& zeile, const QString& name)
{
    return feldtext(zeile, name, [&name](const Recordset& z) { return Anzeigeformat::betrag(z.betrag(name)); });
}

QString mengeText(const Recordset& zeile, const QString& name)
{
    return feldtext(zeile, name, [&name](const Recordset& z) { return Anzeigeformat::menge(z.menge(name)); });
}

QString rabattText(const Recordset& zeile, const QString& name)
{
    return feldtext(zeile, name, [&name](const Recordset& z) { return z.prozent(name).textKurz(); });
}

bool hatAktuelleZeile(const Recordset* daten)
{
    // A current row needs a recordset that exists, holds rows and is positioned neither before the
    // first nor after the last. The display functions check this before reading fields.
    return daten && !daten->istLeer() && !daten->istBof() && !daten->istEof();
}

} // namespace

frmLeistungen::frmLeistungen(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmLeistungen>())
{
    // Creates the designed widgets. The lookups by object name below can only find them after
    // this, and verbinden relies on the lists collected next.
    ui->setupUi(this);
    steuerelementeSammeln();
    verbinden();
}

frmLeistungen::~frmLeistungen() = default;

void frmLeistungen::steuerelementeSammeln()
{
    // The list indices carry meaning across the form: 0 is the main service number, 1 its price, 2
    // its text, 3 its memo, 9 its discount and 10 its quantity, while 4 to 8 are the sub service
    // number, price, text, quantity and discount.
    m_txtLeistungen = Steuerelementfeld(this, QStringLiteral("txtLeistungen"));
    m_chkSperre = Steuerelementfeld<QCheckBox>(this, QStringLiteral("ChkSperre"));
    m_txtDatumSperre = Steuerelementfeld<QLineEdit>(this, QStringLiteral("txtDatumSperre"));
    m_cmdNav = Steuerelementfeld<QAbstractButton>(this, QStringLiteral("cmdNav"));
    // A copy is used so that m_cmdNav itself stays free of the delete button. Otherwise verbinden
    // would wire delete as one more navigation direction.
    QList<QAbstractButton*> ausserhalbDerZeile = m_cmdNav;
    ausserhalbDerZeile << ui->cmddelete;
    m_reiterakte = new Reiterakte(this, ui->SSTab, ui->cmdnew, ui->cmdbearbeiten, ausserhalbDerZeile);
    // Passed as a callback rather than a list, so the mandatory boxes follow whichever tab is
    // current when it is called.
    m_reiterakte->pflichtfelderZeigen([this] { return angezeigtePflichtfelder(); });

    HintergrundSetzen(ui->txtHilfstext, kHilfstextGrau);
    HintergrundSetzen(ui->lblStunden, kSummengelb);
    HintergrundSetzen(ui->lblSumme, kSummengelb);
    QTreeWidget* tabelle = ui->lvTable;
    // Widths in Spalte order, from 40 for Pos to 70 for Status.
    const QList<int> breiten{40, 60, 250, 90, 60, 90, 70};
    for (int spalte = 0; spalte < breiten.size(); ++spalte)
        tabelle->setColumnWidth(spalte, breiten.at(spalte));
    // Header alignment matches the alignment positionszeile gives each row, so headings line up
    // with their values.
    for (const int spalte : {SpalteMenge, Status})
        tabelle->headerItem()->setTextAlignment(spalte, Qt::AlignCenter);
    for (const int spalte : {Einzelpreis, SpalteRabatt, Summe})
        tabelle->headerItem()->setTextAlignment(spalte, Qt::AlignRight | Qt::AlignVCenter);
}

void frmLeistungen::verbinden()
{
    connect(ui->SSTab, &QTabWidget::currentChanged, this, &frmLeistungen::reiterGewechselt);
    connect(ui->cmdnew, &QPushButton::clicked, this, &frmLeistungen::neuClick);
    connect(ui->cmdbearbeiten, &QPushButton::clicked, this, &frmLeistungen::bearbeitenClick);
    connect(ui->cmddelete, &QPushButton::clicked, this, &frmLeistungen::loeschenClick);
    connect(ui->lvTable, &QTreeWidget::itemClicked, this, &frmLeistungen::positionGeklickt);
    // Each button passes its index as the direction, so the order of m_cmdNav decides what each
    // button does.
    for (qint16 richtung = 0; richtung < m_cmdNav.size(); ++richtung)
        connect(m_cmdNav.at(richtung), &QAbstractButton::clicked, this, [this, richtung] { navigieren(richtung); });
    // Lock box i reports with its index: 0 for the main service and 1 for the sub service, the
    // same values as Haupt and Teil.
    for (int i = 0; i < m_chkSperre.size(); ++i)
        connect(m_chkSperre.at(i), &QCheckBox::clicked, this, [this, i](bool gesperrt) { sperreClick(i, gesperrt); });
    // Every service box is filtered here so that eventFilter sees its focus changes.
    for (QWidget* feld : std::as_const(m_txtLeistungen))
        feld->installEventFilter(this);
}

// Opening and closing -------------------------------------------------------

void frmLeistungen::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    if (m_geladen)
        return;
    // Set before loading, so a show event during the load does not start a second one. entladen
    // clears it, so a show after a close loads afresh.
    m_geladen = true;
    FormularZentrieren(this);
    laden();
}

void frmLeistungen::closeEvent(QCloseEvent* ereignis)
{
    entladen();
    QWidget::closeEvent(ereignis);
}

void frmLeistungen::laden()
{
    // A missing value or a missing current row is expected on an empty catalogue and stays silent.
    // Other data errors are logged and shown. Either way the tabs and buttons below are still set
    // up.
    try {
        // Main services come first because teilleistungenOeffnen returns without a database, and
        // the database is created there.
        hauptleistungenOeffnen();
        teilleistungenOeffnen();
    } catch (const DatenFehler& fehler) {
        if (fehler.nummer() != Fehlernummer::FehlenderWert && fehler.nummer() != Fehlernummer::KeinAktuellerDatensatz) {
            FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Öffnen der Leistungen"),
                                 QStringLiteral("Form_Load;Formular=Leistungen"));
            Meldung::zeigen(QStringLiteral("Es trat ein Fehler auf!"), Meldung::Symbol::Fehler);
        }
    }
    {
        // Signals are blocked so that moving to the main tab does not run reiterGewechselt before
        // tabs and buttons are set below.
        const QSignalBlocker stumm(ui->SSTab);
        ui->SSTab->setCurrentIndex(Haupt);
    }
    // All tabs are switched off here. reiterFreigeben, reached through datensatzAnzeigen while
    // browsing, switches them on again when main services exist.
    KarteireiterSchalten(ui->SSTab, QStringLiteral("deaktivieren"), static_cast<qint16>(ui->SSTab->count()));
    m_reiterakte->eingabenSchalten();
    knoepfeBlaettern();
    datensatzAnzeigen();
}

void frmLeistungen::hauptleistungenOeffnen()
{
    // Sub services are dropped before the main services, and both are rebuilt from scratch.
    m_teil.reset();
    m_haupt.reset();
    // The database is created on the first open and kept across reopens until entladen.
    if (!m_db)
        m_db = std::make_unique<Datenbank>();
    m_haupt = std::make_unique<Recordset>(Recordset::sql(*m_db, kHauptleistungenSql, {}, RecordsetArt::Dynaset));
}

// The sub services of the main service shown at the top.
void frmLeistungen::teilleistungenOeffnen()
{
    // Without a database the sub services stay closed, so reiterdaten gives null on the sub tab.
    m_teil.reset();
    if (!m_db)
        return;
    // The parameter comes from the number box rather than from m_haupt, so it follows the main
    // service last displayed.
    m_teil = std::make_unique<Recordset>(Recordset::abfrage(
        *m_db, QStringLiteral("qryprmLeistungen"), {{QStringLiteral("prmVorgangsNr"), ui->txtHLeistungsNr->text()}},
        RecordsetArt::Dynaset));
}

void frmLeistungen::entladen()
{
    // Recordsets are released before the database they were opened on.
    m_teil.reset();
    m_haupt.reset();
    m_db.reset();
    m_geladen = false;
    // Lets the master data hint appear again on the next open.
    m_hinweisGezeigt = false;
    StatuszeileSetzen(QStringLiteral(" "));
}

// Showing -------------------------------------------------------------------

void frmLeistungen::datensatzAnzeigen()
{
    // Tabs are re-enabled only while browsing and are left as they are during entry or editing.
    if (modus() == Modus::Blaettern)
        reiterFreigeben();
    // Clearing first means that a missing row or a failed read leaves empty boxes instead of the
    // previous record.
    felderLeeren();
    if (!hatAktuelleZeile(m_haupt.get())) {
        // The hint needs an opened recordset without a current row and appears once per open. A
        // failed open, which leaves m_haupt null, shows nothing.
        if (m_haupt && !m_hinweisGezeigt) {
            m_hinweisGezeigt = true;
            Meldung::zeigen(QStringLiteral("Bitte pflegen Sie ihre Stammdaten!"), Meldung::Symbol::Information);
        }
        return;
    }
    try {
        hauptleistungAnzeigen();
        // Sub services are shown only when their own recordset has a current row. Otherwise their
        // boxes stay empty.
        teilleistungAnzeigen();
    } catch (const DatenFehler&) {
        // A field that cannot be read stays empty.
    }
}

void frmLeistungen::felderLeeren()
{
    for (QCheckBox* sperre : std::as_const(m_chkSperre))
        sperre->setChecked(false);
    for (QLineEdit* datum : std::as_const(m_txtDatumSperre))
        datum->clear();
    for (QWidget* feld : std::as_const(m_txtLeistungen))
        TextSetzen(feld, QString());
}

void frmLeistungen::hauptleistungAnzeigen()
{
    const Recordset& haupt = *m_haupt;
    // txtHLeistungsNr receives the number so that later sub service queries and saves use it.
    ui->txtHLeistungsNr->setText(haupt.text(QStringLiteral("VorgangsNr")));
    TextSetzen(m_txtLeistungen.at(0), haupt.text(QStringLiteral("VorgangsNr")));
    TextSetzen(m_txtLeistungen.at(1), betragText(haupt, QStringLiteral("HauptleistungsPreis")));
    TextSetzen(m_txtLeistungen.at(2), haupt.text(QStringLiteral("Hauptleistung")));
    TextSetzen(m_txtLeistungen.at(3), haupt.text(QStringLiteral("Memo")));
    TextSetzen(m_txtLeistungen.at(9), rabattText(haupt, QStringLiteral("HauptleistungsRabatt")));
    TextSetzen(m_txtLeistungen.at(10), mengeText(haupt, QStringLiteral("Menge")));
    m_txtDatumSperre.at(0)->setText(Anzeigeformat::datum(haupt.datum(QStringLiteral("DatumSperre"))));
    m_chkSperre.at(0)->setChecked(haupt.jn(QStringLiteral("SperreJN")));
}

void frmLeistungen::teilleistungAnzeigen()
{
    if (!hatAktuelleZeile(m_teil.get()))
        return;
    const Recordset& teil = *m_teil;
    TextSetzen(m_txtLeistungen.at(4), teil.text(QStringLiteral("TeilleistungsID")));
    TextSetzen(m_txtLeistungen.at(5), betragText(teil, QStringLiteral("TeilleistungsPreis")));
    TextSetzen(m_txtLeistungen.at(6), teil.text(QStringLiteral("Teilleistung")));
    TextSetzen(m_txtLeistungen.at(7), mengeText(teil, QStringLiteral("Menge")));
    TextSetzen(m_txtLeistungen.at(8), rabattText(teil, QStringLiteral("TeilleistungsRabatt")));
    m_txtDatumSperre.at(1)->setText(Anzeigeformat::datum(teil.datum(QStringLiteral("DatumSperre"))));
    m_chkSperre.at(1)->setChecked(teil.jn(QStringLiteral("SperreJN")));
}

QString frmLeistungen::aktuelleVorgangsNr() const
{
    // Empty text when there is no current main row.
    return hatAktuelleZeile(m_haupt.get()) ? m_haupt->text(QStringLiteral("VorgangsNr")) : QString();
}

// The sub services of the current main service with their net values; only
// unlocked ones count towards the total.
void frmLeistungen::LeistungsPositionenAnzeigen()
{
    // Clearing the list up front means an empty or failed query leaves it empty, while the sum
    // label keeps what the caller set.
    ui->lvTable->clear();
    try {
        ui->lblLeistungsUberschrift->setText(
            QStringLiteral("Hauptleistung: ")
            + (hatAktuelleZeile(m_haupt.get()) ? m_haupt->text(QStringLiteral("Hauptleistung")) : QString()));
        if (!m_db)
            throw DatenFehler::mitNummer(Fehlernummer::ObjektGeschlossen);
        // A separate query with the current number, so building the list does not move m_teil.
        Recordset positionen = Recordset::abfrage(*m_db, QStringLiteral("qryprmLeistungen"),
                                                  {{QStringLiteral("prmVorgangsNr"), aktuelleVorgangsNr()}});
        if (positionen.istLeer())
            return;
        Betrag gesamt;
        QList<QTreeWidgetItem*> zeilen;
        zeilen.reserve(positionen.anzahl());
        int position = 1;
        // Positions count from 1 in row order. Example: unlocked rows of 10,00 and 5,00 and a
        // locked one of 3,00 give a total of 15,00.
        for (positionen.zumAnfang(); !positionen.istEof(); positionen.geheZuNaechstem())
            zeilen << positionszeile(positionen, position++, gesamt);
        ui->lvTable->addTopLevelItems(zeilen);
        // Only reached when the query returned rows, so an empty result leaves the label as the
        // caller set it.
        ui->lblSumme->setText(kGesamtpreis + Anzeigeformat::betrag(gesamt));
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anzeigen der Leistungspositionen"),
                             QStringLiteral("LeistungsPositionenAnzeigen;Formular=Leistungen"));
    }
}

QTreeWidgetItem* frmLeistungen::positionszeile(const Recordset& zeile, int position, Betrag& gesamt) const
{
    // The net value is computed once and used both for the row's Summe column and for the total.
    const Betrag netto = Nettowert(zeile.menge(QStringLiteral("Menge")), zeile.betrag(QStringLiteral("TeilleistungsPreis")),
                                   zeile.prozent(QStringLiteral("TeilleistungsRabatt")));
    const bool gesperrt = zeile.jn(QStringLiteral("SperreJN"));
    if (!gesperrt)
        gesamt += netto;
    // Texts follow Spalte order. Price and net value use the euro format, while the label total
    // uses the plain amount format.
    auto* eintrag = new QTreeWidgetItem(QStringList{
        QString::number(position), mengeText(zeile, QStringLiteral("Menge")), zeile.text(QStringLiteral("Teilleistung")),
        Anzeigeformat::betragEuro(zeile.betrag(QStringLiteral("TeilleistungsPreis"))),
        zeile.prozent(QStringLiteral("TeilleistungsRabatt")).textKurz(), Anzeigeformat::betragEuro(netto),
        gesperrt ? QStringLiteral("gesperrt") : QStringLiteral("aktiv")});
    for (const int spalte : {SpalteMenge, Status})
        eintrag->setTextAlignment(spalte, Qt::AlignCenter);
    for (const int spalte : {Einzelpreis, SpalteRabatt, Summe})
        eintrag->setTextAlignment(spalte, Qt::AlignRight | Qt::AlignVCenter);
    return eintrag;
}

// Long descriptions are read in full below the list.
void frmLeistungen::positionGeklickt(const QTreeWidgetItem* zeile)
{
    // The list is checked for rows before the clicked item's text is copied.
    if (zeile && ui->lvTable->topLevelItemCount() > 0)
        ui->txtHilfstext->setPlainText(zeile->text(SpalteTeilleistung));
}

// Modes, tabs and buttons ---------------------------------------------------

int frmLeistungen::reiter() const
{
    return ui->SSTab->currentIndex();
}

// The overview offers only the navigation buttons.
void frmLeistungen::knoepfeBlaettern()
{
    for (QAbstractButton* knopf : std::as_const(m_cmdNav))
        knopf->setEnabled(true);
    // On the overview there is no single row to act on, so new, edit and delete are disabled.
    // Navigation stays enabled on every tab.
    const bool zeilen = reiter() != Uebersicht;
    ui->cmddelete->setEnabled(zeilen);
    ui->cmdnew->setEnabled(zeilen);
    ui->cmdbearbeiten->setEnabled(zeilen);
}

// Sub services and the overview need a main service.
void frmLeistungen::reiterFreigeben()
{
    // A null or empty main service recordset switches all tabs off.
    const bool hauptleistungen = m_haupt && !m_haupt->istLeer();
    KarteireiterSchalten(ui->SSTab, hauptleistungen ? QStringLiteral("aktivieren") : QStringLiteral("deaktivieren"),
                         static_cast<qint16>(ui->SSTab->count()));
}

void frmLeistungen::reiterGewechselt()
{
    try {
        // Reopening on the sub tab runs the query again with the main service number now
        // displayed.
        if (reiter() == Teil)
            teilleistungenOeffnen();
    } catch (const DatenFehler& fehler) {
        if (fehler.nummer() == Fehlernummer::KeinAktuellerDatensatz)
            Meldung::zeigen(QStringLiteral("Bitte pflegen Sie ihre Stammdaten!"));
    }
    // On the overview the help text and total are reset before the list is rebuilt. Both paths
    // then refresh the buttons and the fields.
    if (reiter() == Uebersicht) {
        ui->txtHilfstext->clear();
        ui->lblSumme->setText(kGesamtpreis);
        LeistungsPositionenAnzeigen();
    }
    knoepfeBlaettern();
    datensatzAnzeigen();
}

// Only the main and sub tabs have a recordset. The overview gives null, which makes edit and
// delete refuse there.
Recordset* frmLeistungen::reiterdaten() const
{
    switch (reiter()) {
    case Haupt: return m_haupt.get();
    case Teil: return m_teil.get();
    default: return nullptr;
    }
}

void frmLeistungen::navigieren(qint16 richtung)
{
    const bool uebersicht = reiter() == Uebersicht;
    // On the overview, navigation moves the main services, and the list then follows the new main
    // service.
    Recordset* daten = uebersicht ? m_haupt.get() : reiterdaten();
    if (!daten)
        return;
    if (uebersicht) {
        ui->txtHilfstext->clear();
        ui->lblSumme->clear();
    }
    // The callback redisplays the form. On the overview it first rebuilds the list and its total.
    DatensatzNavigierenUndAnzeigen(m_cmdNav, richtung, *daten, [this, uebersicht] {
        if (uebersicht) {
            ui->lblSumme->setText(kGesamtpreis);
            LeistungsPositionenAnzeigen();
        }
        datensatzAnzeigen();
    });
}

QList<QWidget*> frmLeistungen::angezeigtePflichtfelder() const
{
    switch (reiter()) {
    // On each tab the order is number, price, quantity, description.
    case Haupt: return {m_txtLeistungen.at(0), m_txtLeistungen.at(1), m_txtLeistungen.at(10), m_txtLeistungen.at(2)};
    case Teil: return {m_txtLeistungen.at(4), m_txtLeistungen.at(5), m_txtLeistungen.at(7), m_txtLeistungen.at(6)};
    default: return {};
    }
}

// The status bar echoes the tool tip of the box that has the focus.
bool frmLeistungen::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Focus entering a box shows its tool tip. When FeldVerlassen reports leaving, the status bar
    // is blanked again.
    if (auto* feld = qobject_cast<QWidget*>(objekt)) {
        if (ereignis->type() == QEvent::FocusIn)
            StatuszeileSetzen(feld->toolTip());
        else if (FeldVerlassen(ereignis))
            StatuszeileSetzen(QStringLiteral(" "));
    }
    return QWidget::eventFilter(objekt, ereignis);
}
