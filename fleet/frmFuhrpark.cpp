/*
 * Runs the vehicle screen: a tabbed Qt form that shows one vehicle row at a time, its maintenance
 * positions, and a fleet overview with inspection deadlines. On the first show, laden opens a
 * Datenbank and a Dynaset of all vehicles. The position set is reopened for the current vehicle
 * each time tab 3 is shown, and closeEvent releases all three. datensatzAnzeigen clears the boxes
 * and fills only those of the current tab; it runs after every load, tab change, move and search.
 * The mode (browsing, entering, editing) is held by Reiterakte and gates navigation, search and
 * the readiness box, while eventFilter checks boxes on focus-out.
 */
#include "frmFuhrpark.h"
#include "ui_frmFuhrpark.h"

#include "Anzeigeformat.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Datumseingabe.h"
#include "Fahrzeugfelder.h"
#include "Festkomma.h"
#include "Formulardienste.h"
#include "Fristmarken.h"
#include "Kindfenster.h"
#include "Listenfueller.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Nachschlagen.h"
#include "Pruefungsfristen.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Steuerelemente.h"
#include "Textordnung.h"
#include "frmFahrzeugsuche.h"
#include "frmKfzschein.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Ordered by Erfassungsfolge, so first/next navigation follows that column. The set is opened as a
// Dynaset in laden and requeried after a vehicle is deleted.
const QString kFahrzeugeSql = QStringLiteral("SELECT * FROM Fahrzeug ORDER BY Erfassungsfolge");
// Bound to the registration of the current vehicle. As a Dynaset it is the set that tab 3 adds to,
// changes and deletes from.
const QString kWartungenSql = QStringLiteral("SELECT * FROM Wartungspositionen WHERE KfzKennzeichen = ? ORDER BY WNum");
// The LEFT JOIN keeps a position whose WartungsID matches no kind; its Wartung column then reads
// empty. This set is only read to fill the list on tab 3.
const QString kWartungsreportSql = QStringLiteral(
    "SELECT w.WNum, w.WDatum, w.Kilometerstand, a.Wartung FROM Wartungspositionen w "
    "LEFT JOIN Wartung a ON a.WartungsID = w.WartungsID WHERE w.KfzKennzeichen = ? ORDER BY w.WNum");

namespace F = Fahrzeugfelder;

// A set that is null, empty, or positioned before the first or after the last row has no current
// row. Every field read in this file is guarded by this test.
bool hatAktuelleZeile(const Recordset* daten)
{
    return daten && !daten->istLeer() && !daten->istBof() && !daten->istEof();
}

// Selects the entry with that text; an unknown text leaves the list empty.
void eintragZeigen(QComboBox* liste, const QString& text)
{
    liste->setCurrentIndex(liste->findText(text));
}

// These error numbers pass silently in laden; fehlerMelden treats the same numbers, apart from 0,
// as expected.
bool ignorierbar(int nummer)
{
    return nummer == 0 || nummer == Fehlernummer::FehlenderWert || nummer == 340
        || nummer == Fehlernummer::KeinAktuellerDatensatz;
}

} // namespace

// ui must be set up before the widgets are collected, and the collected lists must exist before
// verbinden indexes into them.
frmFuhrpark::frmFuhrpark(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmFuhrpark>())
{
    ui->setupUi(this);
    steuerelementeSammeln();
    verbinden();
}

frmFuhrpark::~frmFuhrpark() = default;

