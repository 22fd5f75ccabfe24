/*
 * Runs the service selection dialog. FuelleListe reads one main service and its sub services into
 * m_tabelle and mirrors them as checkable list rows in the same order, so a row index is also a
 * table index. Ticks, the Einzel checkbox and the current row drive BerechneGesamtpreis and
 * lblCaptionAktualisieren, which rewrite the total and detail labels. On OK the table, or a single
 * entry built from the main service, goes to the Anleger callback, and done then clears the table
 * and labels however the dialog closes.
 */
#include "frmAuswahl.h"
#include "ui_frmAuswahl.h"

#include "Anzeigeformat.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Rechnungssummen.h"
#include "Recordset.h"
#include "Steuerelemente.h"
#include "frmEdit.h"

#include <QListWidget>
#include <QMenu>

#include <algorithm>

namespace {

const QString kZeilenende = QStringLiteral("\r\n");
const QString kGesamtMulti = QStringLiteral("Gesamt aller Teilleistungen:");
const QString kGesamtEinzel = QStringLiteral("Gesamt der Hauptleistung:");
const QString kMulti = QStringLiteral("multi");
const QString kEinzel = QStringLiteral("einzel");

// The query and its parameter for a main service named by description (1) or number (2).
std::pair<QString, Parameter> abfrage(int zahl, const QString& art, const QString& schluessel)
{
    // Any zahl other than 1 picks the number variant. Example: art "Hauptleistungen" with zahl 1
    // gives qryprmHauptleistungenStr with prmHauptleistung bound to schluessel.
    if (zahl == 1)
        return {QStringLiteral("qryprm") + art + QStringLiteral("Str"), {{QStringLiteral("prmHauptleistung"), schluessel}}};
    return {QStringLiteral("qryprm") + art + QStringLiteral("Int"), {{QStringLiteral("prmVorgangsNr"), schluessel}}};
}

QString betragText(Betrag betrag)
{
    return Anzeigeformat::betrag(betrag) + QStringLiteral(" €");
}

} // namespace

frmAuswahl::frmAuswahl(Anleger anleger, QWidget* eltern)
    : QDialog(eltern)
    , ui(std::make_unique<Ui::frmAuswahl>())
    , m_anleger(std::move(anleger))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    const QColor tipp = palette().color(QPalette::ToolTipBase);
    for (QLabel* label : {ui->lblGesamt, ui->lblAktuell})
        HintergrundSetzen(label, tipp);
    connect(ui->ChkEinzel, &QCheckBox::toggled, this, &frmAuswahl::einzelGeklickt);
    connect(ui->lstAuswahl, &QListWidget::itemChanged, this, &frmAuswahl::zeileGeaendert);
    connect(ui->lstAuswahl, &QListWidget::currentRowChanged, this,
            [this] { lblCaptionAktualisieren(QStringLiteral("lbl2")); });
    connect(ui->lstAuswahl, &QWidget::customContextMenuRequested, this, &frmAuswahl::kontextmenu);
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmAuswahl::okClick);
    connect(ui->cmdEnde, &QPushButton::clicked, this, &frmAuswahl::reject);
    m_captionWort = kGesamtMulti;
    // The explicit call below sets up the list, label text and total even when setChecked(true)
    // changes nothing and so emits no toggled signal.
    ui->ChkEinzel->setChecked(true);
    einzelGeklickt();
    FormularZentrieren(this);
}

frmAuswahl::~frmAuswahl() = default;

QListWidget* frmAuswahl::lstAuswahl()
{
    return ui->lstAuswahl;
}

void frmAuswahl::hauptleistungLesen(int zahl, const QString& schluessel)
{
    Datenbank db;
    const auto [name, parameter] = abfrage(zahl, QStringLiteral("Hauptleistungen"), schluessel);
    const Recordset haupt = Recordset::abfrage(db, name, parameter);
    // When nothing is found, the earlier m_h values stay as they were; callers go by m_hGefunden.
    m_hGefunden = !haupt.istLeer();
    if (!m_hGefunden)
        return;
    m_hLeistung = haupt.text(QStringLiteral("Hauptleistung"));
    m_hPreis = haupt.betrag(QStringLiteral("HauptleistungsPreis"));
    m_hRabatt = haupt.prozent(QStringLiteral("HauptleistungsRabatt"));
    m_hMenge = haupt.menge(QStringLiteral("Menge"));
}

