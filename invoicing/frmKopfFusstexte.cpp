/*
 * Shows one library of header or footer texts per tab, through a Recordset on m_db that stays open
 * while the form is open. Aufruf picks the mode. laden reopens the set for the current tab on a
 * tab change and after each store or delete. phaseSetzen switches the button texts and what is
 * enabled between rest, adding and editing. The add and edit buttons each toggle: the first click
 * enters the phase and the second stores through speichern. closeEvent drops the set and the
 * database, and the next laden opens them again.
 */
#include "frmKopfFusstexte.h"
#include "ui_frmKopfFusstexte.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Hauptfensterdienste.h"
#include "Kindfenster.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Recordset.h"
#include "Stammdatenfenster.h"
#include "Steuerelemente.h"
#include "Twips.h"
#include "Uhr.h"
#include "frmRechnung.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The mode names Aufruf accepts; any other value is treated as kBearbeiten.
const QString kBearbeiten = QStringLiteral("Bearbeiten");
const QString kKopftexte = QStringLiteral("Kopftexte");
const QString kFusstexte = QStringLiteral("Fusstexte");
const QString kHinzufuegen = QStringLiteral("&Hinzufügen");
const QString kSpeichern = QStringLiteral("&Speichern");
const QString kBearbeitenKnopf = QStringLiteral("&Bearbeiten");
const QString kFertigstellen = QStringLiteral("&Fertigstellen");
// Appended to the log context of each failure in this form.
const QString kFormular = QStringLiteral(";Formular=KopfFusstexte");

} // namespace

frmKopfFusstexte::frmKopfFusstexte(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmKopfFusstexte>())
{
    ui->setupUi(this);
    // The index of each cmdNav button is the direction passed to navigieren; laden and phaseSetzen
    // treat 0 and 1 as the buttons toward the start and 2 and 3 as those toward the end.
    m_cmdNav = Steuerelementfeld<QAbstractButton>(this, QStringLiteral("cmdNav"));
    for (qint16 richtung = 0; richtung < m_cmdNav.size(); ++richtung)
        connect(m_cmdNav.at(richtung), &QAbstractButton::clicked, this, [this, richtung] { navigieren(richtung); });
    connect(ui->cmdnew, &QPushButton::clicked, this, &frmKopfFusstexte::hinzufuegenGeklickt);
    connect(ui->cmdbearbeiten, &QPushButton::clicked, this, &frmKopfFusstexte::bearbeitenGeklickt);
    connect(ui->cmddelete, &QPushButton::clicked, this, &frmKopfFusstexte::entfernenGeklickt);
    connect(ui->cmdVerwenden, &QPushButton::clicked, this, &frmKopfFusstexte::verwenden);
    // A tab change loads the other library; Aufruf blocks this signal while it sets the tab and
    // then calls laden once itself.
    connect(ui->SSTab, &QTabWidget::currentChanged, this, [this] { laden(); });
}

frmKopfFusstexte::~frmKopfFusstexte() = default;

void frmKopfFusstexte::Aufruf(const QString& modus)
{
    m_modus = modus == kKopftexte || modus == kFusstexte ? modus : kBearbeiten;
    // Opened from the invoice editor, the library may be changed only by a
    // user whose menu offers it: the menu decides what a user may do.
    const Hauptfensterdienste* haupt = AktuelleHauptfensterdienste();
    // Bearbeiten mode, or no main-window services, offers all changes; otherwise the menu entry
    // decides.
    m_aendern = m_modus == kBearbeiten || haupt == nullptr || haupt->EintragFreigegeben(QStringLiteral("mnuKopfFussZeileBearbeiten"));
    phaseSetzen(Phase::Ruhe);
    {
        const QSignalBlocker sperre(ui->SSTab);
        ui->SSTab->setCurrentIndex(m_modus == kFusstexte ? 1 : 0);
    }
    // Kopftexte mode locks the footer tab and Fusstexte mode locks the header tab; Bearbeiten
    // leaves both open.
    ui->SSTab->setTabEnabled(0, m_modus != kFusstexte);
    ui->SSTab->setTabEnabled(1, m_modus != kKopftexte);
    ui->cmdVerwenden->setVisible(m_modus != kBearbeiten);
    laden();
    FensterZeigen(this);
}

bool frmKopfFusstexte::kopftexte() const
{
    return ui->SSTab->currentIndex() == 0;
}

QString frmKopfFusstexte::tabelle() const
{
    return kopftexte() ? QStringLiteral("Kopftexte") : QStringLiteral("Fusstexte");
}

QString frmKopfFusstexte::textspalte() const
{
    return kopftexte() ? QStringLiteral("Kopftext") : QStringLiteral("Fusstext");
}

