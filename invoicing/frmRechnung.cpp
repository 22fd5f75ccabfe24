/*
 * Edits one invoice header in a child window derived from Stammdatenfenster. It has tabs for the
 * header, positions, travel costs and an overview, and a function list for new, change, preview,
 * print and e-invoice export. Aufruf picks the mode. In Bearbeiten mode, m_satz holds the editable
 * headers and RechnungsKopfDatenAnzeigen copies the current row into the controls. In Erstellen
 * mode, grundzustand leaves an empty form dated today. Writes go through schreibversuch, which
 * maps the rule exceptions to messages. After a confirmed print, or when the stored status forbids
 * changes, unveraenderbarZeigen switches off every writing control. m_kopfGespeichert, m_bezug and
 * m_unveraenderbar carry state between these steps.
 */
#include "frmRechnung.h"
#include "ui_frmRechnung.h"

#include "Anzeigeformat.h"
#include "Berichtsaufruf.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Datumseingabe.h"
#include "ERechnungDialog.h"
#include "Formulardienste.h"
#include "Kindfenster.h"
#include "KundeAnzeigen.h"
#include "Laufzeit.h"
#include "Listenfueller.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Nachschlagen.h"
#include "Recordset.h"
#include "Steuerelemente.h"
#include "Steuerregeln.h"
#include "Uhr.h"
#include "frmGutschriftBezug.h"
#include "frmSuchen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The two modes of Aufruf. m_modus always holds one of them, and the window title shows it.
const QString kErstellen = QStringLiteral("Erstellen");
const QString kBearbeiten = QStringLiteral("Bearbeiten");
// These are the entries of the function list set in listenFuellen. ausfuehren dispatches by
// comparing the chosen text with these same strings.
const QString kNeu = QStringLiteral("Neu");
const QString kAendern = QStringLiteral("Ändern");
const QString kVorschau = QStringLiteral("Vorschau");
const QString kDrucken = QStringLiteral("Drucken");
const QString kERechnung = QStringLiteral("E-Rechnung speichern …");
// This is the key this form registers under with frmSuchen, and the value it writes to
// Laufzeit::AktiverVorgang.
const QString kAufrufer = QStringLiteral("Rechnung");
const QString kFormular = QStringLiteral(";Formular=Rechnung");
const QString kAnzeigefehler = QStringLiteral("Fehler beim Anzeigen der Rechnung");

// Indices into m_chkEigenschaften, in the order the check boxes are collected.
constexpr int kFahrtkosten = 0;
constexpr int kTagespauschale = 1;
constexpr int kGutschrift = 2;
constexpr int kMwSt = 3;
// Tab indices of ssTab. The travel-cost tab is hidden or shown rather than disabled.
constexpr int kReiterKopf = 0;
constexpr int kReiterPosition = 1;
constexpr int kReiterKosten = 2;
constexpr int kReiterUebersicht = 3;

// findText returns -1 for a missing text, so an unknown value leaves the combo with no selection
// instead of keeping the old one.
void waehlen(QComboBox* liste, const QString& text)
{
    liste->setCurrentIndex(liste->findText(text));
}

} // namespace

frmRechnung::frmRechnung(QWidget* eltern)
    : Stammdatenfenster(eltern)
    , ui(std::make_unique<Ui::frmRechnung>())
{
    ui->setupUi(this);
    // The order matters: the control arrays must exist before verbinden connects through them, and
    // the lists and tax combos must be filled before grundzustand resets their indices.
    steuerelementeSammeln();
    funktionsrahmenVerbinden();
    verbinden();
    listenFuellen();
    steuerVerbinden();
    grundzustand();
}

frmRechnung::~frmRechnung()
{
    // The search receiver captures this, so it is cleared here. Otherwise a later search hit would
    // call into the destroyed form.
    frmSuchen::EmpfaengerSetzen(kAufrufer, {});
}

void frmRechnung::steuerelementeSammeln()
{
    m_txtKunde = Steuerelementfeld<QLineEdit>(this, QStringLiteral("txtKunde"));
    m_chkEigenschaften = Steuerelementfeld<QCheckBox>(this, QStringLiteral("chkEingenschaften"));
    m_txtPosition = Steuerelementfeld<QWidget>(this, QStringLiteral("txtRechnungsposition"));
    m_txtFahrkosten = Steuerelementfeld<QWidget>(this, QStringLiteral("txtFahrkosten"));
    m_txtZahlungsbedingungen = Steuerelementfeld<QLineEdit>(this, QStringLiteral("txtZahlungsbedingungen"));
    // Number, year and date get the button background and highlight text colour, which marks them
    // as fields the user does not type in.
    for (QLineEdit* feld : {ui->txtRechnungsJahr, ui->txtRechnungsNr, ui->txtRechnungsDatum}) {
        QPalette farben = feld->palette();
        farben.setColor(QPalette::Base, farben.color(QPalette::Button));
        farben.setColor(QPalette::Text, farben.color(QPalette::Highlight));
        feld->setPalette(farben);
    }
    HintergrundSetzen(ui->txtRechnungsposition_0, QColor(255, 255, 192));
    QPalette grau = ui->txtRechnungsposition_0->palette();
    grau.setColor(QPalette::Text, QColor(64, 64, 64));
    ui->txtRechnungsposition_0->setPalette(grau);
    HintergrundSetzen(ui->txtHilfstext, QColor(224, 224, 224));
    for (QLabel* summe : {ui->lblStunden, ui->lblSumme})
        HintergrundSetzen(summe, QColor(255, 255, 128));
}

