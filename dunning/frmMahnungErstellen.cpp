/*
 * Lets the user pick an invoice and a dunning level, then create, delete, preview or print that
 * invoice's reminder through Mahnwesen. Loading happens on the first show after each unload: it
 * marks the reminder process as active, fills the function and invoice lists and resets the level
 * to the first one. Closing or destroying the widget unloads. Radio buttons write the chosen level
 * into m_stufe, and the run button calls ausfuehren, which reads the invoice from the combo box
 * and dispatches on the chosen function's text. Data errors are logged with this form's context
 * and shown; each expected outcome gets its own message.
 */
#include "frmMahnungErstellen.h"
#include "ui_frmMahnungErstellen.h"

#include "Berichtsaufruf.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Mahnwesen.h"
#include "Meldung.h"
#include "RechnungAnzeigen.h"
#include "Stammdatenfenster.h"
#include "Steuerelemente.h"
#include "Uhr.h"

#include <QLabel>
#include <QRadioButton>

namespace {

// Appended to every log context so that entries name the form that raised them.
const QString kFormular = QStringLiteral(";Formular=MahnungErstellen");
const QString kVorgang = QStringLiteral("Mahnung");
const QString kBitteWaehlen = QStringLiteral("Bitte wählen ...");
const QString kErzeugen = QStringLiteral("Erzeugen");
const QString kLoeschen = QStringLiteral("Löschen");
const QString kDrucken = QStringLiteral("Drucken");
const QString kVorschau = QStringLiteral("Vorschau");
const QString kKeineMahnung = QStringLiteral("Keine Mahnung zu dieser Rechnung mit der ausgewählten Mahnstufe gefunden.");
// Index in m_lblKunde of the one customer label that rechnungGewaehlt leaves untouched.
constexpr int kFesterSchraegstrich = 6;

// Defaults to an information symbol; errors and warnings pass their own.
void melden(const QString& text, Meldung::Symbol symbol = Meldung::Symbol::Information)
{
    Meldung::zeigen(text, symbol);
}

} // namespace

frmMahnungErstellen::frmMahnungErstellen(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmMahnungErstellen>())
{
    ui->setupUi(this);
    m_lblKunde = Steuerelementfeld<QLabel>(this, QStringLiteral("lblKunde"));
    LangeAuswahlliste(ui->cmbRechnungsNr);
    HintergrundSetzen(ui->cmbFunktionen, QColor(224, 224, 224));
    const QList<QRadioButton*> optionen = Steuerelementfeld<QRadioButton>(this, QStringLiteral("optMahnstufe"));
    // Each radio button from the first to the last level sets m_stufe when clicked; stufe is
    // captured by value, so each lambda keeps its own level.
    for (quint8 stufe = Mahnwesen::ErsteStufe; stufe <= Mahnwesen::LetzteStufe; ++stufe)
        connect(optionen.at(stufe), &QRadioButton::clicked, this, [this, stufe] { m_stufe = stufe; });
    connect(ui->cmbRechnungsNr, &QComboBox::activated, this, &frmMahnungErstellen::rechnungGewaehlt);
    connect(ui->cmbFunktionen, &QComboBox::currentIndexChanged, this, [this] {
        // Enabled only for a real function; ausfuehren also returns early on the placeholder.
        ui->cmdMahnungErzeugen->setEnabled(ui->cmbFunktionen->currentText() != kBitteWaehlen);
    });
    connect(ui->cmdMahnungErzeugen, &QPushButton::clicked, this, &frmMahnungErstellen::ausfuehren);
}

frmMahnungErstellen::~frmMahnungErstellen()
{
    entladen();
}

void frmMahnungErstellen::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    // Loads once per load cycle: showing the widget again without closing it keeps its invoice
    // list and chosen level.
    if (!m_geladen)
        laden();
}

void frmMahnungErstellen::closeEvent(QCloseEvent* ereignis)
{
    // Closing clears the active process, so the next show loads again.
    entladen();
    QWidget::closeEvent(ereignis);
}