// The collected lists are used by index throughout. m_txtFahrzeug 0 and 1 hold registration and
// vehicle number, 14 to 16 the position, and 17 to 19 the inspection dates. m_chkFzOption 9 is the
// readiness box.
void frmFuhrpark::steuerelementeSammeln()
{
    m_txtFahrzeug = Steuerelementfeld<QLineEdit>(this, QStringLiteral("txtFahrzeug"));
    m_chkFzOption = Steuerelementfeld<QCheckBox>(this, QStringLiteral("ChkFzOption"));
    m_cmdNav = Steuerelementfeld<QAbstractButton>(this, QStringLiteral("cmdNav"));
    m_spnIntervall = Steuerelementfeld<QSpinBox>(this, QStringLiteral("spnIntervall"));
    // A copy of m_cmdNav extended with delete and search; the member list itself keeps only the
    // navigation buttons, which navigieren passes on.
    QList<QAbstractButton*> ausserhalbDerZeile = m_cmdNav;
    ausserhalbDerZeile << ui->cmddelete << ui->cmdSuchen;
    m_reiterakte = new Reiterakte(this, ui->SSTab1, ui->cmdnew, ui->cmdbearbeiten, ausserhalbDerZeile);
    // The callback reads the tab at call time, so the required boxes follow tab changes: three on
    // tab 0, two on tab 3, none elsewhere.
    m_reiterakte->pflichtfelderZeigen([this] { return angezeigtePflichtfelder(); });

    // Nine widths for the nine columns FahrzeugeAnzeigen fills: position, registration, maker,
    // type, engine, the three deadlines and status.
    const QList<int> breiten{35, 85, 100, 120, 60, 135, 160, 145, 60};
    for (int spalte = 0; spalte < breiten.size(); ++spalte)
        ui->lvTable->setColumnWidth(spalte, breiten.at(spalte));
    // Four widths for the report columns: position, kind, date and mileage.
    const QList<int> wartungsbreiten{40, 220, 120, 100};
    for (int spalte = 0; spalte < wartungsbreiten.size(); ++spalte)
        ui->lvView->setColumnWidth(spalte, wartungsbreiten.at(spalte));
}

void frmFuhrpark::verbinden()
{
    connect(ui->SSTab1, &QTabWidget::currentChanged, this, &frmFuhrpark::reiterGewechselt);
    connect(ui->cmdnew, &QPushButton::clicked, this, &frmFuhrpark::neuClick);
    connect(ui->cmdbearbeiten, &QPushButton::clicked, this, &frmFuhrpark::bearbeitenClick);
    connect(ui->cmddelete, &QPushButton::clicked, this, &frmFuhrpark::loeschenClick);
    connect(ui->cmdFahrzeugschein, &QPushButton::clicked, this, &frmFuhrpark::fahrzeugscheinOeffnen);
    connect(ui->cmdSuchen, &QPushButton::clicked, this, &frmFuhrpark::sucheOeffnen);
    // The loop index is captured as the direction, so a button's place in m_cmdNav decides where
    // it moves.
    for (qint16 richtung = 0; richtung < m_cmdNav.size(); ++richtung)
        connect(m_cmdNav.at(richtung), &QAbstractButton::clicked, this, [this, richtung] { navigieren(richtung); });
    for (QCheckBox* option : std::as_const(m_chkFzOption))
        connect(option, &QCheckBox::clicked, this, &frmFuhrpark::bereitschaftGeklickt);
    // Each date button is paired with the box it fills: 17, 19 and 18 are the inspection dates of
    // tab 2, and 16 is the position date of tab 3.
    const QList<QPair<QAbstractButton*, int>> heute{
        {ui->cmdDatum_0, 17}, {ui->cmdDatum_1, 19}, {ui->cmdDatum_2, 18}, {ui->cmdDatumHeute, 16}};
    for (const auto& [knopf, feld] : heute)
        connect(knopf, &QAbstractButton::clicked, this, [this, feld] { HeutigesDatumEintragen(m_txtFahrzeug.at(feld)); });
    for (const int i : F::Daten)
        DatumseingabeVerbinden(m_txtFahrzeug.at(i));
    // Filtered so eventFilter can show each box's tooltip on focus and check it on leaving. The
    // three text areas below only get the tooltip, since they are not QLineEdit.
    for (QLineEdit* feld : std::as_const(m_txtFahrzeug))
        feld->installEventFilter(this);
    for (QWidget* feld : {static_cast<QWidget*>(ui->txtMemo), static_cast<QWidget*>(ui->txtFahrzeugMaengel),
                          static_cast<QWidget*>(ui->txtFahrzeuschaeden)})
        feld->installEventFilter(this);
}

// Opening and closing -------------------------------------------------------

void frmFuhrpark::showEvent(QShowEvent* ereignis)
{
    // The base handler runs on every show, but the load runs only once until closeEvent clears
    // m_geladen; showing again after a close reopens the database.
    QWidget::showEvent(ereignis);
    if (m_geladen)
        return;
    m_geladen = true;
    laden();
}