void frmRechnung::verbinden()
{
    connect(ui->cmbMandant, &QComboBox::activated, this, &frmRechnung::mandantGewaehlt);
    connect(ui->cmbKunde, &QComboBox::activated, this, &frmRechnung::kundeGewaehlt);
    connect(ui->cmbZahlungsbedingung, &QComboBox::activated, this, &frmRechnung::zahlungsbedingungGewaehlt);
    connect(m_chkEigenschaften.at(kFahrtkosten), &QCheckBox::clicked, this, &frmRechnung::fahrtkostenGeklickt);
    connect(m_chkEigenschaften.at(kTagespauschale), &QCheckBox::clicked, this, &frmRechnung::tagespauschaleGeklickt);
    connect(m_chkEigenschaften.at(kGutschrift), &QCheckBox::clicked, this, &frmRechnung::gutschriftGeklickt);
    connect(ui->ssTab, &QTabWidget::currentChanged, this, &frmRechnung::reiterGewechselt);
    // The search window is opened through the button, and its hits come back through the receiver
    // registered under kAufrufer into kundeUebernehmen.
    connect(ui->cmdSuchen, &QPushButton::clicked, this, [] { Kindfenster<frmSuchen>()->Aufruf(kAufrufer); });
    frmSuchen::EmpfaengerSetzen(kAufrufer, [this](const QString& kundenNr) { kundeUebernehmen(kundenNr); });

    connect(ui->cmdNew, &QPushButton::clicked, this, &frmRechnung::positionSpeichern);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmRechnung::positionLoeschen);
    connect(ui->cmdHinzufuegen, &QPushButton::clicked, this, &frmRechnung::FahrkostenSpeichern);
    connect(ui->cmdKopfTextAendern, &QPushButton::clicked, this, [this] { textauswahlOeffnen(QStringLiteral("Kopftexte")); });
    connect(ui->cmdFusstextAendern, &QPushButton::clicked, this, [this] { textauswahlOeffnen(QStringLiteral("Fusstexte")); });
    // Clicking a catalogue row shows its fourth column as the help text.
    connect(ui->lvTable, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* zeile) { ui->txtHilfstext->setPlainText(zeile->text(3)); });

    // Position fields 1 to 5 get both the event filter and the leave observation. Field 6 gets
    // only the filter and a limit of 8000 characters.
    for (int i = 1; i <= 5; ++i) {
        m_txtPosition.at(i)->installEventFilter(this);
        verlassenBeobachten(m_txtPosition.at(i));
    }
    m_txtPosition.at(6)->installEventFilter(this);
    TextBegrenzen(ui->txtRechnungsposition_6, 8000);
    TextBegrenzen(ui->txtFahrkosten_3, 200);
    // The first three travel-cost fields are cast without a check, so they must be QLineEdits in
    // the form.
    for (int i = 0; i <= 2; ++i)
        connect(static_cast<QLineEdit*>(m_txtFahrkosten.at(i)), &QLineEdit::textChanged, this,
                &frmRechnung::fahrkostenGeaendert);
    verlassenBeobachten(ui->txtKopftext);
    verlassenBeobachten(ui->txtFusstext);
    DatumseingabeVerbinden(ui->txtLeistungsbeginn);
    DatumseingabeVerbinden(ui->txtLeistungsende);
    connect(ui->chkLeistungszeitraum, &QCheckBox::clicked, this, &frmRechnung::leistungszeitraumGeklickt);

    ui->cmbAuswahl->installEventFilter(this);
    connect(ui->cmbAuswahl, &QComboBox::activated, this, &frmRechnung::auswahlGewaehlt);
    connect(ui->cmdWechseln, &QPushButton::clicked, this, &frmRechnung::wechselnClick);
}

void frmRechnung::listenFuellen()
{
    try {
        MandantenAnzeigen(ui->cmbMandant);
        ZahlungsbedingungenAnzeigen(ui->cmbZahlungsbedingung);
        ZahlungsartenAnzeigen(ui->cmbZahlunsart);
        KundenAnzeigen(ui->cmbKunde);
    } catch (const DatenFehler& fehler) {
        // A failed list read is only logged. The form opens with whatever lists were filled.
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Füllen der Listen"), QStringLiteral("Form_Load") + kFormular);
    }
    // No entry is preselected, so a new invoice starts with empty combos.
    for (QComboBox* liste : {ui->cmbMandant, ui->cmbZahlungsbedingung, ui->cmbZahlunsart, ui->cmbKunde})
        liste->setCurrentIndex(-1);
    funktionenSetzen({kNeu, kAendern, kVorschau, kDrucken, kERechnung});
    WochentageAnzeigen(ui->cmbTag);
    MonateAnzeigen(ui->cmbMonat);
    FuelleCombobox(QStringLiteral("VorgangsNr"));
}