bool frmAuswahl::FuelleListe(int zahl, Menge& hlMenge, const QString& hauptleistung, const QString& vorgangsNr)
{
    const QString schluessel = zahl == 1 ? hauptleistung : vorgangsNr;
    ui->lstAuswahl->clear();
    // Cleared before reading, so a failed or empty read leaves no entries from an earlier main
    // service.
    m_tabelle.clear();
    m_teilleistungen = 0;
    try {
        hauptleistungLesen(zahl, schluessel);
        Datenbank db;
        const auto [name, parameter] = abfrage(zahl, QStringLiteral("TeilleistungFinden"), schluessel);
        Recordset teile = Recordset::abfrage(db, name, parameter);
        m_teilleistungen = teile.anzahl();
        for (; !teile.istEof(); teile.geheZuNaechstem()) {
            Auswahleintrag eintrag{teile.betrag(QStringLiteral("TeilleistungsPreis")),
                                   teile.text(QStringLiteral("Teilleistung")), true, teile.menge(QStringLiteral("Menge")),
                                   teile.prozent(QStringLiteral("TeilleistungsRabatt")), {}};
            eintrag.nettoBerechnen();
            m_tabelle.append(eintrag);
        }
    } catch (const DatenFehler& fehler) {
        // A data error is logged, leaves hlMenge unchanged and returns false, just like a main
        // service without sub services.
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Leistungen"),
                             QStringLiteral("FuelleListe;Formular=Auswahl"));
        m_tabelle.clear();
        m_teilleistungen = 0;
        return false;
    }
    if (m_hGefunden)
        hlMenge = m_hMenge;
    // Nothing is listed here: a found main service is offered alone to the entry editor, and
    // otherwise the call only reports false.
    if (m_teilleistungen == 0) {
        if (m_hGefunden)
            hauptleistungAllein();
        return false;
    }
    {
        // Blocks itemChanged while rows are added and ticked, so zeileGeaendert does not run for
        // each new row.
        const QSignalBlocker sperre(ui->lstAuswahl);
        for (const Auswahleintrag& eintrag : std::as_const(m_tabelle)) {
            auto* zeile = new QListWidgetItem(eintrag.text, ui->lstAuswahl);
            zeile->setFlags(zeile->flags() | Qt::ItemIsUserCheckable);
            zeile->setCheckState(Qt::Checked);
        }
    }
    // The total follows the current checkbox state, which may show the main service rather than
    // the ticked rows.
    BerechneGesamtpreis(einzelpositionen() ? kMulti : kEinzel);
    ui->lstAuswahl->setCurrentRow(0);
    lblCaptionAktualisieren(QStringLiteral("lbl2"));
    return true;
}

// A main service without sub services: its one entry goes to the entry editor,
// which adds it to the invoice.
void frmAuswahl::hauptleistungAllein()
{
    // m_tabelle holds just this entry while the editor, which is given this dialog, runs, and is
    // emptied afterwards, so FuelleListe returning false leaves an empty table.
    Auswahleintrag eintrag{m_hPreis,
                           m_hLeistung.isEmpty() ? QStringLiteral("Keine Bezeichnung gefunden!") : m_hLeistung,
                           true, m_hMenge, m_hRabatt, {}};
    eintrag.nettoBerechnen();
    m_tabelle = {eintrag};
    frmEdit editor(*this, parentWidget());
    editor.Aufruf(QStringLiteral("KeineTLeistungen"));
    m_tabelle.clear();
}

bool frmAuswahl::einzelpositionen() const
{
    return ui->ChkEinzel->isChecked();
}