void frmFuhrpark::closeEvent(QCloseEvent* ereignis)
{
    entladen();
    QWidget::closeEvent(ereignis);
}

void frmFuhrpark::laden()
{
    try {
        // A failure here leaves m_fahrzeuge null or unpositioned. The screen is still shown,
        // empty, because hatFahrzeug then reports no row.
        m_db = std::make_unique<Datenbank>();
        m_fahrzeuge = std::make_unique<Recordset>(Recordset::sql(*m_db, kFahrzeugeSql, {}, RecordsetArt::Dynaset));
        if (!m_fahrzeuge->istLeer())
            m_fahrzeuge->geheZuErstem();
    } catch (const DatenFehler& fehler) {
        if (!ignorierbar(fehler.nummer()))
            Meldung::zeigen(QStringLiteral("Es trat ein Fehler auf!"), Meldung::Symbol::Fehler);
    }
    FormularZentrieren(this);
    listenFuellen();
    {
        // Blocks currentChanged so reiterGewechselt does not run before the mode is set; the three
        // calls below do its work in the needed order.
        const QSignalBlocker stumm(ui->SSTab1);
        ui->SSTab1->setCurrentIndex(Grunddaten);
    }
    m_reiterakte->modusSetzen(Modus::Blaettern);
    knoepfeBlaettern();
    datensatzAnzeigen();
}

// Makers sorted, types and maintenance kinds in table order.
void frmFuhrpark::listenFuellen()
{
    // The makers arrive in table order and are re-sorted with a locale-aware comparison, so names
    // sort by the user's locale rather than by code points.
    KfzHerstellerAnzeigen(ui->cmbHersteller);
    QStringList hersteller;
    for (int i = 0; i < ui->cmbHersteller->count(); ++i)
        hersteller << ui->cmbHersteller->itemText(i);
    std::sort(hersteller.begin(), hersteller.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    ui->cmbHersteller->clear();
    ui->cmbHersteller->addItems(hersteller);
    try {
        WartungenAnzeigen(ui->cmbWartungsbezeichnung);
    } catch (const DatenFehler&) {
        // The list stays empty; the kind of a position is then stored as 0.
    }
    KfzTypenAnzeigen(ui->cmbKfzTyp);
    ui->cmbMotorart->clear();
    ui->cmbMotorart->addItems({QStringLiteral("Benzin"), QStringLiteral("Diesel")});
    for (QComboBox* liste : {ui->cmbHersteller, ui->cmbWartungsbezeichnung, ui->cmbKfzTyp, ui->cmbMotorart})
        liste->setCurrentIndex(liste->count() > 0 ? 0 : -1);
}

void frmFuhrpark::entladen()
{
    // Positions are released before vehicles, and both before the database they were opened on.
    m_wartungen.reset();
    m_fahrzeuge.reset();
    m_db.reset();
    // Cleared so that the next show loads again.
    m_geladen = false;
    StatuszeileSetzen(QStringLiteral(" "));
}

// The positions of the vehicle shown on tab 0, in number order.
void frmFuhrpark::wartungenOeffnen()
{
    // Dropped first, so that without a vehicle, or after a failed query, hatWartung is false and
    // tab 3 shows no position.
    m_wartungen.reset();
    if (!m_db || !hatFahrzeug())
        return;
    try {
        m_wartungen = std::make_unique<Recordset>(
            Recordset::sql(*m_db, kWartungenSql, {aktuellesKennzeichen()}, RecordsetArt::Dynaset));
        if (!m_wartungen->istLeer())
            m_wartungen->geheZuErstem();
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anzeigen des Wartungsreports"),
                             QStringLiteral("WartungsReportAnzeigen;Formular=Leistungen"));
    }
    // The report runs its own query, so it is refreshed even when opening the set failed.
    WartungsReportAnzeigen();
}

// Showing -------------------------------------------------------------------

bool frmFuhrpark::hatFahrzeug() const
{
    return hatAktuelleZeile(m_fahrzeuge.get());
}

bool frmFuhrpark::hatWartung() const
{
    return hatAktuelleZeile(m_wartungen.get());
}