// The state of a freshly opened editor: nothing chosen, nothing stored.
void frmRechnung::grundzustand()
{
    // entladen runs first: it saves the texts while the form is visible and releases the position
    // record set before the fields are cleared.
    entladen();
    for (QComboBox* liste : {ui->cmbMandant, ui->cmbZahlungsbedingung, ui->cmbZahlunsart, ui->cmbKunde})
        liste->setCurrentIndex(-1);
    for (QLineEdit* feld : m_txtKunde)
        feld->clear();
    for (QLineEdit* feld : m_txtZahlungsbedingungen)
        feld->clear();
    ui->txtMandant->clear();
    ui->txtBemerkungen->clear();
    ui->lblKunde->setText(QStringLiteral("Kunde"));
    bezugAnzeigen(std::nullopt);
    for (QCheckBox* kasten : m_chkEigenschaften) {
        kasten->setChecked(false);
        kasten->setEnabled(true);
    }
    steuerZeigen({});
    ui->txtRechnungsNr->clear();
    const QDate heute = Uhr::jetzt().date();
    ui->txtRechnungsJahr->setText(QString::number(heute.year()));
    ui->txtRechnungsDatum->setText(Anzeigeformat::datum(heute));
    // The service date starts as today with no end, which is a single day and not a period.
    leistungszeitAnzeigen({heute, {}});
    positionFelderLeeren();
    ui->txtRechnungsposition_0->setText(QStringLiteral("1"));
    ui->txtRechnungsposition_2->setEnabled(true);
    ui->txtRechnungsposition_3->setEnabled(true);
    for (QWidget* feld : m_txtFahrkosten)
        TextSetzen(feld, QString());
    MonateAnzeigen(ui->cmbMonat, heute);
    ui->txtKopftext->clear();
    ui->txtFusstext->clear();
    m_gespeicherterKopftext.clear();
    m_gespeicherterFusstext.clear();
    ui->lvTable->clear();
    ui->txtHilfstext->clear();
    ui->lblStunden->clear();
    ui->lblSumme->clear();
    m_kopfGespeichert = false;
    unveraenderbarZeigen(false);
    kundenwahlSperren(false);
    {
        // Signals are blocked so that returning to the header tab does not start reiterGewechselt,
        // which in Bearbeiten mode would reload the headers.
        const QSignalBlocker sperre(ui->ssTab);
        ui->ssTab->setCurrentIndex(kReiterKopf);
    }
    // Tabs 1 to 5 stay disabled until a customer is chosen. kundeGewaehlt then enables 1 to 3, and
    // 4 and 5 only for a stored invoice.
    for (int reiter = 1; reiter <= 5; ++reiter)
        ui->ssTab->setTabEnabled(reiter, false);
    ui->ssTab->setTabVisible(kReiterKosten, false);
    m_cmbFunktion->setCurrentIndex(0);
    m_cmdAusfuehren->setEnabled(false);
}

void frmRechnung::Aufruf(const QString& modus)
{
    // Any mode text other than kBearbeiten is treated as kErstellen.
    m_modus = modus == kBearbeiten ? kBearbeiten : kErstellen;
    if (m_modus == kBearbeiten) {
        // If no editable invoices exist or the read fails, the form falls back to an empty new
        // invoice.
        if (!RechnungenLaden()) {
            grundzustand();
            m_modus = kErstellen;
        } else {
            m_satz->geheZuErstem();
            RechnungsKopfDatenAnzeigen();
        }
    }
    // Creating has no record set to step through, so the navigation is hidden.
    if (m_modus == kErstellen)
        NavigationAnzeigen(this, false);
    setWindowTitle(QStringLiteral("Rechnung  [") + m_modus + QLatin1Char(']'));
    FensterZeigen(this);
}

bool frmRechnung::RechnungenLaden()
{
    // Both record sets are released before reloading, so a failed load leaves neither one behind.
    m_positionen.reset();
    m_satz.reset();
    try {
        // The connection is made once and kept, because later reads such as the service time use
        // m_db.
        if (!m_db)
            m_db = std::make_unique<Datenbank>();
        // Only headers with status below 20 are loaded. A user who is not an admin sees only the
        // invoices with their own name in Anwender.
        QString sql = QStringLiteral("SELECT * FROM qryRechnungsKopf WHERE Verarbeitungsstatus < 20");
        Werte werte;
        if (!Laufzeit::AdminAngemeldet) {
            sql += QStringLiteral(" AND Anwender = ?");
            werte << Laufzeit::AktuellerAnwender;
        }
        m_satz = std::make_unique<Recordset>(Recordset::sql(*m_db, sql, werte));
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Laden der Rechnungen"), QStringLiteral("RechnungenLaden") + kFormular);
        m_satz.reset();
        return false;
    }
    const bool hatZeilen = !m_satz->istLeer();
    NavigationAnzeigen(this, hatZeilen);
    if (hatZeilen)
        DatensatzNavigieren(m_cmdNav, Richtung::Erster, *m_satz);
    return hatZeilen;
}

void frmRechnung::datensatzAnzeigen()
{
    RechnungsKopfDatenAnzeigen();
}

