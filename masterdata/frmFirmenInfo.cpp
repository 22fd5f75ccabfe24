/*
 * Shows and stores the firm's own address records (Mandanten) with bank data, logo and DATEV
 * settings, on top of Stammdatenfenster. Aufruf loads the window once: it fills the salutation,
 * industry and bank-code lists, opens qryAdressenAnzeigen into m_satz and shows its current row,
 * then sets the mode and, for Erstellen, clears most fields. datensatzAnzeigen copies each column
 * into its widget, then the bank name, the logo and the Mandant's DATEV settings, and keeps the
 * row as read in m_gezeigt. ausfuehren validates, then speichern writes to Adressen through its
 * own Datenbank, stores the DATEV settings and reopens the browse query. The free function PLZOrt
 * refills the postcode and place boxes.
 */
#include "frmFirmenInfo.h"
#include "ui_frmFirmenInfo.h"

#include "Iban.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "DatevExport.h"
#include "Listenfueller.h"
#include "Logbuch.h"
#include "Lastschriftmandat.h"
#include "Meldung.h"
#include "Nachschlagen.h"
#include "Nummernkreise.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Steuerelemente.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTimer>


namespace {

// Compared with the mode string passed to Aufruf; any other mode makes ausfuehren do nothing.
const QString kErstellen = QStringLiteral("Erstellen");
const QString kBearbeiten = QStringLiteral("Bearbeiten");
// Appended to the place name given to the error log, so entries name this window.
const QString kFormular = QStringLiteral(";Formular=FirmenInfo");
// Placeholder text of the logo label; logopfad turns it into an empty path before saving.
const QString kLogoVorgabe = QStringLiteral("Datei und Pfadangabe");
// Shown both when editing lacks a Mandant number and when that number finds no record.
const QString kKeinMandant = QStringLiteral("Bitte pflegen Sie Ihre Stammdaten!");
const QString kLogoFilter = QStringLiteral(
    "Bitmaps (*.bmp);;Gif (*.gif *.dib);;Metafile (*wmf *.emf);;Jpg-Dateien (*.jpg *.jpeg);;Symbole (*.ico *.cur)");

// New entries; the box keeps the text it showed.
void neuFuellen(QComboBox* liste, const QStringList& eintraege)
{
    // Signals stay blocked for the whole refill, so clearing and adding entries triggers no
    // connected slot.
    const QSignalBlocker stumm(liste);
    const QString text = liste->currentText();
    liste->clear();
    liste->addItems(eintraege);
    // Adding items to an empty box selects the first one. Index -1 undoes that, and the saved text
    // is put back. Example: a box showing "8000" still shows "8000" afterwards, with no entry
    // selected.
    liste->setCurrentIndex(-1);
    liste->setEditText(text);
}

} // namespace

void PLZOrt(QComboBox* plz, QComboBox* ort)
{
    const Sanduhr sanduhr;
    try {
        Datenbank db;
        // Every row: a postcode that serves several places is listed once per place.
        const QStringList postleitzahlen = db.ersteSpalte(QStringLiteral("SELECT Plz FROM PLZ ORDER BY PLZ"));
        // Each place once whatever its letter case, in German order.
        const QStringList orte =
            db.ersteSpalte(QStringLiteral("SELECT MIN(Ort COLLATE DEUTSCH) FROM PLZ GROUP BY faltung(Ort) ORDER BY faltung(Ort)"));
        // Both boxes are refilled only after both queries succeeded.
        neuFuellen(plz, postleitzahlen);
        neuFuellen(ort, orte);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Ermitteln der Postleitzahlen und Orte."), QStringLiteral("PLZOrt"));
    }
}

