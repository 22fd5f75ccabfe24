// The customer file's input helps: the lock box, the category, postcode and
// place helping each other, the status-bar hints and the required-field marks.

#include "frmKunden.h"
#include "ui_frmKunden.h"

#include "Kundenakte.h"
#include "Listeneditoren.h"
#include "frmSuchen.h"

#include "Anzeigeformat.h"
#include "DatenFehler.h"
#include "Datumseingabe.h"
#include "Formulardienste.h"
#include "Iban.h"
#include "Kindfenster.h"
#include "Lastschriftmandat.h"
#include "Listenfueller.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Nachschlagen.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Steuerelemente.h"
#include "UStIdNr.h"
#include "Uhr.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>

using namespace Kundenakte;

// Lock and category ---------------------------------------------------------

void frmKunden::sperrenClick(bool gesperrt)
{
    if (modus() != Modus::Blaettern) {
        m_sperreGeklickt = true;
        m_txtKunden.at(17)->setText(gesperrt ? Anzeigeformat::datum(QDate::currentDate()) : QString());
    }
    m_gesperrt = gesperrt;
}

void frmKunden::kategorieClick(int kategorie)
{
    m_kategorie = kategorie;
}

// Postcode and place --------------------------------------------------------

void frmKunden::plzGewaehlt(int block)
{
    const QString plz = m_cmbPLZ.at(block)->currentText();
    if (plz.isEmpty())
        return;
    // A postcode the table does not know leaves the typed place alone.
    const QString ort = FindeOrt(plz);
    if (!ort.isEmpty())
        m_cmbOrt.at(block)->setEditText(ort);
    vorwahlenEintragen(block);
}

void frmKunden::ortGewaehlt(int block)
{
    const QString ort = m_cmbOrt.at(block)->currentText();
    if (ort.isEmpty())
        return;
    const QString plz = FindePLZ(ort);
    if (!plz.isEmpty())
        m_cmbPLZ.at(block)->setEditText(plz);
    vorwahlenEintragen(block);
}

// Empty telephone boxes of the block get the dialling code, so that the user
// goes on typing after it.
void frmKunden::vorwahlenEintragen(int block)
{
    const QList<int> telefone = block == 0 ? QList<int>{4, 5, 6} : QList<int>{11};
    QString vorwahl;
    bool gelesen = false;
    for (const int i : telefone) {
        QLineEdit* telefon = m_txtKunden.at(i);
        if (!telefon->text().isEmpty())
            continue;
        if (!gelesen) {
            vorwahl = FindeVorwahl(m_cmbPLZ.at(block)->currentText());
            gelesen = true;
        }
        telefon->setText(vorwahl);
    }
}

void frmKunden::plzOrteEinlesen()
{
    try {
        PLZOrteEinlesen(m_cmbPLZ.at(0), m_cmbOrt.at(0), m_cmbPLZ.at(1), m_cmbOrt.at(1));
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Einlesen der Postleitzahlen."),
                             QStringLiteral("cmdEinlesen_Click") + kFormular);
    }
    for (int block = 0; block < 2; ++block) {
        if (m_cmbPLZ.at(block)->count() > 0) {
            m_cmbPLZ.at(block)->setCurrentIndex(0);
            plzGewaehlt(block);
        }
        HintergrundSetzen(m_cmbPLZ.at(block), Farbe::Fensterhintergrund());
        HintergrundSetzen(m_cmbOrt.at(block), Farbe::Fensterhintergrund());
    }
    // Filling enabled all four lists; only the current tab's stay open.
    m_reiterakte->eingabenSchalten();
}

// Other buttons -------------------------------------------------------------

// Opens the payment-type editor; the payment-type list is not filled again afterwards.
void frmKunden::zahlungsartenBearbeiten()
{
    Kindfenster<frmZahlungsarten>()->Aufruf(QStringLiteral("Bearbeiten"));
}

void frmKunden::suchenClick()
{
    frmSuchen* suche = Kindfenster<frmSuchen>();
    suche->Aufruf(QStringLiteral("Kunden"));
    suche->setFocus();
}

// Focus, status bar and required fields -------------------------------------

QList<QWidget*> frmKunden::pflichtfelder(int seite) const
{
    switch (seite) {
    case Adresse:
        return {m_txtKunden.at(1), m_txtKunden.at(3), m_txtKunden.at(4), ui->cmbZahlungsart, ui->cmbZahlungsbedingung};
    case Lieferadresse: return {m_txtKunden.at(10), m_txtKunden.at(11)};
    case Ansprechpartner: return {m_txtKunden.at(13), m_txtKunden.at(14), m_txtKunden.at(15)};
    default: return {};
    }
}

// A VAT ID of the wrong shape is named with the shape expected, and the
// customer is not stored; false then.
bool frmKunden::ustIdNrPruefen()
{
    const QString fehler = UStIdNr::formatfehler(ui->txtUStIdNr->text());
    if (fehler.isEmpty())
        return true;
    Meldung::zeigen(fehler, Meldung::Symbol::Warnung);
    ui->txtUStIdNr->setFocus();
    return false;
}