void frmRechnung::RechnungsKopfDatenAnzeigen()
{
    // Nothing is shown without a current row.
    if (!hatAktuelleZeile())
        return;
    const Recordset& kopf = *m_satz;
    // A locked customer's invoice is not shown at all, so that nothing of it
    // can be written over another invoice.
    if (kopf.jn(QStringLiteral("SperreJN"))) {
        Meldung::zeigen(QStringLiteral("Hinweis - In den Stammdaten wurde mindestens ein Kunde gesperrt!\r\n"
                                       "Gesperrte Kunden bzw. Rechnungen mit gesperrten Kunden können \r\n"
                                       "nicht ausgewählt werden!"),
                        Meldung::Symbol::Information);
        return;
    }
    // waehlen changes the index in code, and QComboBox::activated fires only on user choice, so
    // each dependent handler is called here by hand.
    waehlen(ui->cmbMandant, kopf.text(QStringLiteral("AdressenID")));
    mandantGewaehlt();
    ui->txtRechnungsNr->setText(kopf.text(QStringLiteral("RechnungsNr")));
    ui->txtRechnungsJahr->setText(kopf.text(QStringLiteral("RechnungsJahr")));
    // The date the invoice is printed and exported with.
    ui->txtRechnungsDatum->setText(Anzeigeformat::datum(kopf.datum(QStringLiteral("DatumAnlage"))));
    try {
        // The service time is read only when the number and year in the fields parse. If nothing
        // is stored, an empty Leistungszeit is shown.
        if (const std::optional<Rechnungsschluessel> rechnung = angezeigteRechnung())
            leistungszeitAnzeigen(Rechnungsbestand::LeistungszeitLesen(*m_db, *rechnung).value_or(Leistungszeit{}));
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen des Leistungsdatums"),
                             QStringLiteral("RechnungsKopfDatenAnzeigen") + kFormular);
    }
    waehlen(ui->cmbKunde, kopf.text(QStringLiteral("KundenNr")));
    kundeGewaehlt();
    const qint16 bedingung = static_cast<qint16>(kopf.zahl(QStringLiteral("ZahlungsbedingungID")));
    // A stored condition ID of 0 is shown as condition 1. For example, 0 looks up
    // FindeZahlungsbedingungText(1).
    waehlen(ui->cmbZahlungsbedingung, FindeZahlungsbedingungText(bedingung == 0 ? 1 : bedingung));
    zahlungsbedingungGewaehlt();
    const qint16 zahlungsart = static_cast<qint16>(kopf.zahl(QStringLiteral("ZahlungsartID")));
    // Payment type 0 means none, so the combo is left empty. kopfLesen writes 0 back for an empty
    // combo.
    if (zahlungsart == 0)
        ui->cmbZahlunsart->setCurrentIndex(-1);
    else
        waehlen(ui->cmbZahlunsart, FindeZahlungsartText(zahlungsart));

    const bool gutschrift = kopf.jn(QStringLiteral("GutschriftJN"));
    m_chkEigenschaften.at(kFahrtkosten)->setChecked(kopf.jn(QStringLiteral("FahrtkostenJN")));
    m_chkEigenschaften.at(kTagespauschale)->setChecked(kopf.jn(QStringLiteral("TagespauschaleJN")));
    m_chkEigenschaften.at(kGutschrift)->setChecked(gutschrift);
    // setChecked does not emit clicked, so after the boxes are set the enable state and the two
    // dependent handlers are applied here directly.
    steuerLesen({kopf.zahl(QStringLiteral("RechnungsNr")), static_cast<qint16>(kopf.zahl(QStringLiteral("RechnungsJahr")))});
    m_chkEigenschaften.at(kFahrtkosten)->setEnabled(!gutschrift);
    m_chkEigenschaften.at(kTagespauschale)->setEnabled(!gutschrift);
    fahrtkostenGeklickt();
    tagespauschaleGeklickt();

    ui->txtBemerkungen->setPlainText(kopf.text(QStringLiteral("Bemerkung")));
    m_gespeicherterKopftext = kopf.text(QStringLiteral("Kopftext"));
    m_gespeicherterFusstext = kopf.text(QStringLiteral("Fusstext"));
    ui->txtKopftext->setPlainText(m_gespeicherterKopftext);
    ui->txtFusstext->setPlainText(m_gespeicherterFusstext);
    if (kopf.jn(QStringLiteral("FahrtkostenJN")))
        fahrkostenAnzeigen(kopf);
    bezugAnzeigen(angezeigteRechnung());
    // Set only after kundeGewaehlt above has run. In Bearbeiten mode its new-invoice branch is
    // already excluded through m_modus.
    m_kopfGespeichert = true;
    kundenwahlSperren(true);
    // The form is read-only when the stored processing status no longer allows changes.
    unveraenderbarZeigen(!Verarbeitungsstatus::Veraenderbar(kopf.zahl(QStringLiteral("Verarbeitungsstatus"))));
}

void frmRechnung::mandantGewaehlt()
{
    if (ui->cmbMandant->currentText().isEmpty())
        return;
    try {
        // The Mandant combo text is the Mandant's number, parsed with toInt.
        FindeMandantName(static_cast<qint16>(ui->cmbMandant->currentText().toInt()), ui->txtMandant);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anzeigen des Mandanten"),
                             QStringLiteral("cmbMandant_Click") + kFormular);
    }
}

void frmRechnung::kundeGewaehlt()
{
    if (ui->cmbKunde->currentText().isEmpty())
        return;
    // A stored invoice keeps its own payment term and type; a new one takes
    // the customer's.
    const bool neu = !m_kopfGespeichert && ui->txtRechnungsNr->text().isEmpty() && m_modus != kBearbeiten;
    const Kundenangaben kunde = KundeAnzeigen(ui->cmbKunde->currentText().toInt(), ui->lblKunde,
                                              neu ? ui->cmbZahlungsbedingung : nullptr, neu ? ui->cmbZahlunsart : nullptr);
    // The order of these values must match the order of the customer fields in m_txtKunde. The
    // loop expects at least as many values as fields.
    const QStringList werte{kunde.anrede, kunde.name, kunde.vorname, kunde.strasse, kunde.plz, kunde.ort};
    for (int i = 0; i < m_txtKunde.size(); ++i)
        m_txtKunde.at(i)->setText(werte.at(i));
    // For a new invoice, the payment details and the tax proposal follow the chosen customer.
    if (neu) {
        zahlungsbedingungGewaehlt();
        steuerVorschlagen();
    }
    for (int reiter = 1; reiter <= 3; ++reiter)
        ui->ssTab->setTabEnabled(reiter, true);
    if (m_modus == kBearbeiten || m_kopfGespeichert) {
        ui->ssTab->setTabEnabled(4, true);
        ui->ssTab->setTabEnabled(5, true);
    }
}