frmFirmenInfo::frmFirmenInfo(QWidget* eltern)
    : Stammdatenfenster(eltern)
    , ui(std::make_unique<Ui::frmFirmenInfo>())
{
    // setupUi comes first because m_txt collects the "txt" fields it creates. The numbers in m_txt
    // are used as fixed slots throughout this file.
    ui->setupUi(this);
    m_txt = Steuerelementfeld<QLineEdit>(this, QStringLiteral("txt"));
    funktionsrahmenVerbinden();
    m_cmdAusfuehren->setEnabled(false);

    // Postcode and place stay as typed: no completion, no new list entries.
    for (QComboBox* liste : {ui->cmbPLZ, ui->cmbOrt}) {
        liste->setCompleter(nullptr);
        liste->setInsertPolicy(QComboBox::NoInsert);
        // feldVerlassen reacts to exactly these two boxes: leaving one fills the other.
        verlassenBeobachten(liste);
    }
    for (QLineEdit* feld : std::as_const(m_txt)) {
        // m_txt may hold null at a number that has no field, so each entry is checked.
        if (feld)
            hinweisBeiFokus(feld);
    }
    hinweisBeiFokus(ui->cmbAnrede, false);

    connect(ui->cmbBranche, &QComboBox::currentIndexChanged, this,
            [this] { StatuszeileSetzen(ui->cmbBranche->toolTip()); });
    connect(ui->cmbBlz, &QComboBox::activated, this, &frmFirmenInfo::bankAnzeigen);
    connect(ui->cmbPLZ, &QComboBox::activated, this, &frmFirmenInfo::ortSuchen);
    connect(ui->cmbOrt, &QComboBox::activated, this, &frmFirmenInfo::plzSuchen);
    connect(ui->cmdEinlesen, &QPushButton::clicked, this, [this] { PLZOrt(ui->cmbPLZ, ui->cmbOrt); });
    connect(ui->cmdDurchsuchen, &QPushButton::clicked, this, &frmFirmenInfo::logoWaehlen);

    const QLocale deutsch(QLocale::German, QLocale::Germany);
    // Each month carries its number 1 to 12 as item data, which datevAnzeigen finds with findData
    // and datevEingabe reads back. The names come from the German locale whatever the system
    // locale is.
    for (int monat = 1; monat <= 12; ++monat)
        ui->cmbDatevWJBeginn->addItem(deutsch.standaloneMonthName(monat), monat);
    for (int laenge = 4; laenge <= 8; ++laenge)
        ui->cmbDatevKontenlaenge->addItem(QString::number(laenge), laenge);
    ui->cmbDatevKontenrahmen->addItems({QStringLiteral("SKR03"), QStringLiteral("SKR04")});
    // One validator serves all DATEV number fields. It is owned by the window and accepts up to 9
    // digits or nothing, so "1234567890" cannot be typed. toLongLong therefore sees at most
    // 999999999, or 0 for an empty field.
    auto* ziffern = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this);
    ui->txtDatevBeraternummer->setValidator(ziffern);
    ui->txtDatevMandantennummer->setValidator(ziffern);
    for (const auto& [feld, wert] : datevFelder())
        feld->setValidator(ziffern);
    // Fills only the account fields and the account length from the chosen chart. The consultant
    // number, the client number and the fiscal-year start keep what they show.
    connect(ui->cmdDatevStandard, &QPushButton::clicked, this, [this] {
        const Datev::Einstellungen standard = Datev::Standard(ui->cmbDatevKontenrahmen->currentText());
        for (const auto& [feld, wert] : datevFelder())
            feld->setText(QString::number(standard.*wert));
        ui->cmbDatevKontenlaenge->setCurrentIndex(ui->cmbDatevKontenlaenge->findData(standard.kontenlaenge));
    });
}

QList<QPair<QLineEdit*, qint64 Datev::Einstellungen::*>> frmFirmenInfo::datevFelder() const
{
    using E = Datev::Einstellungen;
    // One table links each line edit to its member. Showing, reading and the Standard button all
    // walk it, so a new DATEV account field needs one entry here.
    return {{ui->txtDatevKonto19, &E::konto19},
            {ui->txtDatevKonto16, &E::konto16},
            {ui->txtDatevKonto7, &E::konto7},
            {ui->txtDatevKontoReverseCharge, &E::kontoReverseCharge},
            {ui->txtDatevKontoAusfuhr, &E::kontoAusfuhr},
            {ui->txtDatevKontoNichtSteuerbar, &E::kontoNichtSteuerbar},
            {ui->txtDatevKontoSteuerfrei, &E::kontoSteuerfrei},
            {ui->txtDatevDebitorenOffset, &E::debitorenOffset},
            {ui->txtDatevBankkonto, &E::bankkonto}};
}

