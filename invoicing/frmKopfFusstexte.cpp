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

const QString kBearbeiten = QStringLiteral("Bearbeiten");
const QString kKopftexte = QStringLiteral("Kopftexte");
const QString kFusstexte = QStringLiteral("Fusstexte");
const QString kHinzufuegen = QStringLiteral("&Hinzufügen");
const QString kSpeichern = QStringLiteral("&Speichern");
const QString kBearbeitenKnopf = QStringLiteral("&Bearbeiten");
const QString kFertigstellen = QStringLiteral("&Fertigstellen");
const QString kFormular = QStringLiteral(";Formular=KopfFusstexte");

} // namespace

frmKopfFusstexte::frmKopfFusstexte(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmKopfFusstexte>())
{
    ui->setupUi(this);
    m_cmdNav = Steuerelementfeld<QAbstractButton>(this, QStringLiteral("cmdNav"));
    for (qint16 richtung = 0; richtung < m_cmdNav.size(); ++richtung)
        connect(m_cmdNav.at(richtung), &QAbstractButton::clicked, this, [this, richtung] { navigieren(richtung); });
    connect(ui->cmdnew, &QPushButton::clicked, this, &frmKopfFusstexte::hinzufuegenGeklickt);
    connect(ui->cmdbearbeiten, &QPushButton::clicked, this, &frmKopfFusstexte::bearbeitenGeklickt);
    connect(ui->cmddelete, &QPushButton::clicked, this, &frmKopfFusstexte::entfernenGeklickt);
    connect(ui->cmdVerwenden, &QPushButton::clicked, this, &frmKopfFusstexte::verwenden);
    connect(ui->SSTab, &QTabWidget::currentChanged, this, [this] { laden(); });
}

frmKopfFusstexte::~frmKopfFusstexte() = default;

void frmKopfFusstexte::Aufruf(const QString& modus)
{
    m_modus = modus == kKopftexte || modus == kFusstexte ? modus : kBearbeiten;
    // Opened from the invoice editor, the library may be changed only by a
    // user whose menu offers it: the menu decides what a user may do.
    const Hauptfensterdienste* haupt = AktuelleHauptfensterdienste();
    m_aendern = m_modus == kBearbeiten || haupt == nullptr || haupt->EintragFreigegeben(QStringLiteral("mnuKopfFussZeileBearbeiten"));
    phaseSetzen(Phase::Ruhe);
    {
        const QSignalBlocker sperre(ui->SSTab);
        ui->SSTab->setCurrentIndex(m_modus == kFusstexte ? 1 : 0);
    }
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
    return m_satz && m_satz->absolutePosition() >= 0;
}

// The library of the shown tab in the order it was entered; shows the first
// row, or the row with the key `zeigen`. A library that cannot be read shows as empty.
void frmKopfFusstexte::laden(qint64 zeigen)
{
    m_satz.reset();
    try {
        if (!m_db)
            m_db = std::make_unique<Datenbank>();
        m_satz = std::make_unique<Recordset>(Recordset::sql(
            *m_db, QStringLiteral("SELECT * FROM ") + tabelle() + QStringLiteral(" ORDER BY ") + schluesselspalte()));
    } catch (const DatenFehler&) {
        m_satz.reset();
    }
    const bool zeilen = m_satz && !m_satz->istLeer();
    if (zeilen) {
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
    ui->cmdnew->setText(phase == Phase::Hinzufuegen ? kSpeichern : kHinzufuegen);
    ui->cmdbearbeiten->setText(phase == Phase::Bearbeiten ? kFertigstellen : kBearbeitenKnopf);
    const bool ruhe = phase == Phase::Ruhe;
    for (QAbstractButton* knopf : m_cmdNav)
        knopf->setEnabled(ruhe && hatZeile());
    if (ruhe && hatZeile() && m_satz->absolutePosition() == 0) {
        m_cmdNav.at(0)->setEnabled(false);
        m_cmdNav.at(1)->setEnabled(false);
    }
    ui->cmdbearbeiten->setEnabled(m_aendern && phase != Phase::Hinzufuegen);
    ui->cmdnew->setEnabled(m_aendern && phase != Phase::Bearbeiten);
    ui->cmddelete->setEnabled(m_aendern && ruhe && hatZeile());
    const int anderer = kopftexte() ? 1 : 0;
    ui->SSTab->setTabEnabled(anderer, ruhe && (m_modus == kBearbeiten || m_satz));
}

void frmKopfFusstexte::hinzufuegenGeklickt()
{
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
    if (speichern(!hatZeile()))
        phaseSetzen(Phase::Ruhe);
}

// Adds a row or changes the shown one. An empty text is not stored; a failed
// store is logged and shown, and the text and the phase stay for another try.
bool frmKopfFusstexte::speichern(bool neu)
{
    if (PflichtfelderPruefen({textfeld()})) {
        phaseSetzen(Phase::Ruhe);
        laden();
        return false;
    }
    const QString text = textfeld()->toPlainText();
    const QString heute = Uhr::jetzt().date().toString(Qt::ISODate);
    try {
        qint64 schluessel = 0;
        if (neu) {
            m_db->ausfuehren(QStringLiteral("INSERT INTO ") + tabelle() + QStringLiteral(" (") + textspalte()
                                 + QStringLiteral(", DatumAnlage, DatumAenderung, Anwender) VALUES (?, ?, ?, ?)"),
                             {text, heute, heute, Laufzeit::AktuellerAnwender});
            schluessel = m_db->wert(QStringLiteral("SELECT MAX(") + schluesselspalte() + QStringLiteral(") FROM ") + tabelle())
                             .toLongLong();
        } else {
            schluessel = m_satz->feld(schluesselspalte()).toLongLong();
            m_db->ausfuehren(QStringLiteral("UPDATE ") + tabelle() + QStringLiteral(" SET ") + textspalte()
                                 + QStringLiteral(" = ?, DatumAenderung = ?, Anwender = ? WHERE ") + schluesselspalte()
                                 + QStringLiteral(" = ?"),
                             {text, heute, Laufzeit::AktuellerAnwender, schluessel});
        }
        laden(schluessel);
        return true;
    } catch (const DatenFehler& fehler) {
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
        m_db->ausfuehren(QStringLiteral("DELETE FROM ") + tabelle() + QStringLiteral(" WHERE ") + schluesselspalte()
                             + QStringLiteral(" = ?"),
                         {m_satz->feld(schluesselspalte())});
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Löschen des Textes"), QStringLiteral("Entfernen") + kFormular);
        FehlerMelden(fehler);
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
    if (m_zentriert)
        return;
    FormularZentrieren(this);
    m_zentriert = true;
}

void frmKopfFusstexte::closeEvent(QCloseEvent* ereignis)
{
    m_satz.reset();
    m_db.reset();
    m_zentriert = false;
    QWidget::closeEvent(ereignis);
}