// While the right button is held on the tabs, the boxes the tab requires are marked.
QList<QWidget*> frmKunden::angezeigtePflichtfelder() const
{
    switch (reiter()) {
    case Adresse: return {m_txtKunden.at(1), m_txtKunden.at(3), m_txtKunden.at(4)};
    case Bemerkungen: return {ui->txtKundenMemo};
    default: return pflichtfelder(reiter());
    }
}

bool frmKunden::eventFilter(QObject* objekt, QEvent* ereignis)
{
    auto* element = qobject_cast<QWidget*>(objekt);
    if (element && ereignis->type() == QEvent::FocusIn) {
        StatuszeileSetzen(element->toolTip());
        if (auto* feld = qobject_cast<QLineEdit*>(element))
            QTimer::singleShot(0, feld, &QLineEdit::selectAll);
    } else if (element && FeldVerlassen(ereignis)) {
        StatuszeileSetzen(QStringLiteral(" "));
        if (modus() != Modus::Blaettern) {
            for (int block = 0; block < 2; ++block) {
                if (objekt == m_cmbPLZ.at(block))
                    plzGewaehlt(block);
                else if (objekt == m_cmbOrt.at(block))
                    ortGewaehlt(block);
            }
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

// SEPA mandate ---------------------------------------------------------------

void frmKunden::mandatAnzeigen(const Recordset* kunde)
{
    ui->txtMandatReferenz->setText(kunde ? kunde->text(QStringLiteral("MandatReferenz")) : QString());
    ui->txtMandatDatum->setText(kunde ? Anzeigeformat::datum(kunde->datum(QStringLiteral("MandatDatum"))) : QString());
    const QString art = kunde ? kunde->text(QStringLiteral("MandatArt")) : QString();
    ui->cmbMandatArt->setCurrentIndex(art == QLatin1String("B2B") ? 1 : 0);
    ui->chkMandatFolge->setChecked(kunde && kunde->zahl(QStringLiteral("MandatFolge")) != 0);
    ui->txtMandatIBAN->setText(kunde ? Iban::gruppiert(kunde->text(QStringLiteral("MandatIBAN"))) : QString());
    ui->txtMandatBIC->setText(kunde ? kunde->text(QStringLiteral("MandatBIC")) : QString());
}

void frmKunden::mandatSchreiben(Recordset& kunden)
{
    const std::optional<QDate> datum = DatumAusEingabe(ui->txtMandatDatum->text());
    kunden.setze(QStringLiteral("MandatReferenz"), Eingabe(ui->txtMandatReferenz->text().trimmed()));
    kunden.setze(QStringLiteral("MandatDatum"), datum ? QVariant(*datum) : QVariant());
    const bool mitMandat = !ui->txtMandatReferenz->text().trimmed().isEmpty() || !Iban::normalisiert(ui->txtMandatIBAN->text()).isEmpty();
    kunden.setze(QStringLiteral("MandatArt"), mitMandat ? QVariant(ui->cmbMandatArt->currentText()) : QVariant());
    kunden.setze(QStringLiteral("MandatFolge"), ui->chkMandatFolge->isChecked() ? 1 : 0);
    kunden.setze(QStringLiteral("MandatIBAN"), Eingabe(Iban::normalisiert(ui->txtMandatIBAN->text())));
    kunden.setze(QStringLiteral("MandatBIC"), Eingabe(Iban::normalisiert(ui->txtMandatBIC->text())));
}

// A mandate is checked as soon as a reference or an account is entered: a
// debit drawn on a wrong one comes back with fees. False when refused.
bool frmKunden::mandatPruefen()
{
    const QString referenz = ui->txtMandatReferenz->text().trimmed();
    const QString iban = ui->txtMandatIBAN->text();
    if (referenz.isEmpty() && Iban::normalisiert(iban).isEmpty())
        return true;
    const QString datumText = ui->txtMandatDatum->text().trimmed();
    const std::optional<QDate> datum = DatumAusEingabe(datumText);
    QStringList maengel = Mandatspruefung::Maengel(
        {referenz, datum.value_or(QDate()), ui->cmbMandatArt->currentText(), ui->chkMandatFolge->isChecked(), iban,
         ui->txtMandatBIC->text()},
        Uhr::jetzt().date());
    // A date typed wrongly is not a missing one.
    if (!datumText.isEmpty() && !datum)
        maengel.replaceInStrings(QRegularExpression(QStringLiteral("^Das Datum der Unterschrift des Mandats fehlt\\.$")),
                                 QStringLiteral("Das Datum der Unterschrift des Mandats ist kein gültiges Datum (TT.MM.JJJJ)."));
    if (maengel.isEmpty())
        return true;
    Meldung::zeigen(maengel.join(QLatin1Char('\n')), Meldung::Symbol::Warnung);
    ui->txtMandatReferenz->setFocus();
    return false;
}