QString frmKopfFusstexte::schluesselspalte() const
{
    return kopftexte() ? QStringLiteral("KopftextID") : QStringLiteral("FusstextID");
}

QPlainTextEdit* frmKopfFusstexte::textfeld() const
{
    return kopftexte() ? ui->txtKopftext : ui->txtFusstext;
}

bool frmKopfFusstexte::hatZeile() const
{
    // A set exists but has a negative position: this counts as no current row.
    return m_satz && m_satz->absolutePosition() >= 0;
}

// The library of the shown tab in the order it was entered; shows the first
// row, or the row with the key `zeigen`. A library that cannot be read shows as empty.
void frmKopfFusstexte::laden(qint64 zeigen)
{
    // The old set is dropped before the query; if the query throws, m_satz stays empty, the field
    // shows no text and navigation and delete are off.
    m_satz.reset();
    try {
        if (!m_db)
            m_db = std::make_unique<Datenbank>();
        m_satz = std::make_unique<Recordset>(Recordset::sql(
            *m_db, QStringLiteral("SELECT * FROM ") + tabelle() + QStringLiteral(" ORDER BY ") + schluesselspalte(), {},
            RecordsetArt::Dynaset, tabelle()));
    } catch (const DatenFehler&) {
        m_satz.reset();
    }
    const bool zeilen = m_satz && !m_satz->istLeer();
    if (zeilen) {
        // After a jump to `zeigen`, the buttons follow the new position: at row 0 of 5 the first
        // two are off, and at row 4 the last two are off.
        DatensatzNavigieren(m_cmdNav, Richtung::Erster, *m_satz);
        if (zeigen >= 0 && m_satz->findeErsten(schluesselspalte(), zeigen)) {
            const bool letzte = m_satz->absolutePosition() == m_satz->anzahl() - 1;
            m_cmdNav.at(0)->setEnabled(m_satz->absolutePosition() > 0);
            m_cmdNav.at(1)->setEnabled(m_satz->absolutePosition() > 0);
            m_cmdNav.at(2)->setEnabled(!letzte);
            m_cmdNav.at(3)->setEnabled(!letzte);
        }
    } else {
        for (QAbstractButton* knopf : m_cmdNav)
            knopf->setEnabled(false);
    }
    ui->cmddelete->setEnabled(m_aendern && zeilen);
    anzeigen();
}

void frmKopfFusstexte::anzeigen()
{
    // Clearing first leaves the field empty for an empty library or when there is no current row.
    textfeld()->clear();
    if (hatZeile())
        textfeld()->setPlainText(m_satz->text(textspalte()));
}

void frmKopfFusstexte::navigieren(qint16 richtung)
{
    if (!m_satz)
        return;
    DatensatzNavigierenUndAnzeigen(m_cmdNav, richtung, *m_satz, [this] { anzeigen(); });
}

void frmKopfFusstexte::phaseSetzen(Phase phase)
{
    m_phase = phase;
    // In Hinzufuegen cmdnew reads Speichern, in Bearbeiten cmdbearbeiten reads Fertigstellen, and
    // at rest both show their normal labels.
    ui->cmdnew->setText(phase == Phase::Hinzufuegen ? kSpeichern : kHinzufuegen);
    ui->cmdbearbeiten->setText(phase == Phase::Bearbeiten ? kFertigstellen : kBearbeitenKnopf);
    const bool ruhe = phase == Phase::Ruhe;
    // Navigation is possible only at rest with a current row, and at row 0 the first two buttons
    // stay off.
    for (QAbstractButton* knopf : m_cmdNav)
        knopf->setEnabled(ruhe && hatZeile());
    if (ruhe && hatZeile() && m_satz->absolutePosition() == 0) {
        m_cmdNav.at(0)->setEnabled(false);
        m_cmdNav.at(1)->setEnabled(false);
    }
    // Add and edit exclude each other: during one phase the other button is disabled, and all
    // three change buttons need m_aendern.
    ui->cmdbearbeiten->setEnabled(m_aendern && phase != Phase::Hinzufuegen);
    ui->cmdnew->setEnabled(m_aendern && phase != Phase::Bearbeiten);
    ui->cmddelete->setEnabled(m_aendern && ruhe && hatZeile());
    // The other tab is open only at rest, and outside Bearbeiten mode only while a set is loaded.
    const int anderer = kopftexte() ? 1 : 0;
    ui->SSTab->setTabEnabled(anderer, ruhe && (m_modus == kBearbeiten || m_satz));
}