void frmMahnungErstellen::laden()
{
    m_geladen = true;
    // Stays set until entladen clears it.
    Laufzeit::AktiverVorgang = kVorgang;
    FormularZentrieren(this);
    ui->cmbFunktionen->clear();
    ui->cmbFunktionen->addItems({kBitteWaehlen, kErzeugen, kLoeschen, kDrucken, kVorschau});
    ui->cmbFunktionen->setCurrentIndex(0);
    // Every load starts on the first level, keeping m_stufe and the checked radio button in step.
    m_stufe = Mahnwesen::ErsteStufe;
    ui->optMahnstufe_1->setChecked(true);
    rechnungenFuellen();
}

void frmMahnungErstellen::entladen()
{
    // Guarded so that closing and then destroying the widget clears the active process only once,
    // and never clears a process this widget did not set.
    if (!m_geladen)
        return;
    m_geladen = false;
    Laufzeit::AktiverVorgang.clear();
}

void frmMahnungErstellen::rechnungenFuellen()
{
    // Held for the whole fill and released on return.
    const Sanduhr sanduhr;
    ui->cmbRechnungsNr->clear();
    QStringList eintraege;
    try {
        Datenbank db;
        const QList<Rechnungsschluessel> rechnungen = Mahnwesen::MahnbareRechnungen(db);
        eintraege.reserve(rechnungen.size());
        for (const Rechnungsschluessel& rechnung : rechnungen)
            eintraege.append(rechnung.text());
    } catch (const DatenFehler& fehler) {
        // A read error is logged, not shown; the list is then filled with whatever was gathered
        // before the error.
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Einlesen der Rechnungen."),
                             QStringLiteral("Form_Load") + kFormular);
    }
    ui->cmbRechnungsNr->addItems(eintraege);
    // No invoice stays selected, so the customer labels fill only when the user picks one.
    ui->cmbRechnungsNr->setCurrentIndex(-1);
}

void frmMahnungErstellen::rechnungGewaehlt()
{
    // A customer that cannot be read leaves the labels empty, never another invoice's customer.
    for (int i = 0; i < m_lblKunde.size(); ++i) {
        // Every label except the one at kFesterSchraegstrich is cleared; null entries in the label
        // list are skipped.
        if (i != kFesterSchraegstrich && m_lblKunde.at(i))
            m_lblKunde.at(i)->clear();
    }
    // Fills the labels for the invoice text now shown in the combo box.
    RechnungAnzeigen(ui->cmbRechnungsNr->currentText(), this);
}

std::optional<Rechnungsschluessel> frmMahnungErstellen::gewaehlteRechnung()
{
    // A missing invoice shows the required-field message and ends the action.
    if (PflichtfelderPruefen({ui->cmbRechnungsNr}))
        return std::nullopt;
    return Rechnungsschluessel::lesen(ui->cmbRechnungsNr->currentText());
}

void frmMahnungErstellen::ausfuehren()
{
    const QString funktion = ui->cmbFunktionen->currentText();
    if (funktion == kBitteWaehlen)
        return;
    const std::optional<Rechnungsschluessel> rechnung = gewaehlteRechnung();
    if (!rechnung)
        return;
    // Vorschau reaches the last branch, which passes drucken as false.
    if (funktion == kErzeugen)
        erzeugen(*rechnung);
    else if (funktion == kLoeschen)
        loeschen(*rechnung);
    else
        berichtStarten(*rechnung, funktion == kDrucken);
}

void frmMahnungErstellen::fehlerMelden(const DatenFehler& fehler, const QString& beschreibung)
{
    // Logs under the run button's context, then shows the error to the user.
    FehlerProtokollieren(fehler, beschreibung, QStringLiteral("cmdMahnungErzeugen_Click") + kFormular);
    FehlerMelden(fehler);
}