// A hit of the customer search: only unlocked customers can be chosen.
void frmRechnung::kundeUebernehmen(const QString& kundenNr)
{
    // Hits are ignored while the form is hidden or the customer choice is locked. A number missing
    // from the combo is reported as a locked customer.
    if (!isVisible() || !ui->cmbKunde->isEnabled())
        return;
    if (ui->cmbKunde->findText(kundenNr) < 0) {
        Meldung::zeigen(QStringLiteral("Der Kunde ") + kundenNr
                            + QStringLiteral(" ist gesperrt und kann nicht für eine Rechnung gewählt werden!"),
                        Meldung::Symbol::Information);
        return;
    }
    waehlen(ui->cmbKunde, kundenNr);
    kundeGewaehlt();
}

void frmRechnung::zahlungsbedingungGewaehlt()
{
    // The fields are cleared first, so an empty or unknown condition leaves them empty.
    for (QLineEdit* feld : m_txtZahlungsbedingungen)
        feld->clear();
    if (ui->cmbZahlungsbedingung->currentText().isEmpty())
        return;
    try {
        Datenbank db;
        // The condition is looked up by its visible text, on a connection of its own, because m_db
        // exists only after RechnungenLaden.
        const Recordset bedingung = Recordset::sql(
            db, QStringLiteral("SELECT * FROM Zahlungsbedingungen WHERE Zahlungsbedingung = ?"),
            {ui->cmbZahlungsbedingung->currentText()});
        if (bedingung.istLeer())
            return;
        m_txtZahlungsbedingungen.at(0)->setText(bedingung.text(QStringLiteral("Skontotage")));
        m_txtZahlungsbedingungen.at(1)->setText(bedingung.prozent(QStringLiteral("Skonto1")).textKurz());
        m_txtZahlungsbedingungen.at(2)->setText(bedingung.prozent(QStringLiteral("Skonto2")).textKurz());
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Ermitteln der Zahlungsbedingungen"),
                             QStringLiteral("cmbZahlungsbedingung_Click") + kFormular);
        Meldung::zeigen(kAnzeigefehler, Meldung::Symbol::Fehler);
    }
}

void frmRechnung::fahrtkostenGeklickt()
{
    ui->ssTab->setTabVisible(kReiterKosten, m_chkEigenschaften.at(kFahrtkosten)->isChecked());
}

void frmRechnung::tagespauschaleGeklickt()
{
    const bool tagespauschale = m_chkEigenschaften.at(kTagespauschale)->isChecked();
    // A day rate uses field 3 instead of field 2. The two fields are never enabled together.
    ui->txtRechnungsposition_2->setEnabled(!tagespauschale);
    ui->txtRechnungsposition_3->setEnabled(tagespauschale);
}

// A credit note carries neither travel costs nor day rates.
void frmRechnung::gutschriftGeklickt()
{
    const bool gutschrift = m_chkEigenschaften.at(kGutschrift)->isChecked();
    // Unticking the credit note enables the two boxes again but does not tick them again.
    for (const int kasten : {kFahrtkosten, kTagespauschale}) {
        if (gutschrift)
            m_chkEigenschaften.at(kasten)->setChecked(false);
        m_chkEigenschaften.at(kasten)->setEnabled(!gutschrift);
    }
    fahrtkostenGeklickt();
    tagespauschaleGeklickt();
}

void frmRechnung::reiterGewechselt(int reiter)
{
    if (reiter == kReiterKopf && m_modus == kBearbeiten) {
        // Returning to the header in Bearbeiten mode reloads the headers and moves to the first
        // one.
        RechnungenLaden();
    } else if (reiter == kReiterPosition) {
        RechnungsPositionenLaden(m_modus == kBearbeiten);
    } else if (reiter == kReiterUebersicht) {
        // The overview is shown only for an invoice with a number. Without one, positionSpeichern
        // runs instead.
        if (angezeigteRechnung())
            RechnungsuebersichtAnzeigen();
        else
            positionSpeichern();
    }
}

void frmRechnung::navigieren(qint16 richtung)
{
    const int reiter = ui->ssTab->currentIndex();
    // Navigation works on the record set of the current tab. On other tabs it does nothing. The
    // texts are saved before leaving a header.
    if (reiter == kReiterKopf && m_satz) {
        texteSpeichern();
        DatensatzNavigierenUndAnzeigen(m_cmdNav, richtung, *m_satz, [this] { RechnungsKopfDatenAnzeigen(); });
    } else if (reiter == kReiterPosition && m_positionen) {
        DatensatzNavigierenUndAnzeigen(m_cmdNav, richtung, *m_positionen, [this] { RechnungspositionAnzeigen(); });
    }
}

void frmRechnung::ausfuehren()
{
    const QString funktion = gewaehlteFunktion();
    if (funktion == kNeu)
        neu();
    else if (funktion == kAendern)
        RechnungAendern();
    else if (funktion == kVorschau)
        berichtStarten(false);
    else if (funktion == kDrucken)
        berichtStarten(true);
    else if (funktion == kERechnung)
        eRechnungSpeichern();
}