void frmFirmenInfo::datevAnzeigen(const std::optional<Datev::Einstellungen>& gespeichert)
{
    // A Mandant without stored settings gets the SKR03 defaults.
    const Datev::Einstellungen e = gespeichert.value_or(Datev::Standard(QStringLiteral("SKR03")));
    // Zero or a negative value shows as an empty box, which datevEingabe reads back as 0.
    const auto zahl = [](qint64 wert) { return wert > 0 ? QString::number(wert) : QString(); };
    ui->txtDatevBeraternummer->setText(zahl(e.beraternummer));
    ui->txtDatevMandantennummer->setText(zahl(e.mandantennummer));
    ui->cmbDatevWJBeginn->setCurrentIndex(ui->cmbDatevWJBeginn->findData(e.wjBeginnMonat));
    ui->cmbDatevKontenlaenge->setCurrentIndex(ui->cmbDatevKontenlaenge->findData(e.kontenlaenge));
    // A chart name that is not in the list leaves the index at -1.
    ui->cmbDatevKontenrahmen->setCurrentIndex(ui->cmbDatevKontenrahmen->findText(e.kontenrahmen));
    for (const auto& [feld, wert] : datevFelder())
        feld->setText(zahl(e.*wert));
}

Datev::Einstellungen frmFirmenInfo::datevEingabe() const
{
    Datev::Einstellungen e;
    // toLongLong gives 0 for empty or non-numeric text, so unset numbers are stored as 0.
    e.beraternummer = ui->txtDatevBeraternummer->text().toLongLong();
    e.mandantennummer = ui->txtDatevMandantennummer->text().toLongLong();
    e.wjBeginnMonat = ui->cmbDatevWJBeginn->currentData().toInt();
    e.kontenlaenge = ui->cmbDatevKontenlaenge->currentData().toInt();
    e.kontenrahmen = ui->cmbDatevKontenrahmen->currentText();
    for (const auto& [feld, wert] : datevFelder())
        e.*wert = feld->text().toLongLong();
    return e;
}

frmFirmenInfo::~frmFirmenInfo() = default;

void frmFirmenInfo::Aufruf(const QString& modus)
{
    // Lists and the query are loaded once, on the first call for which geladen() is false.
    if (!geladen())
        laden();
    m_modus = modus;
    NavigationAnzeigen(this, modus == kBearbeiten);
    if (modus == kErstellen) {
        // Mandant, industry, bank code, remarks and logo keep what was shown.
        for (int nummer = 1; nummer < m_txt.size(); ++nummer) {
            if (m_txt.at(nummer))
                m_txt.at(nummer)->clear();
        }
        for (QLineEdit* feld : {ui->txtIBAN, ui->txtBIC, ui->txtUStIdNr, ui->txtGlaeubigerID})
            feld->clear();
        // -1 shows no salutation, rather than the "Firma" that anredenFuellen preselects.
        ui->cmbAnrede->setCurrentIndex(-1);
        ui->cmbPLZ->setEditText(QString());
        ui->cmbOrt->setEditText(QString());
        // A new Mandant starts from the SKR03 defaults on the DATEV tab.
        datevAnzeigen(std::nullopt);
    }
    // The function box offers only the mode just set.
    funktionenSetzen({modus});
    FensterZeigen(this);
}

void frmFirmenInfo::laden()
{
    const Sanduhr sanduhr;
    // The lists are filled before the record is shown, so its salutation, industry and bank code
    // meet filled boxes.
    anredenFuellen();
    branchenFuellen();
    ui->cmbBlz->clear();
    BLZAnzeigen(ui->cmbBlz);
    // oeffnen leaves m_satz null on failure, which the check below guards against.
    oeffnen();
    // Loading shows what it could read.
    if (m_satz && !m_satz->istLeer()) {
        try {
            datensatzAnzeigen();
        } catch (const DatenFehler&) {
        }
    }
    StatuszeileSetzen(QStringLiteral("Firmenstamm geladen..."));
    ui->SSTab->setCurrentIndex(0);
}

// A fixed list; a text missing from Anreden is stored as salutation 0.
void frmFirmenInfo::anredenFuellen()
{
    // Clearing first keeps a second call from listing each salutation twice.
    ui->cmbAnrede->clear();
    ui->cmbAnrede->addItems({QStringLiteral("Herr"), QStringLiteral("Frau"), QStringLiteral("Eheleute"),
                             QStringLiteral("Gesellschaft"), QStringLiteral("Firma")});
    ui->cmbAnrede->setCurrentIndex(ui->cmbAnrede->findText(QStringLiteral("Firma")));
}