QString frmFuhrpark::aktuellesKennzeichen() const
{
    return hatFahrzeug() ? m_fahrzeuge->text(QStringLiteral("KfzKennzeichen")) : QString();
}

void frmFuhrpark::datensatzAnzeigen()
{
    // Cleared before the guard, so an empty set leaves every box blank rather than showing the
    // previous vehicle.
    felderLeeren();
    if (!hatFahrzeug())
        return;
    try {
        // Boxes 0 and 1 are filled on every tab. felderLeeren keeps them outside tab 0, so they
        // are only rewritten here.
        m_txtFahrzeug.at(0)->setText(m_fahrzeuge->text(QStringLiteral("KfzKennzeichen")));
        m_txtFahrzeug.at(1)->setText(m_fahrzeuge->text(QStringLiteral("FahrzeugID")));
        // Only the current tab's fields are read, and changing the tab calls this again. The
        // overview tab reads nothing here.
        switch (reiter()) {
        case Grunddaten: grunddatenAnzeigen(); break;
        case Detaildaten: detaildatenAnzeigen(); break;
        case Tuev: pruefungenAnzeigen(); break;
        case Wartung: wartungAnzeigen(); break;
        case Schaeden: ui->txtFahrzeuschaeden->setPlainText(m_fahrzeuge->text(QStringLiteral("FahrzeugSchaeden"))); break;
        default: break;
        }
    } catch (const DatenFehler&) {
        // A field that cannot be read stays empty.
    }
}

// Tab 0 empties every box; the others keep the registration and vehicle numbers.
void frmFuhrpark::felderLeeren()
{
    const int erstes = reiter() == Grunddaten ? 0 : 2;
    for (int i = erstes; i < m_txtFahrzeug.size(); ++i)
        m_txtFahrzeug.at(i)->clear();
    ui->txtMemo->clear();
    ui->txtFahrzeugMaengel->clear();
    ui->txtFahrzeuschaeden->clear();
    for (QCheckBox* option : std::as_const(m_chkFzOption))
        option->setChecked(false);
    // Spin boxes return to kStandardintervall, the same value pruefungenAnzeigen shows for a null
    // interval.
    for (QSpinBox* intervall : std::as_const(m_spnIntervall))
        intervall->setValue(kStandardintervall);
}

void frmFuhrpark::grunddatenAnzeigen()
{
    const Recordset& f = *m_fahrzeuge;
    m_txtFahrzeug.at(2)->setText(f.text(QStringLiteral("Kilometerstand")));
    m_txtFahrzeug.at(3)->setText(Anzeigeformat::datum(f.datum(QStringLiteral("DatumSperre"))));
    // Box 9 is the readiness option; a click on it in bereitschaftGeklickt fills the lock date in
    // box 3.
    m_chkFzOption.at(9)->setChecked(f.jn(QStringLiteral("FahrzeugBereitJN")));
    // Maker and type are stored as IDs and shown by their text. An ID with no matching text leaves
    // the list unselected.
    eintragZeigen(ui->cmbHersteller, FindeKfzHerstellerText(static_cast<qint16>(f.zahl(QStringLiteral("KfzHerstellerID")))));
    eintragZeigen(ui->cmbKfzTyp, FindeKfzTypText(static_cast<qint16>(f.zahl(QStringLiteral("KfzTypID")))));
    eintragZeigen(ui->cmbMotorart, f.text(QStringLiteral("Motorart")));
}

void frmFuhrpark::detaildatenAnzeigen()
{
    const Recordset& f = *m_fahrzeuge;
    // Detail k goes to box k + ErstesDetail. Baujahr is shown as a date, a non-null Ladevolumen as
    // a formatted amount, and every other detail as raw text.
    for (int k = 0; k < F::Details.size(); ++k) {
        const QString& feld = F::Details.at(k);
        QString text = f.text(feld);
        if (feld == QLatin1String("Baujahr"))
            text = Anzeigeformat::datum(f.datum(feld));
        else if (k + F::ErstesDetail == F::Ladevolumen && !f.istNull(feld))
            text = Anzeigeformat::menge(f.menge(feld));
        m_txtFahrzeug.at(k + F::ErstesDetail)->setText(text);
    }
    for (int i = 0; i < F::Ausstattung.size(); ++i)
        m_chkFzOption.at(i)->setChecked(f.jn(F::Ausstattung.at(i)));
}