void frmRechnung::neu()
{
    texteSpeichern();
    grundzustand();
    Aufruf(kErstellen);
}

// The result is empty for a non-numeric text or a number of 0 or below. For example, "17" and
// "2024" give {17, 2024}, while an empty number field gives nothing.
std::optional<Rechnungsschluessel> frmRechnung::angezeigteRechnung() const
{
    bool nummerOk = false;
    bool jahrOk = false;
    const qint32 nummer = ui->txtRechnungsNr->text().toInt(&nummerOk);
    const int jahr = ui->txtRechnungsJahr->text().toInt(&jahrOk);
    if (!nummerOk || !jahrOk || nummer <= 0)
        return std::nullopt;
    return Rechnungsschluessel{nummer, static_cast<qint16>(jahr)};
}

// A missing number is logged with FehlenderWert and shown to the user. Callers only need to test
// the result.
std::optional<Rechnungsschluessel> frmRechnung::angezeigteRechnungOderMelden() const
{
    std::optional<Rechnungsschluessel> rechnung = angezeigteRechnung();
    if (!rechnung) {
        FehlerProtokollieren(DatenFehler::mitNummer(Fehlernummer::FehlenderWert), QStringLiteral("Keine Rechnungsnummer vorhanden"),
                             QStringLiteral("cmdAusfuehren_Click") + kFormular);
        Meldung::zeigen(kAnzeigefehler, Meldung::Symbol::Fehler);
    }
    return rechnung;
}

// The shown invoice as XRechnung XML or, for a ".pdf" name, as ZUGFeRD PDF.
void frmRechnung::eRechnungSpeichern()
{
    if (const std::optional<Rechnungsschluessel> rechnung = angezeigteRechnungOderMelden())
        ERechnungSpeichernLassen(this, *rechnung, QStringLiteral("ERechnung") + kFormular);
}

Rechnungskopf frmRechnung::kopfLesen() const
{
    Rechnungskopf kopf;
    // The Mandant and customer IDs are parsed from the combo texts, which show the numbers.
    kopf.adressenID = ui->cmbMandant->currentText().toInt();
    kopf.kundenNr = ui->cmbKunde->currentText().toInt();
    kopf.zahlungsbedingungID = FindeZahlungsbedingungID(ui->cmbZahlungsbedingung->currentText());
    kopf.zahlungsartID = ui->cmbZahlunsart->currentText().isEmpty() ? 0 : FindeZahlungsArtID(ui->cmbZahlunsart->currentText());
    kopf.bemerkung = ui->txtBemerkungen->toPlainText();
    kopf.fahrtkosten = m_chkEigenschaften.at(kFahrtkosten)->isChecked();
    kopf.tagespauschale = m_chkEigenschaften.at(kTagespauschale)->isChecked();
    kopf.gutschrift = m_chkEigenschaften.at(kGutschrift)->isChecked();
    // The combo index is turned back into the treatment. An index of -1, meaning no selection,
    // becomes reason 0 through std::max.
    kopf.steuer = Steuerbehandlungen::ausZahl(ui->cmbSteuerbehandlung->currentIndex());
    kopf.befreiungsgrund = std::max(0, ui->cmbBefreiungsgrund->currentIndex());
    // This can throw RechnungskopfUngueltig for an unreadable date, so kopfLesen throws too.
    const Leistungszeit leistung = leistungszeitLesen();
    kopf.leistungsbeginn = leistung.beginn;
    kopf.leistungsende = leistung.ende;
    // The referenced invoice comes from the last bezugAnzeigen and is not read here.
    kopf.bezug = m_bezug;
    return kopf;
}

// The service date, or the period with the box ticked; the header's date
// applies to all positions.
void frmRechnung::leistungszeitAnzeigen(const Leistungszeit& zeit)
{
    ui->txtLeistungsbeginn->setText(Anzeigeformat::datum(zeit.beginn));
    ui->chkLeistungszeitraum->setChecked(zeit.istZeitraum());
    ui->txtLeistungsende->setText(zeit.istZeitraum() ? Anzeigeformat::datum(zeit.ende) : QString());
    // The end field can be edited only for a period.
    ui->txtLeistungsende->setEnabled(zeit.istZeitraum());
}

// A period just ticked starts as one day, ready for its end to be typed over.
void frmRechnung::leistungszeitraumGeklickt()
{
    const bool zeitraum = ui->chkLeistungszeitraum->isChecked();
    ui->txtLeistungsende->setEnabled(zeitraum);
    // An empty end is prefilled with the start text. For example, start 03.05.2024 gives the same
    // date as the end.
    if (zeitraum && ui->txtLeistungsende->text().trimmed().isEmpty())
        ui->txtLeistungsende->setText(ui->txtLeistungsbeginn->text().trimmed());
}

// Throws RechnungskopfUngueltig for a date that cannot be read.
Leistungszeit frmRechnung::leistungszeitLesen() const
{
    Leistungszeit zeit;
    const std::optional<QDate> beginn = DatumAusEingabe(ui->txtLeistungsbeginn->text());
    if (!beginn)
        throw RechnungskopfUngueltig(QStringLiteral("Bitte geben Sie ein gültiges Leistungsdatum ein (TT.MM.JJJJ)."));
    zeit.beginn = *beginn;
    // Without a period, ende stays default-constructed.
    if (!ui->chkLeistungszeitraum->isChecked())
        return zeit;
    const std::optional<QDate> ende = DatumAusEingabe(ui->txtLeistungsende->text());
    if (!ende)
        throw RechnungskopfUngueltig(
            QStringLiteral("Bitte geben Sie ein gültiges Ende des Leistungszeitraums ein (TT.MM.JJJJ)."));
    zeit.ende = *ende;
    return zeit;
}