void frmAuswahl::einzelGeklickt()
{
    const bool multi = einzelpositionen();
    // Checked means sub services as single positions, the multi mode. Unchecked disables the list,
    // gives it the window colour, and takes the total and details from the main service.
    ui->lstAuswahl->setEnabled(multi);
    HintergrundSetzen(ui->lstAuswahl, multi ? QColor(Qt::white) : palette().color(QPalette::Window));
    m_captionWort = multi ? kGesamtMulti : kGesamtEinzel;
    if (multi)
        ui->lblEinzelPos->setText(QStringLiteral("Die ausgewählten Teilleistungen") + kZeilenende
                                  + QStringLiteral("werden als Einzelpositionen ein-") + kZeilenende
                                  + QStringLiteral("gefügt!"));
    else
        ui->lblEinzelPos->setText(QStringLiteral("Es erscheint auf der Rechnung") + kZeilenende
                                  + QStringLiteral("einzeln nur die Hauptleistung ") + kZeilenende + QLatin1Char('\'')
                                  + m_hLeistung + QLatin1Char('\'') + kZeilenende + QStringLiteral("und der Preis!"));
    lblCaptionAktualisieren(QStringLiteral("lbl2"));
    BerechneGesamtpreis(multi ? kMulti : kEinzel);
}

// A tick set or taken away by the user follows into the entry.
void frmAuswahl::zeileGeaendert(QListWidgetItem* zeile)
{
    const int index = ui->lstAuswahl->row(zeile);
    // Skips rows without a table entry; rows and entries share indexes because FuelleListe builds
    // both in the same order.
    if (index < 0 || index >= m_tabelle.size())
        return;
    const bool angehakt = zeile->checkState() == Qt::Checked;
    // itemChanged fires for any change to the row's data, so the total is recomputed only when the
    // tick really differs from the entry.
    if (m_tabelle.at(index).ausgewaehlt != angehakt) {
        m_tabelle[index].ausgewaehlt = angehakt;
        BerechneGesamtpreis(kMulti);
    }
    lblCaptionAktualisieren(QStringLiteral("lbl2"));
}

// Each position counts as the invoice counts it (quantity × price less
// discount, rounded once), so the total equals the invoice's own figures.
void frmAuswahl::BerechneGesamtpreis(const QString& modus)
{
    m_gesamt = Betrag();
    // Any other modus leaves the total at zero. Each ticked entry's net value is refreshed before
    // summing, so it matches the figures the entry holds now.
    if (modus == kMulti) {
        for (Auswahleintrag& eintrag : m_tabelle) {
            if (!eintrag.ausgewaehlt)
                continue;
            eintrag.nettoBerechnen();
            m_gesamt += Positionswert(eintrag.menge, eintrag.preis, eintrag.rabatt);
        }
    } else if (modus == kEinzel) {
        m_gesamt = Positionswert(m_hMenge, m_hPreis, m_hRabatt);
    }
    gesamtZeigen();
}

void frmAuswahl::gesamtZeigen()
{
    // The amount sits on a second line behind sixteen spaces, formatted by Anzeigeformat with a
    // euro sign.
    ui->lblGesamt->setText(m_captionWort + kZeilenende + QString(16, QLatin1Char(' ')) + betragText(m_gesamt));
}

void frmAuswahl::lblCaptionAktualisieren(const QString& label)
{
    // Only the name lbl2 is handled; any other name changes nothing.
    if (label != QLatin1String("lbl2"))
        return;
    QString name;
    Menge menge;
    Betrag preis;
    Prozent rabatt;
    if (einzelpositionen()) {
        const int zeile = ui->lstAuswahl->currentRow();
        // Without a valid current row in multi mode, the label keeps its previous text.
        if (zeile < 0 || zeile >= m_tabelle.size())
            return;
        const Auswahleintrag& eintrag = m_tabelle.at(zeile);
        // Descriptions are cut to 15 characters for a sub service and 14 for the main service,
        // ahead of the " ..." suffix.
        name = eintrag.text.left(15);
        menge = eintrag.menge;
        preis = eintrag.preis;
        rabatt = eintrag.rabatt;
    } else {
        name = m_hLeistung.left(14);
        menge = m_hMenge;
        preis = m_hPreis;
        rabatt = m_hRabatt;
    }
    ui->lblAktuell->setText(QStringLiteral("Aktuell: ") + kZeilenende + QStringLiteral("Menge:  ")
                            + Anzeigeformat::menge(menge) + kZeilenende + QStringLiteral("Einzelpreis: ")
                            + betragText(preis) + kZeilenende + QStringLiteral("Bezeichnung: ") + name
                            + QStringLiteral(" ...") + kZeilenende + QStringLiteral("Rabatt: ") + rabatt.textKurz()
                            + QStringLiteral(" %"));
}