void frmFirmenInfo::branchenFuellen()
{
    // The box is cleared before the query, so a failed query leaves it empty. The error is only
    // logged; no message is shown.
    ui->cmbBranche->clear();
    try {
        Datenbank db;
        // The list is sorted as the user reads it, not by character codes.
        ui->cmbBranche->addItems(
            db.ersteSpalte(QStringLiteral("SELECT Bezeichnung FROM Branchen ORDER BY Bezeichnung COLLATE DEUTSCH")));
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Einlesen der Branchen."), QStringLiteral("Form_Load") + kFormular);
    }
}

void frmFirmenInfo::oeffnen()
{
    try {
        // The connection is created first because the recordset is opened on it.
        m_db = std::make_unique<Datenbank>();
        m_satz = std::make_unique<Recordset>(Recordset::abfrage(*m_db, QStringLiteral("qryAdressenAnzeigen")));
    } catch (const DatenFehler& fehler) {
        // m_satz goes before m_db, the connection it was opened on. A null m_satz then means
        // nothing is open.
        m_satz.reset();
        m_db.reset();
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Öffnen des Firmenstamms."), QStringLiteral("Form_Load") + kFormular);
    }
}

void frmFirmenInfo::datensatzAnzeigen()
{
    if (!hatAktuelleZeile())
        throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz);
    // Each field on its own: one that cannot be shown is skipped.
    const auto zeigen = [this](const char* spalte, QWidget* ziel) {
        try {
            TextSetzen(ziel, m_satz->text(QString::fromLatin1(spalte)));
        } catch (const DatenFehler&) {
        }
    };
    zeigen("AdressenID", ui->txtMandant);
    zeigen("Anrede", ui->cmbAnrede);
    zeigen("Bezeichnung", ui->cmbBranche);
    // The m_txt numbers matched to columns here (1 to 3, 6 to 11, 14, 15) are the same ones
    // speichern writes, so a renumbered field must change in both.
    zeigen("Name", m_txt.at(1));
    zeigen("Strasse", m_txt.at(2));
    zeigen("Region", m_txt.at(3));
    zeigen("plz", ui->cmbPLZ);
    zeigen("Ort", ui->cmbOrt);
    zeigen("Ortsteil", m_txt.at(6));
    zeigen("Postfach", m_txt.at(7));
    zeigen("Telefon", m_txt.at(8));
    zeigen("Telefax", m_txt.at(9));
    zeigen("EMail", m_txt.at(10));
    zeigen("Internet", m_txt.at(11));
    zeigen("BLZ", ui->cmbBlz);
    // Runs right after the bank code is set, so the bank name in field 12 follows that code.
    bankAnzeigen();
    zeigen("Konto", m_txt.at(14));
    zeigen("UStNr", m_txt.at(15));
    zeigen("IBAN", ui->txtIBAN);
    zeigen("BIC", ui->txtBIC);
    zeigen("UStIdNr", ui->txtUStIdNr);
    zeigen("GlaeubigerID", ui->txtGlaeubigerID);
    zeigen("Bemerkungen", ui->txtBemerkung);
    zeigen("logo", ui->lblLogo);
    // false keeps the current picture when the stored file cannot be decoded. A missing file still
    // clears it.
    logoLaden(ui->lblLogo->text(), false);
    // This snapshot from table Adressen is what a later change in speichern is checked against.
    m_gezeigt = m_satz->geleseneZeile(QStringLiteral("Adressen"));
    try {
        // The Mandant number comes from the box; text that is not a number gives 0. A read error
        // falls back to the defaults.
        datevAnzeigen(Datev::Lesen(*m_db, ui->txtMandant->text().toInt()));
    } catch (const DatenFehler&) {
        datevAnzeigen(std::nullopt);
    }
}

// The bank name belongs to the code shown; without a code there is none.
void frmFirmenInfo::bankAnzeigen()
{
    // Index 0 or above means an entry is chosen. A typed code that matches no entry leaves the
    // name empty.
    if (ui->cmbBlz->currentIndex() >= 0)
        m_txt.at(12)->setText(FindeBankname(ui->cmbBlz));
    else
        m_txt.at(12)->clear();
}