// The header of a new invoice; a credit note first asks for the invoice it
// credits. Nothing when the user cancels or the list cannot be read.
std::optional<Rechnungskopf> frmRechnung::neuerKopf()
{
    Rechnungskopf kopf = kopfLesen();
    // Only a credit note needs the extra dialog. Other headers return at once.
    if (!kopf.gutschrift)
        return kopf;
    try {
        // The dialog offers the invoices of the header's customer. Cancelling returns nothing, so
        // no credit note is created.
        const frmGutschriftBezug::Wahl wahl = frmGutschriftBezug::Erfragen(kopf.kundenNr, this);
        if (wahl.abgebrochen)
            return std::nullopt;
        kopf.bezug = wahl.bezug;
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Rechnungen des Kunden"),
                             QStringLiteral("GutschriftBezug") + kFormular);
        FehlerMelden(fehler);
        return std::nullopt;
    }
    return kopf;
}

// Under the customer: the invoice the shown credit note credits, if any.
void frmRechnung::bezugAnzeigen(const std::optional<Rechnungsschluessel>& gutschrift)
{
    std::optional<Bezugsrechnung> bezug;
    if (gutschrift) {
        // A failed read is only logged and leaves the label hidden and m_bezug empty.
        try {
            Datenbank db;
            bezug = Rechnungsbestand::BezugLesen(db, *gutschrift);
        } catch (const DatenFehler& fehler) {
            FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Bezugsrechnung"),
                                 QStringLiteral("GutschriftBezug") + kFormular);
        }
    }
    // Only the referenced invoice's key is kept. kopfLesen writes it back with every header.
    m_bezug = bezug ? std::optional(bezug->rechnung) : std::nullopt;
    ui->lblBezug->setText(bezug ? Rechnungsbestand::Bezugstext(*bezug) : QString());
    ui->lblBezug->setVisible(bezug.has_value());
}

void frmRechnung::RechnungAendern()
{
    const std::optional<Rechnungsschluessel> rechnung = angezeigteRechnungOderMelden();
    if (!rechnung)
        return;
    // The header is written with today's date and the current user. A refused write leaves the
    // fields as they are.
    const bool gespeichert = schreibversuch(
        [&] { Rechnungsbestand::RechnungAendern(*rechnung, kopfLesen(), Uhr::jetzt().date(), Laufzeit::AktuellerAnwender); },
        QStringLiteral("Fehler beim Ändern der Rechnung"), QStringLiteral("RechnungAendern") + kFormular);
    if (!gespeichert)
        return;
    bezugAnzeigen(rechnung);
    Meldung::zeigen(QStringLiteral("Rechnung erfolgreich geändert!"), Meldung::Symbol::Warnung);
}

void frmRechnung::berichtStarten(bool drucken)
{
    const std::optional<Rechnungsschluessel> rechnung = angezeigteRechnungOderMelden();
    if (!rechnung)
        return;
    texteSpeichern();
    Berichtsauftrag auftrag;
    // The report is chosen by the credit-note box, not by the stored header.
    auftrag.bericht = m_chkEigenschaften.at(kGutschrift)->isChecked() ? QStringLiteral("rptGutschrift")
                                                                      : QStringLiteral("rptRechnung");
    auftrag.drucken = drucken;
    auftrag.rechnungsNr = rechnung->nummer;
    auftrag.jahr = rechnung->jahr;
    auftrag.mandant = ui->cmbMandant->currentText().toInt();
    const Berichtsergebnis ergebnis = BerichtVorschauDrucken(auftrag);
    // Only a confirmed print marks the invoice printed. A preview or a cancelled print leaves it
    // changeable.
    if (!drucken || ergebnis != Berichtsergebnis::Gedruckt)
        return;
    try {
        Rechnungsbestand::AlsGedrucktMarkieren(*rechnung);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim setzten des Verarbeitsungstatus"),
                             QStringLiteral("Verarbeitungsstatus"));
        FehlerMelden(fehler);
    }
    // Whatever the status write did, the paper is out: the invoice is not changed here any more.
    unveraenderbarZeigen(true);
}

// The VAT box: the treatment combo and the MwSt check box mirror each other
// (ticked exactly for a taxable invoice); a reason only for a tax-free one.
void frmRechnung::steuerVerbinden()
{
    // The combo items are filled in the enum order, because the index and Steuerbehandlung are
    // converted into each other by number.
    ui->cmbSteuerbehandlung->addItems(Steuerbehandlungen::namen());
    ui->cmbBefreiungsgrund->addItems(Steuerbehandlungen::befreiungsgruende());
    // setChecked on the box does not emit clicked, so these two handlers do not trigger each other
    // in a loop.
    connect(ui->cmbSteuerbehandlung, &QComboBox::currentIndexChanged, this, [this](int index) {
        const Steuerbehandlung behandlung = Steuerbehandlungen::ausZahl(index);
        m_chkEigenschaften.at(kMwSt)->setChecked(Steuerbehandlungen::mitMwSt(behandlung));
        ui->cmbBefreiungsgrund->setEnabled(behandlung == Steuerbehandlung::Steuerfrei);
    });
    // Ticking the box chooses Steuerpflichtig. Unticking it chooses Steuerfrei with the general
    // exemption reason.
    connect(m_chkEigenschaften.at(kMwSt), &QCheckBox::clicked, this, [this](bool mitMwSt) {
        steuerZeigen({mitMwSt ? Steuerbehandlung::Steuerpflichtig : Steuerbehandlung::Steuerfrei,
                      Steuerbehandlungen::AllgemeinerBefreiungsgrund});
    });
}