void frmFuhrpark::pruefungenAnzeigen()
{
    const Recordset& f = *m_fahrzeuge;
    m_txtFahrzeug.at(17)->setText(Anzeigeformat::datum(f.datum(QStringLiteral("TUEV"))));
    m_txtFahrzeug.at(19)->setText(Anzeigeformat::datum(f.datum(QStringLiteral("SICHTPRUEFUNG"))));
    m_txtFahrzeug.at(18)->setText(Anzeigeformat::datum(f.datum(QStringLiteral("Aupruefung"))));
    ui->txtFahrzeugMaengel->setPlainText(f.text(QStringLiteral("TuevMaengel")));
    for (int i = 0; i < F::Intervalle.size(); ++i)
        m_spnIntervall.at(i)->setValue(f.istNull(F::Intervalle.at(i)) ? kStandardintervall : f.zahl(F::Intervalle.at(i)));
}

void frmFuhrpark::wartungAnzeigen()
{
    // Without a current position, boxes 14 to 16 and the memo stay as felderLeeren left them.
    if (!hatWartung())
        return;
    const Recordset& w = *m_wartungen;
    ui->txtMemo->setPlainText(w.text(QStringLiteral("Memo")));
    m_txtFahrzeug.at(14)->setText(w.text(QStringLiteral("WNum")));
    m_txtFahrzeug.at(15)->setText(w.text(QStringLiteral("Kilometerstand")));
    m_txtFahrzeug.at(16)->setText(Anzeigeformat::datum(w.datum(QStringLiteral("WDatum"))));
    eintragZeigen(ui->cmbWartungsbezeichnung, FindeWartungsText(static_cast<qint16>(w.zahl(QStringLiteral("WartungsID")))));
}

void frmFuhrpark::WartungsReportAnzeigen()
{
    ui->lvView->clear();
    if (!m_db || !hatFahrzeug())
        return;
    try {
        Recordset zeilen = Recordset::sql(*m_db, kWartungsreportSql, {aktuellesKennzeichen()});
        if (zeilen.istLeer())
            return;
        QList<QTreeWidgetItem*> eintraege;
        // The first column counts rows 1, 2, 3 in WNum order; WNum itself is not shown.
        int position = 1;
        for (zeilen.zumAnfang(); !zeilen.istEof(); zeilen.geheZuNaechstem())
            eintraege << new QTreeWidgetItem(QStringList{QString::number(position++), zeilen.text(QStringLiteral("Wartung")),
                                                         Anzeigeformat::datum(zeilen.datum(QStringLiteral("WDatum"))),
                                                         zeilen.text(QStringLiteral("Kilometerstand"))});
        // Items are gathered first and added in one call, after which the tree widget owns them.
        ui->lvView->addTopLevelItems(eintraege);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anzeigen des Wartungsreports"),
                             QStringLiteral("WartungsReportAnzeigen;Formular=Leistungen"));
    }
}

void frmFuhrpark::FahrzeugeAnzeigen()
{
    ui->lvTable->clear();
    ui->lblFahrzeugeUeberschrift->setText(QStringLiteral("Fahrzeuge im Fuhrpark:"));
    if (!m_db)
        return;
    try {
        const QList<Fahrzeugstand> fahrzeuge = Fahrzeuguebersicht(*m_db, QDate::currentDate());
        QList<QTreeWidgetItem*> eintraege;
        eintraege.reserve(fahrzeuge.size());
        int position = 1;
        for (const Fahrzeugstand& f : fahrzeuge) {
            auto* eintrag = new QTreeWidgetItem(QStringList{QString::number(position++), f.kennzeichen, f.hersteller, f.typ,
                                                            f.motorart, f.tuev.text, f.sichtpruefung.text, f.au.text, f.status});
            // Columns 5 to 7 hold the TÜV, visual-check and AU deadline texts; each also gets the
            // symbol of its Fristmarke, computed against today's date.
            const QList<QPair<int, Fristmarke>> marken{{5, f.tuev.marke}, {6, f.sichtpruefung.marke}, {7, f.au.marke}};
            for (const auto& [spalte, marke] : marken)
                eintrag->setIcon(spalte, FristmarkeSymbol(marke));
            eintraege << eintrag;
        }
        ui->lvTable->addTopLevelItems(eintraege);
    } catch (const DatenFehler&) {
        // The list shows what could be read.
    }
}