// A missing file empties the picture; a file that cannot be read empties it
// only when `fehlerLeert` (a chosen file), else the picture stays as it was.
void frmFirmenInfo::logoLaden(const QString& pfad, bool fehlerLeert)
{
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) {
        ui->PicLogo->clear();
        return;
    }
    QImageReader leser(pfad);
    // read() returns a null image for any file it cannot decode.
    const QImage bild = leser.read();
    if (!bild.isNull())
        ui->PicLogo->setPixmap(QPixmap::fromImage(bild));
    else if (fehlerLeert)
        ui->PicLogo->clear();
}

void frmFirmenInfo::logoWaehlen()
{
    const QString pfad = Meldung::dateiOeffnen(this, QStringLiteral("Öffnen"), kLogoFilter);
    // A cancelled dialog returns an empty path and changes nothing.
    if (pfad.isEmpty())
        return;
    // The absolute path is stored, so the saved logo does not depend on the working directory.
    ui->lblLogo->setText(QFileInfo(pfad).absoluteFilePath());
    logoLaden(ui->lblLogo->text(), true);
}

QString frmFirmenInfo::logopfad() const
{
    const QString text = ui->lblLogo->text();
    return text == kLogoVorgabe ? QString() : text;
}

void frmFirmenInfo::ortSuchen()
{
    const QString plz = ui->cmbPLZ->currentText();
    // The place is always replaced by the postcode's place. Example: choosing "10115" overwrites
    // whatever place was typed.
    if (!plz.isEmpty())
        ui->cmbOrt->setEditText(FindeOrt(plz));
}

void frmFirmenInfo::plzSuchen()
{
    const QString ort = ui->cmbOrt->currentText();
    // A postcode is filled in only while its box is empty, so choosing a place never replaces a
    // postcode already entered.
    if (!ort.isEmpty() && ui->cmbPLZ->currentText().isEmpty())
        ui->cmbPLZ->setEditText(FindePLZ(ort));
}

void frmFirmenInfo::feldVerlassen(QObject* steuerelement)
{
    if (steuerelement == ui->cmbPLZ)
        ortSuchen();
    else if (steuerelement == ui->cmbOrt)
        plzSuchen();
}

bool frmFirmenInfo::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::FocusIn) {
        // A click would place the cursor after the focus came; select afterwards.
        if (auto* feld = qobject_cast<QLineEdit*>(objekt); feld && m_txt.contains(feld))
            QTimer::singleShot(0, feld, &QLineEdit::selectAll);
    }
    return Stammdatenfenster::eventFilter(objekt, ereignis);
}

void frmFirmenInfo::ausfuehren()
{
    const bool erstellen = m_modus == kErstellen;
    if (!erstellen && m_modus != kBearbeiten)
        return;
    // A true result means a field is missing and stops here. Field 12 is the bank name that
    // bankAnzeigen sets, so a bank code must be chosen from the list.
    if (PflichtfelderPruefen({ui->cmbBranche, m_txt.at(1), m_txt.at(2), ui->cmbAnrede, ui->cmbPLZ, ui->cmbOrt, m_txt.at(8),
                              m_txt.at(12), m_txt.at(14)}))
        return;
    // A wrong IBAN would put a false account on invoices and e-invoices.
    if (!ui->txtIBAN->text().trimmed().isEmpty() && !Iban::gueltig(ui->txtIBAN->text())) {
        Meldung::zeigen(QStringLiteral("Die IBAN ist ungültig (Prüfziffer falsch)."), Meldung::Symbol::Fehler);
        ui->txtIBAN->setFocus();
        return;
    }
    // Direct debits need it exact; an empty one only means no direct debits.
    if (!ui->txtGlaeubigerID->text().trimmed().isEmpty()) {
        if (const QString fehler = GlaeubigerID::fehler(ui->txtGlaeubigerID->text()); !fehler.isEmpty()) {
            Meldung::zeigen(fehler, Meldung::Symbol::Fehler);
            ui->txtGlaeubigerID->setFocus();
            return;
        }
    }
    // Editing finds its record by this number, so it cannot be empty.
    if (!erstellen && ui->txtMandant->text().trimmed().isEmpty()) {
        Meldung::zeigen(kKeinMandant, Meldung::Symbol::Fehler);
        return;
    }
    speichern(erstellen);
}