void frmMahnungErstellen::erzeugen(const Rechnungsschluessel& rechnung)
{
    // Value-initialized, but read only after a call that did not throw.
    Mahnwesen::Erzeugung ergebnis{};
    try {
        // The reminder is dated today and carries the current user.
        ergebnis = Mahnwesen::MahnungErzeugen(rechnung, m_stufe, Uhr::jetzt().date(), Laufzeit::AktuellerAnwender);
    } catch (const DatenFehler& f) {
        fehlerMelden(f, QStringLiteral("Fehler beim Erzeugen der Mahnung."));
        return;
    }
    switch (ergebnis) {
    case Mahnwesen::Erzeugung::Erzeugt:
        melden(QStringLiteral("Mahnung wurde erzeugt."));
        break;
    case Mahnwesen::Erzeugung::StufeFehlt:
        melden(QStringLiteral("Zu dieser Mahnstufe wurde keine Daten erfasst!\r\nBitte pflegen Sie Ihre Stammdaten!"),
               Meldung::Symbol::Fehler);
        break;
    case Mahnwesen::Erzeugung::NichtMahnbar:
        melden(QStringLiteral("Die Rechnung wurde inzwischen gebucht oder storniert und kann nicht mehr angemahnt werden."),
               Meldung::Symbol::Warnung);
        break;
    case Mahnwesen::Erzeugung::Doppelt:
        melden(QStringLiteral("Diese Rechnung wurde bereits mit der ausgewählten Mahnstufe angemahnt.\r\n"
                              "Wählen Sie bitte eine andere Mahnstufe."));
        break;
    }
}

void frmMahnungErstellen::loeschen(const Rechnungsschluessel& rechnung)
{
    Mahnwesen::Loeschung ergebnis{};
    try {
        // Deletes only the reminder at the chosen level; the result tells why nothing was deleted.
        ergebnis = Mahnwesen::MahnungLoeschen(rechnung, m_stufe);
    } catch (const DatenFehler& f) {
        fehlerMelden(f, QStringLiteral("Fehler beim Löschen der Mahnung."));
        return;
    }
    switch (ergebnis) {
    case Mahnwesen::Loeschung::Geloescht:
        melden(QStringLiteral("Mahnung wurde gelöscht."));
        break;
    case Mahnwesen::Loeschung::KeineMahnung:
        melden(kKeineMahnung);
        break;
    case Mahnwesen::Loeschung::Gedruckt:
        melden(QStringLiteral("Diese Mahnung wurde bereits gedruckt und kann daher nicht aus dem System entfernt werden!"));
        break;
    }
}

void frmMahnungErstellen::berichtStarten(const Rechnungsschluessel& rechnung, bool drucken)
{
    // Read first: with no stored reminder there is no Mandant, so neither preview nor print
    // starts.
    std::optional<qint32> mandant;
    try {
        Datenbank db;
        mandant = Mahnwesen::MahnungMandant(db, rechnung, m_stufe);
    } catch (const DatenFehler& f) {
        fehlerMelden(f, QStringLiteral("Fehler beim Lesen der Mahnung."));
        return;
    }
    if (!mandant) {
        melden(kKeineMahnung);
        return;
    }
    Berichtsauftrag auftrag;
    auftrag.bericht = QStringLiteral("rptMahnung");
    auftrag.drucken = drucken;
    auftrag.kopien = 1;
    auftrag.rechnungsNr = rechnung.nummer;
    auftrag.jahr = rechnung.jahr;
    // The letter carries the letterhead and bank line of the invoice's Mandant.
    auftrag.mandant = *mandant;
    auftrag.mahnstufeID = m_stufe;
    const Berichtsergebnis ergebnis = BerichtVorschauDrucken(auftrag);
    // Only a print reported as Gedruckt marks the reminder; a preview or a print that did not
    // complete leaves it deletable.
    if (!drucken || ergebnis != Berichtsergebnis::Gedruckt)
        return;
    // A reminder that went to the printer may have been sent: it can no longer be deleted.
    try {
        // A failure here is reported, and the reminder stays unmarked.
        Mahnwesen::MahnungGedrucktSetzen(rechnung, m_stufe);
    } catch (const DatenFehler& f) {
        fehlerMelden(f, QStringLiteral("Fehler beim Vermerken der gedruckten Mahnung."));
    }
}