// Modes, tabs and buttons ---------------------------------------------------

int frmFuhrpark::reiter() const
{
    return ui->SSTab1->currentIndex();
}

// Vehicles are chosen on tab 0 and positions on tab 3; tabs 1, 2 and 4 are
// only edited; the overview offers nothing.
void frmFuhrpark::knoepfeBlaettern()
{
    const int r = reiter();
    const bool zeilen = r == Grunddaten || r == Wartung;
    for (QAbstractButton* knopf : std::as_const(m_cmdNav))
        knopf->setEnabled(zeilen);
    ui->cmddelete->setEnabled(zeilen);
    ui->cmdnew->setEnabled(zeilen);
    ui->cmdbearbeiten->setEnabled(r != Uebersicht);
    ui->cmdSuchen->setEnabled(r == Grunddaten);
}

void frmFuhrpark::reiterGewechselt()
{
    // Reiterakte switches the inputs for the new tab before anything is shown.
    m_reiterakte->eingabenSchalten();
    // Outside browsing mode the buttons are left as they are.
    if (modus() == Modus::Blaettern)
        knoepfeBlaettern();
    // The position set is reopened on each visit to tab 3, so it follows whichever vehicle is
    // current.
    if (reiter() == Wartung)
        wartungenOeffnen();
    if (reiter() == Uebersicht)
        FahrzeugeAnzeigen();
    datensatzAnzeigen();
}

void frmFuhrpark::navigieren(qint16 richtung)
{
    // Tab 3 moves through the positions and tab 0 through the vehicles; every other tab stops at
    // the guard below.
    Recordset* daten = reiter() == Wartung ? m_wartungen.get() : m_fahrzeuge.get();
    if (!daten || (reiter() != Grunddaten && reiter() != Wartung))
        return;
    DatensatzNavigierenUndAnzeigen(m_cmdNav, richtung, *daten, [this] { datensatzAnzeigen(); });
}

QList<QWidget*> frmFuhrpark::angezeigtePflichtfelder() const
{
    switch (reiter()) {
    case Grunddaten: return {m_txtFahrzeug.at(0), m_txtFahrzeug.at(1), m_txtFahrzeug.at(2)};
    case Wartung: return {m_txtFahrzeug.at(15), m_txtFahrzeug.at(16)};
    default: return {};
    }
}

// Input checks --------------------------------------------------------------

// True when the box is empty or holds what it takes; otherwise it is emptied,
// the reason shown and the focus put back.
bool frmFuhrpark::feldPruefen(int i)
{
    QLineEdit* feld = m_txtFahrzeug.at(i);
    const QString text = feld->text().trimmed();
    if (text.isEmpty())
        return true;
    QString meldung;
    // Ladevolumen takes an amount. Text that does not parse becomes Menge::ganz(-1) and so fails
    // the >= Menge() test, as a negative amount does. The other number boxes take a whole number
    // from 0 to GroessteZahl, so "12a" or "-5" fails.
    if (F::Zahlen.contains(i)) {
        const bool gueltig = i == F::Ladevolumen ? Menge::ausText(text).value_or(Menge::ganz(-1)) >= Menge()
                                               : Zahleneingabe::ganzzahl(text, 0, F::GroessteZahl).has_value();
        if (!gueltig)
            meldung = QStringLiteral("Bitte geben Sie nur Ziffern ein!");
    } else if (F::Daten.contains(i) && !DatumAusEingabe(text)) {
        meldung = QStringLiteral("Bitte benutzen Sie ein gültiges Datumsformat!");
    }
    if (meldung.isEmpty())
        return true;
    // The bad text is removed before the message, so a box never keeps an invalid value after a
    // failed check.
    feld->clear();
    Meldung::zeigen(meldung, Meldung::Symbol::Warnung);
    feld->setFocus();
    return false;
}