void frmFirmenInfo::speichern(bool erstellen)
{
    // Declared outside the try so that the number can be shown after a successful save.
    qint16 neueNummer = 0;
    try {
        // Lookups first, so that a failing one does not use up a number.
        const qint16 anredeID = FindeAnredeID(ui->cmbAnrede->currentText());
        const quint8 branchenID = FindeBranchenID(ui->cmbBranche->currentText());

        Datenbank db;
        // "0 = 1" opens an updatable set with Adressen's columns but no rows, only to add one.
        // Editing binds the number as a parameter.
        Recordset adressen = erstellen
            ? Recordset::sql(db, QStringLiteral("SELECT * FROM Adressen WHERE 0 = 1"), {}, RecordsetArt::Dynaset)
            : Recordset::sql(db, QStringLiteral("SELECT * FROM Adressen WHERE AdressenID = ?"),
                             {ui->txtMandant->text().trimmed().toInt()}, RecordsetArt::Dynaset);
        if (erstellen) {
            adressen.hinzufuegen();
            // Drawn only after the lookups and the query succeeded.
            neueNummer = NaechsteNummer(QStringLiteral("Mandant"), 1);
            adressen.setze(QStringLiteral("AdressenID"), neueNummer);
        } else if (adressen.istLeer()) {
            Meldung::zeigen(kKeinMandant, Meldung::Symbol::Fehler);
            return;
        } else {
            adressen.bearbeiten(m_gezeigt);
        }
        const auto text = [&adressen](const char* spalte, const QString& wert) {
            adressen.setze(QString::fromLatin1(spalte), Speichertext(wert));
        };
        adressen.setze(QStringLiteral("AnredeID"), anredeID);
        adressen.setze(QStringLiteral("BranchenID"), branchenID);
        text("Name", m_txt.at(1)->text());
        text("Strasse", m_txt.at(2)->text());
        text("Region", m_txt.at(3)->text());
        text("plz", ui->cmbPLZ->currentText());
        text("Ort", ui->cmbOrt->currentText());
        text("Ortsteil", m_txt.at(6)->text());
        text("Postfach", m_txt.at(7)->text());
        text("Telefon", m_txt.at(8)->text());
        text("Telefax", m_txt.at(9)->text());
        text("EMail", m_txt.at(10)->text());
        text("Internet", m_txt.at(11)->text());
        // The bank code is stored as a number; empty or non-numeric text becomes 0.
        adressen.setze(QStringLiteral("BLZ"), ui->cmbBlz->currentText().toLongLong());
        text("Konto", m_txt.at(14)->text());
        text("UStNr", m_txt.at(15)->text());
        text("IBAN", Iban::normalisiert(ui->txtIBAN->text()));
        // Stored trimmed and upper-case, e.g. " deutdeff" becomes "DEUTDEFF".
        text("BIC", ui->txtBIC->text().trimmed().toUpper());
        text("UStIdNr", ui->txtUStIdNr->text().trimmed());
        text("GlaeubigerID", GlaeubigerID::normalisiert(ui->txtGlaeubigerID->text()));
        text("Bemerkungen", ui->txtBemerkung->toPlainText());
        text("logo", logopfad());
        // After writing, m_gezeigt becomes the row just stored, so an immediate second save is not
        // seen as someone else's change.
        adressen.aktualisieren();
        m_gezeigt = adressen.geleseneZeile();
        // Settings go under the new number when adding, or under the typed number when changing.
        Datev::Speichern(db, erstellen ? neueNummer : ui->txtMandant->text().trimmed().toInt(), datevEingabe());
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Speichern des Mandanten."),
                             QStringLiteral("cmdAusfuehren_Click") + kFormular);
        FehlerMelden(fehler);
        // The boxes keep the input; saving it again after the message is a decision.
        if (fehler.nummer() == Fehlernummer::DatensatzGeaendert)
            m_gezeigt = m_gezeigt.neuGelesen();
        return;
    }
    // The boxes show the record just stored, its number included, so that a
    // later change goes to this record.
    if (erstellen)
        ui->txtMandant->setText(QString::number(neueNummer));
    Meldung::zeigen(QStringLiteral("Mandant geändert / erfasst!"), Meldung::Symbol::Information);

    // The browse query is reopened so it includes the new or changed row. The boxes keep what was
    // typed, because oeffnen does not show a record.
    m_satz.reset();
    m_db.reset();
    oeffnen();
}