void frmKopfFusstexte::hinzufuegenGeklickt()
{
    // The first click empties the field and enters the phase; the second stores the text as a new
    // row.
    if (m_phase != Phase::Hinzufuegen) {
        textfeld()->clear();
        textfeld()->setFocus();
        phaseSetzen(Phase::Hinzufuegen);
        return;
    }
    if (speichern(true))
        phaseSetzen(Phase::Ruhe);
}

void frmKopfFusstexte::bearbeitenGeklickt()
{
    if (m_phase != Phase::Bearbeiten) {
        phaseSetzen(Phase::Bearbeiten);
        textfeld()->setFocus();
        return;
    }
    // Without a current row, an edit is stored as a new row.
    if (speichern(!hatZeile()))
        phaseSetzen(Phase::Ruhe);
}

// Adds a row or changes the shown one through the set, which checks that the
// row is still as read. An empty text is not stored; a failed store is logged
// and shown, and the text and the phase stay for another try (after a change
// made elsewhere, that try writes over it knowingly).
bool frmKopfFusstexte::speichern(bool neu)
{
    // A true result stops the store: the phase returns to rest and the tab reloads, so the typed
    // text is lost.
    if (PflichtfelderPruefen({textfeld()})) {
        phaseSetzen(Phase::Ruhe);
        laden();
        return false;
    }
    // yyyy-MM-dd text for the date columns.
    const QString heute = Uhr::jetzt().date().toString(Qt::ISODate);
    try {
        if (!m_satz)
            throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz, tabelle());
        if (neu) {
            m_satz->hinzufuegen();
            // DatumAnlage is set only for a new row, so an edit keeps the original value.
            m_satz->setze(QStringLiteral("DatumAnlage"), heute);
        } else {
            m_satz->bearbeiten();
        }
        m_satz->setze(textspalte(), textfeld()->toPlainText());
        m_satz->setze(QStringLiteral("DatumAenderung"), heute);
        m_satz->setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
        m_satz->aktualisieren();
        // A new row joins the set at its end, with the key the insert gave it.
        if (neu)
            m_satz->geheZuLetztem();
        // Reloading by key selects the stored row again and sets the navigation buttons for its
        // position.
        laden(m_satz->feld(schluesselspalte()).toLongLong());
        return true;
    } catch (const DatenFehler& fehler) {
        // abbrechen drops the pending add or edit in the set while the typed text stays in the
        // field.
        if (m_satz)
            m_satz->abbrechen();
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Speichern des Textes"), QStringLiteral("Speichern") + kFormular);
        FehlerMelden(fehler);
        return false;
    }
}

void frmKopfFusstexte::entfernenGeklickt()
{
    if (!hatZeile()) {
        Meldung::zeigen(QStringLiteral("Kein Datensatz zum löschen vorhanden!"), Meldung::Symbol::Information);
        return;
    }
    if (Meldung::zeigen(QStringLiteral("Datensatz wirklich löschen?"), Meldung::Symbol::Frage, Meldung::Programmtitel,
                        Meldung::Knoepfe::JaNein, Meldung::Antwort::Nein)
        != Meldung::Antwort::Ja)
        return;
    try {
        // A successful delete goes on to laden, which shows the first remaining row.
        m_satz->loeschen();
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Löschen des Textes"), QStringLiteral("Entfernen") + kFormular);
        FehlerMelden(fehler);
        // After a change elsewhere the set holds the row as it is now; a row gone leaves the list.
        if (fehler.nummer() == Fehlernummer::DatensatzGeloescht)
            laden();
        else
            anzeigen();
        return;
    }
    laden();
    textfeld()->clear();
}

// Hands the shown text to the invoice editor when that was the last invoicing
// screen in use and is still open; closes in every case.
void frmKopfFusstexte::verwenden()
{
    frmRechnung* editor = OffenesKindfenster<frmRechnung>();
    // Three conditions must all hold: an open invoice editor, Rechnung as the active process and a
    // current row; otherwise nothing is handed over.
    if (editor && Laufzeit::AktiverVorgang == QStringLiteral("Rechnung") && hatZeile()) {
        if (kopftexte())
            editor->KopftextUebernehmen(textfeld()->toPlainText());
        else
            editor->FusstextUebernehmen(textfeld()->toPlainText());
    }
    close();
}

void frmKopfFusstexte::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    // The form is centred only on the first show after it opens; closeEvent resets the flag.
    if (m_zentriert)
        return;
    FormularZentrieren(this);
    m_zentriert = true;
}

void frmKopfFusstexte::closeEvent(QCloseEvent* ereignis)
{
    // The set goes before the database it reads from.
    m_satz.reset();
    m_db.reset();
    m_zentriert = false;
    QWidget::closeEvent(ereignis);
}