void frmRechnung::steuerZeigen(const Steuerbehandlungen::GespeicherteSteuer& steuer)
{
    // For a taxable invoice, the reason combo is reset to the general reason and disabled.
    ui->cmbBefreiungsgrund->setCurrentIndex(steuer.behandlung == Steuerbehandlung::Steuerfrei
                                                ? steuer.befreiungsgrund
                                                : Steuerbehandlungen::AllgemeinerBefreiungsgrund);
    ui->cmbSteuerbehandlung->setCurrentIndex(static_cast<int>(steuer.behandlung));
    // Also when the index stays: the mirror must hold after a reset.
    m_chkEigenschaften.at(kMwSt)->setChecked(Steuerbehandlungen::mitMwSt(steuer.behandlung));
    ui->cmbBefreiungsgrund->setEnabled(steuer.behandlung == Steuerbehandlung::Steuerfrei);
}

void frmRechnung::steuerLesen(const Rechnungsschluessel& rechnung)
{
    try {
        Datenbank db;
        // If the read fails, it is only logged and the tax controls keep their previous values.
        steuerZeigen(Steuerregeln::Lesen(db, rechnung).steuer);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, kAnzeigefehler, QStringLiteral("RechnungsKopfDatenAnzeigen") + kFormular);
    }
}

// A new invoice proposes the treatment that fits the chosen customer.
void frmRechnung::steuerVorschlagen()
{
    try {
        Datenbank db;
        // The proposal always starts with the general exemption reason.
        steuerZeigen({Steuerregeln::VorschlagFuerKunde(db, ui->cmbKunde->currentText().toInt()),
                      Steuerbehandlungen::AllgemeinerBefreiungsgrund});
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, kAnzeigefehler, QStringLiteral("cmbKunde_Click") + kFormular);
    }
}

// After printing, or for an invoice printed elsewhere: nothing that writes is offered.
void frmRechnung::unveraenderbarZeigen(bool unveraenderbar)
{
    // The flag is stored before fahrkostenGeaendert and katalogFreigeben run again, so they see
    // the new state.
    m_unveraenderbar = unveraenderbar;
    for (QPushButton* knopf : {ui->cmdNew, ui->cmdDelete, ui->cmdKopfTextAendern, ui->cmdFusstextAendern})
        knopf->setEnabled(!unveraenderbar);
    for (QPlainTextEdit* text : {ui->txtKopftext, ui->txtFusstext})
        text->setReadOnly(unveraenderbar);
    fahrkostenGeaendert();
    katalogFreigeben();
}

// The customer of a stored invoice never changes.
void frmRechnung::kundenwahlSperren(bool gesperrt)
{
    ui->cmbKunde->setEnabled(!gesperrt);
    ui->cmdSuchen->setEnabled(!gesperrt);
}

// Runs a write of the rules; a refused or failed write is shown and logged
// and leaves the input as it is.
bool frmRechnung::schreibversuch(const std::function<void()>& schreiben, const QString& beschreibung,
                                 const QString& funktionsname)
{
    // The specific rule exceptions are caught before DatenFehler. A refused change also switches
    // the form to read-only, and an invalid header only warns without logging.
    try {
        schreiben();
        return true;
    } catch (const RechnungNichtVeraenderbar&) {
        Meldung::zeigen(RechnungNichtVeraenderbar::meldung(), Meldung::Symbol::Information);
        unveraenderbarZeigen(true);
    } catch (const RechnungskopfUngueltig& fehler) {
        Meldung::zeigen(fehler.meldung(), Meldung::Symbol::Warnung);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, beschreibung, funktionsname);
        FehlerMelden(fehler);
    }
    return false;
}

// The header and footer texts hand a chosen text to the invoice editor only
// while it was the last invoicing screen the user worked in.
void frmRechnung::showEvent(QShowEvent* ereignis)
{
    Stammdatenfenster::showEvent(ereignis);
    // Each showing makes this form the active process again.
    Laufzeit::AktiverVorgang = kAufrufer;
    auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The MDI connection is made only once per form, guarded by m_aktivierungVerbunden. Without
    // the guard, every show would add another handler.
    if (!rahmen || !rahmen->mdiArea() || m_aktivierungVerbunden)
        return;
    m_aktivierungVerbunden = true;
    // The handler captures only the subwindow. It marks this form active whenever its window is
    // activated again.
    connect(rahmen->mdiArea(), &QMdiArea::subWindowActivated, this, [rahmen](QMdiSubWindow* aktiv) {
        if (aktiv == rahmen)
            Laufzeit::AktiverVorgang = kAufrufer;
    });
}

void frmRechnung::entladen()
{
    // The texts are saved only while the form is visible.
    if (isVisible())
        texteSpeichern();
    m_positionen.reset();
    Stammdatenfenster::entladen();
    // After unloading, the next customer choice treats the invoice as new again, because
    // m_kopfGespeichert is false.
    m_kopfGespeichert = false;
    m_auswahlAktiv = false;
}