void frmAuswahl::kontextmenu(const QPoint& ort)
{
    QMenu menue(this);
    QAction* bearbeiten = menue.addAction(QStringLiteral("&bearbeiten..."));
    bearbeiten->setObjectName(QStringLiteral("mnuListbox"));
    connect(bearbeiten, &QAction::triggered, this, [this] {
        frmEdit editor(*this, this);
        editor.Aufruf(QStringLiteral("ListBox"));
    });
    // A list widget reports context menu positions in viewport coordinates, hence the mapping
    // through viewport(). exec blocks until the menu closes, so the action's handler runs while
    // the local menu still exists.
    menue.exec(ui->lstAuswahl->viewport()->mapToGlobal(ort));
}

bool frmAuswahl::RechnungAnlegenBatch(int positionen)
{
    // Returns false without an Anleger, and okClick then reports failure.
    return m_anleger && m_anleger(m_tabelle, positionen);
}

void frmAuswahl::okClick()
{
    if (Meldung::zeigen(QStringLiteral("Wollen Sie den Vorgang durchführen ?"), Meldung::Symbol::Keins,
                        Meldung::Programmtitel, Meldung::Knoepfe::OkAbbrechen)
        != Meldung::Antwort::Ok)
        return;
    bool hinzugefuegt = false;
    if (einzelpositionen()) {
        // In multi mode the whole table goes over, ticked or not, with its full size as the count;
        // the ticked flags travel inside the entries.
        const bool etwasGewaehlt =
            std::any_of(m_tabelle.cbegin(), m_tabelle.cend(), [](const Auswahleintrag& e) { return e.ausgewaehlt; });
        if (!etwasGewaehlt) {
            Meldung::zeigen(QStringLiteral("Sie haben nichts ausgewählt!"), Meldung::Symbol::Keins,
                            QStringLiteral("Torvanis 2004"));
            return;
        }
        hinzugefuegt = RechnungAnlegenBatch(static_cast<int>(m_tabelle.size()));
    } else {
        // In single mode the table is replaced by one entry built from the main service, so the
        // Anleger sees only that entry.
        Auswahleintrag haupt{m_hPreis, m_hLeistung, true, m_hMenge, m_hRabatt, {}};
        haupt.nettoBerechnen();
        m_tabelle = {haupt};
        hinzugefuegt = RechnungAnlegenBatch(1);
    }
    if (hinzugefuegt)
        Meldung::zeigen(QStringLiteral("Die Positionen wurden der Rechnung zugefügt!"), Meldung::Symbol::Information);
    else
        Meldung::zeigen(QStringLiteral("Das Hinzufügen der Positionen ist leider gescheitert!"), Meldung::Symbol::Fehler);
    // The dialog closes on success and failure alike, and done clears the table only now, after
    // the Anleger has used it. Declining the question or ticking nothing keeps the dialog open.
    accept();
}

// Closing, by OK or Cancel, forgets the main service and erases the selection table.
void frmAuswahl::done(int ergebnis)
{
    // Reached through accept and reject alike, including the cancel button. Only the main
    // service's description is cleared; its price, quantity and discount stay until the next read.
    m_gesamt = Betrag();
    ui->lblGesamt->clear();
    ui->lblAktuell->clear();
    m_hLeistung.clear();
    m_tabelle.clear();
    m_teilleistungen = 0;
    QDialog::done(ergebnis);
}