// The same checks again before a save: pasted text or an accelerator may have
// skipped the focus-out.
bool frmFuhrpark::eingabenPruefen(const QList<int>& felder)
{
    // std::all_of stops at the first failing box, so only that box is cleared and gets the focus.
    return std::all_of(felder.begin(), felder.end(), [this](int i) { return feldPruefen(i); });
}

void frmFuhrpark::bereitschaftGeklickt()
{
    // While browsing, a click stores nothing and fills no date.
    if (modus() == Modus::Blaettern)
        return;
    // Tells the saves to write FahrzeugBereitJN and DatumSperre; without this flag those columns
    // are not written.
    m_bereitschaftGeklickt = true;
    // Checking writes today's date into the lock-date box, and unchecking empties it.
    m_txtFahrzeug.at(3)->setText(m_chkFzOption.at(9)->isChecked() ? Anzeigeformat::datum(QDate::currentDate()) : QString());
}

bool frmFuhrpark::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (auto* feld = qobject_cast<QWidget*>(objekt)) {
        // The status line shows the widget's tooltip while it has the focus, and a blank once it
        // is left.
        if (ereignis->type() == QEvent::FocusIn) {
            StatuszeileSetzen(feld->toolTip());
        } else if (FeldVerlassen(ereignis)) {
            StatuszeileSetzen(QStringLiteral(" "));
            // Text areas are not QLineEdit, so the cast gives null, indexOf gives -1 and no check
            // runs. Read-only boxes are skipped as well.
            const int i = static_cast<int>(m_txtFahrzeug.indexOf(qobject_cast<QLineEdit*>(feld)));
            if (i >= 0 && !m_txtFahrzeug.at(i)->isReadOnly())
                feldPruefen(i);
        }
    }
    // The event is always passed on, so the widgets keep their own focus handling.
    return QWidget::eventFilter(objekt, ereignis);
}

// Registration document and search ------------------------------------------

void frmFuhrpark::fahrzeugscheinOeffnen()
{
    if (!hatFahrzeug()) {
        Meldung::zeigen(QStringLiteral("Sie müssen erst Fahrzeuge in den Fuhrpark aufnehmen!"), Meldung::Symbol::Information);
        return;
    }
    frmKfzschein::Aufruf(aktuellesKennzeichen());
}

void frmFuhrpark::sucheOeffnen()
{
    Kindfenster<frmFahrzeugsuche>()->Aufruf(this);
}

frmFuhrpark::Suchergebnis frmFuhrpark::sucheDatensatz(Suchfeld feld, const QString& text, bool weiter)
{
    // A search is refused outside browsing, so a row being entered or edited is never replaced by
    // a found one.
    if (modus() != Modus::Blaettern || !m_fahrzeuge)
        return Suchergebnis::Gesperrt;
    const QString spalte = feld == Suchfeld::Kennzeichen ? QStringLiteral("KfzKennzeichen") : QStringLiteral("FahrzeugID");
    // Both the search text and each field go through Textordnung::falten before the containment
    // test.
    const QString gesucht = Textordnung::falten(text);
    const int vorher = m_fahrzeuge->absolutePosition();
    int treffer = -1;
    // Starts at 0, or one past the current row when continuing. For example, with the cursor on
    // row 3 of 5, only row 4 is tested. On a hit the loop stops with the set left on that row.
    for (int i = weiter ? vorher + 1 : 0; i < m_fahrzeuge->anzahl() && treffer < 0; ++i) {
        m_fahrzeuge->setzeAbsolutePosition(i);
        if (Textordnung::falten(m_fahrzeuge->text(spalte)).contains(gesucht))
            treffer = i;
    }
    // Without a hit the cursor is put back; a negative vorher means there was no row to return to.
    if (treffer < 0 && vorher >= 0)
        m_fahrzeuge->setzeAbsolutePosition(vorher);
    if (treffer < 0)
        Meldung::zeigen(weiter ? QStringLiteral("Leider keine weiteren Treffer!") : QStringLiteral("Leider kein Treffer!"),
                        Meldung::Symbol::Information);
    else if (reiter() == Wartung)
        wartungenOeffnen();
    datensatzAnzeigen();
    return treffer < 0 ? Suchergebnis::KeinTreffer : Suchergebnis::Treffer;
}
