/*
 * The customer window: it gathers its numbered control lists, wires their signals, and on its
 * first show fills the selection lists and opens the store. The data path is fixed: m_db owns the
 * connection, m_kunden holds every customer key in order and decides which customer is current,
 * m_kunde holds that customer's row and is read again by kundeLesen whenever the key position
 * moves, and reiterdatenOeffnen opens the delivery-address and contact-person sets for that
 * customer. Reiterakte keeps the mode; cmdnew and cmdbearbeiten either start an entry or save it,
 * and each save returns an Ergebnis that decides whether the input stays open. Closing releases
 * every recordset before the database and clears m_zentriert, so the next show loads again.
 */
#include "frmKunden.h"
#include "ui_frmKunden.h"

#include "Kundenakte.h"

#include "Anzeigeformat.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Listenfueller.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Nachschlagen.h"
#include "Nummernkreise.h"
#include "Recordset.h"
#include "Statuszeile.h"
#include "Steuerelemente.h"
#include "UStIdNr.h"

#include <QListView>
#include <QPlainTextEdit>
#include <QTabBar>

using namespace Kundenakte;

namespace {

// Plain caption; titelSetzen appends the position and count when there are customers.
const QString kTitel = QStringLiteral("Kunden - Akte");
// The file holds the keys of all customers and reads the row of the one shown.
const QString kKundenSql = QStringLiteral("SELECT KundenNr FROM Kunden ORDER BY KundenNr");
// The ? takes the current key; kundeLesen opens it as a Dynaset, the set that adding and changing
// write into.
const QString kKundeSql = QStringLiteral("SELECT * FROM Kunden WHERE KundenNr = ?");

// The display errors datensatzAnzeigen passes over silently: a missing field value or no current
// record just leaves the boxes empty.
bool ignorierterAnzeigefehler(const DatenFehler& fehler)
{
    return fehler.nummer() == Fehlernummer::FehlenderWert || fehler.nummer() == Fehlernummer::KeinAktuellerDatensatz;
}

} // namespace

frmKunden::frmKunden(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmKunden>())
{
    // The order matters: setupUi creates the children that steuerelementeSammeln looks up by name,
    // and verbinden needs the lists it fills.
    ui->setupUi(this);
    steuerelementeSammeln();
    verbinden();
}

frmKunden::~frmKunden() = default;

void frmKunden::steuerelementeSammeln()
{
    // Each list is indexed by the number in its control names; the rest of the file relies on
    // fixed indices, e.g. box 0 is the customer number and box 17 the lock date.
    m_txtKunden = Steuerelementfeld<QLineEdit>(this, QStringLiteral("txtKunden"));
    m_cmbAnrede = Steuerelementfeld<QComboBox>(this, QStringLiteral("cmbAnrede"));
    m_cmbLand = Steuerelementfeld<QComboBox>(this, QStringLiteral("cmbLand"));
    m_cmbPLZ = Steuerelementfeld<QComboBox>(this, QStringLiteral("cmbPLZ"));
    m_cmbOrt = Steuerelementfeld<QComboBox>(this, QStringLiteral("cmbOrt"));
    m_cmdNav = Steuerelementfeld<QAbstractButton>(this, QStringLiteral("cmdNav"));
    m_optKategorie = Steuerelementfeld<QAbstractButton>(this, QStringLiteral("OptKategorie"));
    // Navigation, delete and search go to Reiterakte together with the tab widget and the new and
    // edit buttons; the required boxes it marks come from angezeigtePflichtfelder.
    QList<QAbstractButton*> ausserhalbDerZeile = m_cmdNav;
    ausserhalbDerZeile << ui->cmddelete << ui->cmdSuchen;
    m_reiterakte = new Reiterakte(this, ui->SSTab, ui->cmdnew, ui->cmdbearbeiten, ausserhalbDerZeile);
    m_reiterakte->pflichtfelderZeigen([this] { return angezeigtePflichtfelder(); });
    // Boxes 1 to 16 allow dragging their text; box 0 (number) and box 17 (lock date) do not.
    for (int i = 1; i <= 16; ++i)
        m_txtKunden.at(i)->setDragEnabled(true);
    // The postcode and place lists hold thousands of entries: their popups
    // must not measure each one.
    for (int block = 0; block < 2; ++block) {
        // The uniform-size setting is made for both blocks' postcode and place lists.
        for (QComboBox* liste : {m_cmbPLZ.at(block), m_cmbOrt.at(block)}) {
            if (auto* ansicht = qobject_cast<QListView*>(liste->view()))
                ansicht->setUniformItemSizes(true);
        }
    }
}

void frmKunden::verbinden()
{
    connect(ui->SSTab, &QTabWidget::currentChanged, this, &frmKunden::reiterGewechselt);
    connect(ui->cmdnew, &QPushButton::clicked, this, &frmKunden::neuClick);
    connect(ui->cmdbearbeiten, &QPushButton::clicked, this, &frmKunden::bearbeitenClick);
    connect(ui->cmddelete, &QPushButton::clicked, this, &frmKunden::loeschenClick);
    connect(ui->cmdSuchen, &QPushButton::clicked, this, &frmKunden::suchenClick);
    connect(ui->cmdZahlungsart, &QPushButton::clicked, this, &frmKunden::zahlungsartenBearbeiten);
    connect(ui->chkSperren, &QCheckBox::clicked, this, &frmKunden::sperrenClick);
    // The loop index is the button's position in m_cmdNav and is passed to navigieren as the
    // direction.
    for (qint16 richtung = 0; richtung < m_cmdNav.size(); ++richtung)
        connect(m_cmdNav.at(richtung), &QAbstractButton::clicked, this, [this, richtung] { navigieren(richtung); });
    // Starts at 1: button 0 gets no handler, matching kategorieAnzeigen, which only uses indices 1
    // to size-1.
    for (int kategorie = 1; kategorie < m_optKategorie.size(); ++kategorie)
        connect(m_optKategorie.at(kategorie), &QAbstractButton::clicked, this, [this, kategorie] { kategorieClick(kategorie); });
    for (int block = 0; block < 2; ++block) {
        connect(m_cmbPLZ.at(block), &QComboBox::activated, this, [this, block] { plzGewaehlt(block); });
        connect(m_cmbOrt.at(block), &QComboBox::activated, this, [this, block] { ortGewaehlt(block); });
        // The two load buttons are found by name, cmdEinlesen_0 and cmdEinlesen_1, and both call
        // the same handler.
        connect(findChild<QPushButton*>(QStringLiteral("cmdEinlesen_%1").arg(block)), &QPushButton::clicked, this,
                &frmKunden::plzOrteEinlesen);
    }

    // Every text box, the listed boxes and the tab bar send their events through this window's
    // eventFilter first.
    for (QLineEdit* feld : std::as_const(m_txtKunden))
        feld->installEventFilter(this);
    for (QComboBox* liste : {m_cmbAnrede.at(0), m_cmbAnrede.at(1), m_cmbPLZ.at(0), m_cmbPLZ.at(1), m_cmbOrt.at(0),
                             m_cmbOrt.at(1), ui->cmbZahlungsbedingung, ui->cmbZahlungsart})
        liste->installEventFilter(this);
    ui->SSTab->tabBar()->installEventFilter(this);
}

// Opening and closing ------------------------------------------------------

void frmKunden::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    // Only the first show after construction or after a close centres the window; later shows
    // return here.
    if (m_zentriert)
        return;
    FormularZentrieren(this);
    m_zentriert = true;
    // Loads only when no database is open, so a show after a failed open does not load twice.
    if (!m_db)
        laden();
}

void frmKunden::closeEvent(QCloseEvent* ereignis)
{
    // Releases the recordsets and database before the base class handles the close.
    entladen();
    QWidget::closeEvent(ereignis);
}

void frmKunden::laden()
{
    const Sanduhr sanduhr;
    // A failure to fill the lists is only logged: loading goes on and the window opens with
    // whatever the lists hold.
    try {
        listenFuellen();
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Füllen der Auswahllisten."),
                             QStringLiteral("Form_Load") + kFormular);
    }
    felderLeeren();
    m_txtKunden.at(0)->clear();
    m_txtKunden.at(17)->clear();
    // The postcode, place and lock-date boxes take the palette's button colour for both blocks.
    const QColor grau = palette().color(QPalette::Button);
    for (int block = 0; block < 2; ++block) {
        HintergrundSetzen(m_cmbPLZ.at(block), grau);
        HintergrundSetzen(m_cmbOrt.at(block), grau);
    }
    HintergrundSetzen(m_txtKunden.at(17), grau);
    // The address tab is made current before eingabenSchalten, so the enabled inputs match tab 0.
    ui->SSTab->setCurrentIndex(Adresse);
    m_reiterakte->eingabenSchalten();

    try {
        kundenOeffnen();
        // With no customers nothing is shown and the caption stays plain.
        if (!m_kunden->istLeer()) {
            // The move to the last key and back to the first comes before titelSetzen, which reads
            // anzahl() for the caption.
            m_kunden->geheZuLetztem();
            m_kunden->geheZuErstem();
            datensatzAnzeigen();
            titelSetzen();
        }
    } catch (const DatenFehler& fehler) {
        // Only the key set is dropped here; kundenOeffnen has already released the database on its
        // own failure, and titelSetzen and navigieren treat a null set as no customers.
        m_kunden.reset();
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Öffnen der Kunden-Akte."),
                             QStringLiteral("Form_Load") + kFormular);
        FehlerMelden(fehler);
    }
    StatuszeileSetzen(QStringLiteral("Kunden-Akte geladen..."));
}

void frmKunden::listenFuellen()
{
    LaenderAnzeigen(m_cmbLand.at(0));
    LaenderAnzeigen(m_cmbLand.at(1));
    ZahlungsbedingungenAnzeigen(ui->cmbZahlungsbedingung);
    ZahlungsartenAnzeigen(ui->cmbZahlungsart);
    AnredenAnzeigen(m_cmbAnrede.at(0));
    AnredenAnzeigen(m_cmbAnrede.at(1));
}

void frmKunden::kundenOeffnen()
{
    // Released in dependency order, row, keys, database, since the recordsets are opened on *m_db.
    m_kunde.reset();
    m_kunden.reset();
    m_db.reset();
    // A file held by another program is waited for once, within the data
    // layer's bound; opening again would only wait again.
    try {
        m_db = std::make_unique<Datenbank>();
        m_kunden = std::make_unique<Recordset>(Recordset::sql(*m_db, kKundenSql));
        kundeLesen();
    } catch (const DatenFehler&) {
        m_kunden.reset();
        m_db.reset();
        throw;
    }
}

// Reads the current customer's row as it is now; without a current customer
// the set is empty and takes a new one.
void frmKunden::kundeLesen()
{
    // Reset first, so a failed read leaves no row of the previous customer to be shown or saved
    // into.
    m_kunde.reset();
    m_kunde = std::make_unique<Recordset>(Recordset::sql(*m_db, kKundeSql, {aktuelleKundenNr()}, RecordsetArt::Dynaset));
}

// A customer that cannot be read is reported and shows empty boxes.
void frmKunden::kundeLesenGemeldet()
{
    try {
        kundeLesen();
    } catch (const DatenFehler& fehler) {
        lesefehlerMelden(fehler);
    }
}

void frmKunden::lesefehlerMelden(const DatenFehler& fehler)
{
    // FehlerProtokollieren's result decides whether the user also sees the message.
    if (FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Kunden."), QStringLiteral("KundenLesen") + kFormular))
        FehlerMelden(fehler);
}

// Reads the customers again and makes the given one current (the first when
// it is not there). The tab recordsets follow the current customer.
void frmKunden::kundenNeuLesen(const QVariant& kundenNr)
{
    try {
        // The tab sets are dropped first, since they belong to the customer that is about to
        // change.
        m_lieferadressen.reset();
        m_ansprechpartner.reset();
        kundenOeffnen();
        // kundenOeffnen has already read the row of the first key; the row is read again only when
        // the wanted number is found. A null number, as neueAdresse passes, keeps the first
        // customer.
        if (!kundenNr.isNull() && m_kunden->findeErsten(QStringLiteral("KundenNr"), kundenNr))
            kundeLesen();
        reiterdatenOeffnen();
    } catch (const DatenFehler& fehler) {
        // After a failure both customer sets are empty, so the titelSetzen below shows the plain
        // caption.
        m_kunde.reset();
        m_kunden.reset();
        lesefehlerMelden(fehler);
    }
    titelSetzen();
}

void frmKunden::entladen()
{
    // Tab sets and row go before the key set and the database they were opened on.
    m_lieferadressen.reset();
    m_ansprechpartner.reset();
    m_kunde.reset();
    m_kunden.reset();
    m_db.reset();
    // Cleared so that the next show centres the window and calls laden again.
    m_zentriert = false;
    StatuszeileSetzen(QStringLiteral(" "));
}

void frmKunden::titelSetzen()
{
    if (!m_kunden || m_kunden->istLeer()) {
        setWindowTitle(kTitel);
        return;
    }
    // A negative position is clamped to 0 and made 1-based: position 4 of 10 gives "[ Datensatz 5
    // von 10 ]", and -1 gives "Datensatz 1".
    const int position = std::max(m_kunden->absolutePosition(), 0) + 1;
    setWindowTitle(QStringLiteral("%1  [ Datensatz %2 von %3 ]").arg(kTitel).arg(position).arg(m_kunden->anzahl()));
}

// Showing -------------------------------------------------------------------

void frmKunden::datensatzAnzeigen()
{
    // Everything is emptied first, so a tab with no row keeps no values of the previous one.
    felderLeeren();
    try {
        switch (reiter()) {
        case Adresse: adresseAnzeigen(); break;
        case Lieferadresse: lieferadresseAnzeigen(); break;
        case Ansprechpartner: ansprechpartnerAnzeigen(); break;
        case Bemerkungen:
            // The remarks come from the customer row itself; without a row the memo stays empty.
            if (m_kunde)
                ui->txtKundenMemo->setPlainText(m_kunde->text(QStringLiteral("Bemerkung")));
            break;
        default: break;
        }
    } catch (const DatenFehler& fehler) {
        // Any other error gives a general message; it is not logged.
        if (!ignorierterAnzeigefehler(fehler))
            Meldung::zeigen(QStringLiteral("Es trat ein Fehler auf!"), Meldung::Symbol::Fehler);
    }
}

void frmKunden::felderLeeren()
{
    for (int i = 1; i <= 16; ++i)
        m_txtKunden.at(i)->clear();
    ui->txtKaeuferreferenz->clear();
    ui->txtUStIdNr->clear();
    // A null row empties the mandate box.
    mandatAnzeigen(nullptr);
    ui->txtKundenMemo->clear();
    // A tab without rows must not keep the lists of the customer shown before.
    for (QComboBox* liste : {m_cmbAnrede.at(0), m_cmbAnrede.at(1), m_cmbPLZ.at(0), m_cmbPLZ.at(1), m_cmbOrt.at(0),
                             m_cmbOrt.at(1), m_cmbLand.at(0), m_cmbLand.at(1), ui->cmbZahlungsbedingung,
                             ui->cmbZahlungsart})
        ListeLeeren(liste);
}

void frmKunden::adresseAnzeigen()
{
    // A customer gone since the file opened shows no number either.
    m_txtKunden.at(0)->clear();
    // Without a row only the emptying done so far remains.
    if (!m_kunde || m_kunde->istLeer())
        return;
    const Recordset& kunde = *m_kunde;
    m_txtKunden.at(0)->setText(kunde.text(QStringLiteral("KundenNr")));
    // The salutation key is narrowed to qint16 for the lookup.
    TextSetzen(m_cmbAnrede.at(0), FindeAnredeText(static_cast<qint16>(kunde.zahl(QStringLiteral("AnredeID"))), m_db.get()));
    const QStringList felder{"Name", "Vorname", "Strasse", "Telefon", "Telefax", "Telefon2", "Mobil", "EMail", "Internet"};
    // Boxes 1 to 9 show the nine fields in this order, Name in box 1 to Internet in box 9;
    // adresseSchreiben uses the same list, so both must stay in step.
    for (int i = 0; i < felder.size(); ++i)
        m_txtKunden.at(i + 1)->setText(kunde.text(felder.at(i)));
    // The lock date is formatted for display; sperreAnzeigen shows it only for a locked customer.
    sperreAnzeigen(kunde.jn(QStringLiteral("SperreJN")), Anzeigeformat::datum(kunde.datum(QStringLiteral("DatumSperre"))));
    TextSetzen(m_cmbPLZ.at(0), kunde.text(QStringLiteral("plz")));
    TextSetzen(m_cmbOrt.at(0), kunde.text(QStringLiteral("Ort")));
    // Key 0 means "none": nothing to look up.
    const auto bedingung = static_cast<qint16>(kunde.zahl(QStringLiteral("ZahlungsbedingungID")));
    TextSetzen(ui->cmbZahlungsbedingung, bedingung == 0 ? QString() : FindeZahlungsbedingungText(bedingung, m_db.get()));
    const auto zahlungsart = static_cast<qint16>(kunde.zahl(QStringLiteral("ZahlungsartID")));
    TextSetzen(ui->cmbZahlungsart, zahlungsart == 0 ? QString() : FindeZahlungsartText(zahlungsart, m_db.get()));
    kategorieAnzeigen(kunde.zahl(QStringLiteral("KategorieID")));
    ui->txtKaeuferreferenz->setText(kunde.text(QStringLiteral("Kaeuferreferenz")));
    ui->txtUStIdNr->setText(kunde.text(QStringLiteral("UStIdNr")));
    mandatAnzeigen(&kunde);
    // A null country key leaves the country list emptied; otherwise the code comes from the
    // qryprmLand query.
    if (!kunde.istNull(QStringLiteral("LaenderID")))
        TextSetzen(m_cmbLand.at(0), Laendercode(*m_db, QStringLiteral("qryprmLand"), kunde.feld(QStringLiteral("LaenderID"))));
}

void frmKunden::sperreAnzeigen(bool gesperrt, const QString& datum)
{
    // m_gesperrt keeps the shown state; adresseSchreiben writes it back only after the lock box
    // was clicked.
    m_txtKunden.at(17)->setText(gesperrt ? datum : QString());
    ui->chkSperren->setChecked(gesperrt);
    ui->chkSperren->setText(gesperrt ? QStringLiteral("gesperrt") : QStringLiteral("nicht gesperrt"));
    m_gesperrt = gesperrt;
}

void frmKunden::kategorieAnzeigen(int kategorie)
{
    // Valid categories are indices 1 to size-1 of the button list.
    if (kategorie >= 1 && kategorie < m_optKategorie.size()) {
        m_optKategorie.at(kategorie)->setChecked(true);
        m_kategorie = kategorie;
        return;
    }
    // A stored value outside A to C shows no button and is kept as it is.
    for (int i = 1; i < m_optKategorie.size(); ++i) {
        QAbstractButton* knopf = m_optKategorie.at(i);
        // Auto-exclusive buttons refuse to uncheck the checked one, so exclusivity is switched off
        // for the unchecking and back on afterwards.
        knopf->setAutoExclusive(false);
        knopf->setChecked(false);
        knopf->setAutoExclusive(true);
    }
    // 0 marks "none shown"; adresseSchreiben then leaves KategorieID unchanged.
    m_kategorie = 0;
}

// Modes, tabs and buttons ---------------------------------------------------

int frmKunden::reiter() const
{
    return ui->SSTab->currentIndex();
}

void frmKunden::knoepfeBlaettern()
{
    // The remarks tab has no rows to step through, add or delete; editing is always possible, and
    // searching only on the address tab.
    const bool datensaetze = reiter() != Bemerkungen;
    for (QAbstractButton* knopf : std::as_const(m_cmdNav))
        knopf->setEnabled(datensaetze);
    ui->cmddelete->setEnabled(datensaetze);
    ui->cmdnew->setEnabled(datensaetze);
    ui->cmdbearbeiten->setEnabled(true);
    ui->cmdSuchen->setEnabled(reiter() == Adresse);
}

// Only disables: navigation plus the buttons given; nothing is enabled here.
void frmKunden::knoepfeSperren(std::initializer_list<QAbstractButton*> ausserdem)
{
    for (QAbstractButton* knopf : std::as_const(m_cmdNav))
        knopf->setEnabled(false);
    for (QAbstractButton* knopf : ausserdem)
        knopf->setEnabled(false);
}

void frmKunden::reiterGewechselt()
{
    // The tab's recordset is opened before it is shown; buttons are reset only while browsing, so
    // an entry or edit in progress keeps its button state.
    reiterdatenOeffnen();
    datensatzAnzeigen();
    m_reiterakte->eingabenSchalten();
    if (modus() == Modus::Blaettern)
        knoepfeBlaettern();
}

// The remarks tab returns null because its text lives in m_kunde; callers handle that tab on their
// own.
Recordset* frmKunden::reiterdaten() const
{
    switch (reiter()) {
    case Adresse: return m_kunde.get();
    case Lieferadresse: return m_lieferadressen.get();
    case Ansprechpartner: return m_ansprechpartner.get();
    default: return nullptr;
    }
}

void frmKunden::navigieren(qint16 richtung)
{
    // Tab 0 steps through the customers' keys; the others through their rows.
    Recordset* daten = reiter() == Adresse ? m_kunden.get() : reiterdaten();
    // On the address tab the key set moves, not the row set, and the row is read again in the
    // callback below.
    if (!daten || reiter() == Bemerkungen)
        return;
    DatensatzNavigierenUndAnzeigen(m_cmdNav, richtung, *daten, [this] {
        // Only the address tab reads the customer row again after a move; the other tabs' sets
        // hold their rows themselves.
        if (reiter() == Adresse)
            kundeLesenGemeldet();
        datensatzAnzeigen();
        titelSetzen();
    });
}

void frmKunden::sucheDatensatz(const QString& kundenNr)
{
    // Moving away while a record is entered or edited would store the input
    // on another customer.
    if (!m_kunden || modus() != Modus::Blaettern)
        return;
    // A number not found leaves the current customer as it was, but the tab data and boxes are
    // still refreshed; the caption is not.
    if (m_kunden->findeErsten(QStringLiteral("KundenNr"), kundenNr))
        kundeLesenGemeldet();
    reiterdatenOeffnen();
    datensatzAnzeigen();
}

// Adding --------------------------------------------------------------------

void frmKunden::neuClick()
{
    // The new button both starts and saves an entry; in edit mode it does nothing.
    if (modus() == Modus::Blaettern)
        erfassenBeginnen();
    else if (modus() == Modus::Erfassen)
        erfassenSpeichern();
}

void frmKunden::erfassenBeginnen()
{
    felderLeeren();
    // Each country list preselects entry 2, or its last entry when it has fewer than three: 5
    // entries give index 2, 2 give index 1, an empty list gives -1, which clears the selection.
    for (QComboBox* land : std::as_const(m_cmbLand))
        land->setCurrentIndex(std::min(2, land->count() - 1));
    // Cleared so the lock fields are written only when the lock box is clicked during this entry.
    m_sperreGeklickt = false;
    if (reiter() == Adresse) {
        m_txtKunden.at(0)->clear();
        m_txtKunden.at(17)->clear();
        ui->chkSperren->setChecked(false);
        m_gesperrt = false;
        // A new customer starts in category 2.
        kategorieAnzeigen(2);
    }
    m_reiterakte->modusSetzen(Modus::Erfassen);

    switch (reiter()) {
    case Adresse:
        m_txtKunden.at(1)->setFocus();
        try {
            // The number shown here is only read ahead; neueAdresse draws the real one on save and
            // overwrites this box. A failure is only logged and leaves the box empty.
            m_txtKunden.at(0)->setText(QString::number(NaechsteNummerLesen(QStringLiteral("Kunde"), 1)));
        } catch (const DatenFehler& fehler) {
            FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der nächsten Kundennummer."),
                                 QStringLiteral("cmdnew_Click") + kFormular);
        }
        break;
    case Lieferadresse:
        m_txtKunden.at(10)->setFocus();
        break;
    case Ansprechpartner:
        m_txtKunden.at(13)->setFocus();
        // A new contact person starts with the salutation "Firma".
        TextSetzen(m_cmbAnrede.at(1), QStringLiteral("Firma"));
        break;
    default:
        break;
    }
}

void frmKunden::erfassenSpeichern()
{
    Ergebnis ergebnis = Ergebnis::Fehler;
    switch (reiter()) {
    case Adresse: ergebnis = neueAdresse(); break;
    case Lieferadresse: ergebnis = neueLieferAdresse(); break;
    case Ansprechpartner: ergebnis = neuerAnsprechpartner(); break;
    default: break;
    }
    // Any result but Gespeichert, including an empty required box or the remarks tab, keeps the
    // entry mode and its input.
    if (ergebnis != Ergebnis::Gespeichert) {
        m_reiterakte->eingabenSchalten();
        return;
    }
    Meldung::zeigen(QStringLiteral("Daten erfolgreich gespeichert."), Meldung::Symbol::Information);
    m_reiterakte->modusSetzen(Modus::Blaettern);
    knoepfeBlaettern();
    datensatzAnzeigen();
    titelSetzen();
}

frmKunden::Ergebnis frmKunden::neueAdresse()
{
    // A true result means a required box is empty; the customers are then read again from the
    // first one before returning.
    if (PflichtfelderPruefen(pflichtfelder(Adresse))) {
        kundenNeuLesen({});
        return Ergebnis::PflichtfeldLeer;
    }
    // A refused VAT number or mandate keeps the input open.
    if (!ustIdNrPruefen() || !mandatPruefen())
        return Ergebnis::Zurueckgewiesen;
    // Without a row set, after a failed open, there is nothing to add the row to.
    if (!m_kunde)
        return Ergebnis::Fehler;
    qint16 nummer = 0;
    try {
        // hinzufuegen starts a pending row in m_kunde; aktualisieren stores it, and on any failure
        // abbrechen drops it.
        m_kunde->hinzufuegen();
        adresseSchreiben(*m_kunde);
        m_kunde->setze(QStringLiteral("Bemerkung"), Eingabe(ui->txtKundenMemo->toPlainText()));
        m_kunde->setze(QStringLiteral("DatumAnlage"), QDate::currentDate());
        // Drawn only now, so that a cancelled entry uses no number.
        nummer = NaechsteNummer(QStringLiteral("Kunde"), 1);
        // The drawn number goes into box 0 and is read back from there, so the stored key equals
        // the one displayed.
        m_txtKunden.at(0)->setText(QString::number(nummer));
        m_kunde->setze(QStringLiteral("KundenNr"), m_txtKunden.at(0)->text().toInt());
        m_kunde->aktualisieren();
    } catch (const DatenFehler& fehler) {
        m_kunde->abbrechen();
        const bool protokolliert = FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anlegen neuer Adresse"),
                                                        QStringLiteral("neueAdresse") + kFormular);
        // A duplicate key always shows a message and empties the number box for another try; other
        // errors are shown only when they were logged.
        if (fehler.nummer() == Fehlernummer::DoppelterSchluessel) {
            Meldung::zeigen(QStringLiteral("Es ist ein Fehler aufgetreten!"), Meldung::Symbol::Fehler);
            m_txtKunden.at(0)->clear();
            m_txtKunden.at(0)->setFocus();
        } else if (protokolliert) {
            Meldung::zeigen(QStringLiteral("Fehler beim Anlegen der neuen Adresse!"), Meldung::Symbol::Fehler);
        }
        return Ergebnis::Fehler;
    }
    // Reads the keys again and makes the new customer current, so the caption counts it.
    kundenNeuLesen(nummer);
    return Ergebnis::Gespeichert;
}

// The fields a new and a changed customer take from tab 0.
void frmKunden::adresseSchreiben(Recordset& kunden)
{
    // Shared by adding and changing; it writes into whatever row the set currently holds.
    kunden.setze(QStringLiteral("AnredeID"), FindeAnredeID(m_cmbAnrede.at(0)->currentText()));
    const QStringList felder{"Name", "Vorname", "Strasse", "Telefon", "Telefax", "Telefon2", "Mobil", "EMail", "Internet"};
    for (int i = 0; i < felder.size(); ++i)
        kunden.setze(felder.at(i), Eingabe(m_txtKunden.at(i + 1)->text()));
    kunden.setze(QStringLiteral("Kaeuferreferenz"), Eingabe(ui->txtKaeuferreferenz->text()));
    kunden.setze(QStringLiteral("UStIdNr"), UStIdNr::bereinigt(ui->txtUStIdNr->text()));
    mandatSchreiben(kunden);
    kunden.setze(QStringLiteral("ZahlungsbedingungID"), FindeZahlungsbedingungID(ui->cmbZahlungsbedingung->currentText()));
    const QString zahlungsart = ui->cmbZahlungsart->currentText();
    // An empty payment type is stored as 0, the key adresseAnzeigen treats as none.
    kunden.setze(QStringLiteral("ZahlungsartID"), zahlungsart.isEmpty() ? 0 : FindeZahlungsArtID(zahlungsart));
    // The category is written only for 1 to 3, so the 0 left by an out-of-range stored value keeps
    // that value.
    if (m_kategorie >= 1 && m_kategorie <= 3)
        kunden.setze(QStringLiteral("KategorieID"), m_kategorie);
    kunden.setze(QStringLiteral("plz"), Eingabe(m_cmbPLZ.at(0)->currentText()));
    kunden.setze(QStringLiteral("Ort"), Eingabe(m_cmbOrt.at(0)->currentText()));
    // An unknown country code stores a missing value, per LaenderID.
    kunden.setze(QStringLiteral("LaenderID"), LaenderID(*m_db, m_cmbLand.at(0)->currentText()));
    kunden.setze(QStringLiteral("DatumAenderung"), QDate::currentDate());
    kunden.setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
    // The lock fields are written only when the lock box was clicked; unlocking stores a missing
    // date.
    if (m_sperreGeklickt) {
        kunden.setze(QStringLiteral("SperreJN"), m_gesperrt);
        kunden.setze(QStringLiteral("DatumSperre"), m_gesperrt ? QVariant(QDate::currentDate()) : QVariant());
    }
}

// Editing -------------------------------------------------------------------

void frmKunden::bearbeitenClick()
{
    switch (modus()) {
    case Modus::Erfassen:
        // Cancels an entry: back to browsing, and the current row is shown again, dropping the
        // input.
        m_reiterakte->modusSetzen(Modus::Blaettern);
        datensatzAnzeigen();
        knoepfeBlaettern();
        break;
    case Modus::Blaettern:
        // Editing needs a row on every tab but remarks; the remarks tab is always editable.
        if (reiter() != Bemerkungen && (!reiterdaten() || reiterdaten()->istLeer())) {
            Meldung::zeigen(QStringLiteral("Es sind keine Datensätze zum Bearbeiten vorhanden!"), Meldung::Symbol::Warnung);
            return;
        }
        bearbeitenBeginnen();
        break;
    case Modus::Bearbeiten:
        bearbeitenSpeichern();
        break;
    }
}

void frmKunden::bearbeitenBeginnen()
{
    // Cleared so the lock fields are written only when the lock box is clicked during this edit.
    m_sperreGeklickt = false;
    m_reiterakte->modusSetzen(Modus::Bearbeiten);
    switch (reiter()) {
    case Adresse: m_txtKunden.at(1)->setFocus(); break;
    case Lieferadresse: m_txtKunden.at(10)->setFocus(); break;
    case Ansprechpartner: m_txtKunden.at(13)->setFocus(); break;
    case Bemerkungen: ui->txtKundenMemo->setFocus(); break;
    default: break;
    }
}

void frmKunden::bearbeitenSpeichern()
{
    Ergebnis ergebnis = Ergebnis::Fehler;
    switch (reiter()) {
    case Adresse: ergebnis = AdresseAendern(); break;
    case Lieferadresse: ergebnis = LieferadresseAendern(); break;
    case Ansprechpartner: ergebnis = AnsprechPartnerAendern(); break;
    // Unlike entering, editing also covers the remarks tab.
    case Bemerkungen: ergebnis = BemerkungAendern(); break;
    default: break;
    }
    // An empty required box keeps the input open, so that the coloured box can
    // be filled in; so does a store refused for now, so that the input is not lost.
    if (ergebnis == Ergebnis::PflichtfeldLeer || ergebnis == Ergebnis::Zurueckgewiesen)
        return;
    // Gespeichert and Fehler both end the edit; after an error navigation, delete, new and search
    // stay disabled and only edit is enabled.
    m_reiterakte->modusSetzen(Modus::Blaettern);
    if (ergebnis == Ergebnis::Gespeichert) {
        Meldung::zeigen(QStringLiteral("Daten erfolgreich geändert!"), Meldung::Symbol::Information);
        knoepfeBlaettern();
    } else {
        knoepfeSperren({ui->cmddelete, ui->cmdnew, ui->cmdSuchen});
        ui->cmdbearbeiten->setEnabled(true);
    }
    datensatzAnzeigen();
    titelSetzen();
}

frmKunden::Ergebnis frmKunden::AdresseAendern()
{
    // Unlike neueAdresse, an empty required box here reads nothing again.
    if (PflichtfelderPruefen(pflichtfelder(Adresse)))
        return Ergebnis::PflichtfeldLeer;
    if (!ustIdNrPruefen() || !mandatPruefen())
        return Ergebnis::Zurueckgewiesen;
    // The row's error texts feed speicherfehlerMelden through speichern.
    return aendern(m_kunde.get(), [this](Recordset& kunden) { adresseSchreiben(kunden); },
                   {"Fehler beim Aendern der Adresse", "AdresseAendern", "Fehler beim Ändern der Adresse!"});
}

frmKunden::Ergebnis frmKunden::BemerkungAendern()
{
    return aendern(m_kunde.get(),
                   [this](Recordset& kunden) {
                       kunden.setze(QStringLiteral("Bemerkung"), Eingabe(ui->txtKundenMemo->toPlainText()));
                       kunden.setze(QStringLiteral("DatumAenderung"), QDate::currentDate());
                       kunden.setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
                   },
                   {"Fehler beim Aendern der Bemerkung", "BemerkungAendern", "Fehler beim Ändern der Bemerkung!"});
}

// Adds a row to a tab's recordset and makes it current; a failure is logged and reported.
frmKunden::Ergebnis frmKunden::hinzufuegen(Recordset* daten, const std::function<void(Recordset&)>& schreiben,
                                           const Speicherfehler& texte)
{
    // The true flag tells ZeileSpeichern to add a new row rather than change the current one.
    return speichern(daten, true, schreiben, texte);
}

// Changes the current row of a tab's recordset; a failure is logged and reported.
frmKunden::Ergebnis frmKunden::aendern(Recordset* daten, const std::function<void(Recordset&)>& schreiben,
                                       const Speicherfehler& texte)
{
    return speichern(daten, false, schreiben, texte);
}

frmKunden::Ergebnis frmKunden::speichern(Recordset* daten, bool neu, const std::function<void(Recordset&)>& schreiben,
                                         const Speicherfehler& texte)
{
    try {
        ZeileSpeichern(daten, neu, schreiben);
    } catch (const DatenFehler& fehler) {
        speicherfehlerMelden(fehler, texte);
        // A row changed meanwhile or a file in use gives Zurueckgewiesen, so the caller keeps the
        // input; every other error gives Fehler.
        const bool spaeterMoeglich = fehler.nummer() == Fehlernummer::DatensatzGeaendert
            || fehler.nummer() == Fehlernummer::DateiInBenutzung;
        return spaeterMoeglich ? Ergebnis::Zurueckgewiesen : Ergebnis::Fehler;
    }
    return Ergebnis::Gespeichert;
}

// Logs a failed store and reports it. A row another workstation changed
// meanwhile is reported as such; a file another program holds takes no log
// row either, so it is reported without one. A row another workstation
// deleted meanwhile is named as such, and the tab's rows are read again so
// that it no longer shows.
void frmKunden::speicherfehlerMelden(const DatenFehler& fehler, const Speicherfehler& texte)
{
    const bool protokolliert = FehlerProtokollieren(fehler, QString::fromUtf8(texte.beschreibung),
                                                    QString::fromUtf8(texte.funktion) + kFormular);
    // When AenderungskonfliktMelden has reported the error itself, nothing more is shown.
    if (AenderungskonfliktMelden(fehler))
        return;
    const bool belegt = fehler.nummer() == Fehlernummer::DateiInBenutzung;
    const bool weg = fehler.nummer() == Fehlernummer::DatensatzGeloescht
        || fehler.nummer() == Fehlernummer::VerknuepfterDatensatzFehlt;
    if (protokolliert || belegt) {
        const QString meldung = QString::fromUtf8(texte.meldung);
        // For a row that is gone or a file in use, the error's description follows the message on
        // a new line.
        Meldung::zeigen(weg || belegt ? meldung + QStringLiteral("\r\n") + fehler.beschreibung() : meldung,
                        Meldung::Symbol::Fehler);
    }
    // Read again after the message, so the gone row no longer shows.
    if (weg)
        reiterdatenNeuLesen();
}

void frmKunden::reiterdatenNeuLesen()
{
    // The customer itself may be the row that went: read the customers too.
    kundenNeuLesen(aktuelleKundenNr());
}

// Deleting ------------------------------------------------------------------

void frmKunden::loeschenClick()
{
    // Remarks are part of the customer row, so that tab deletes nothing.
    if (reiter() == Bemerkungen)
        return;
    Recordset* daten = reiterdaten();
    if (!daten || daten->istLeer()) {
        Meldung::zeigen(QStringLiteral("Es sind keine Datensätze zum Löschen vorhanden!"), Meldung::Symbol::Warnung);
        return;
    }
    // The other buttons are disabled while the question is open; knoepfeBlaettern restores them
    // whatever the answer.
    knoepfeSperren({ui->cmdbearbeiten, ui->cmdnew, ui->cmdSuchen});
    // The default answer is Nein, so pressing Enter keeps the row.
    const Meldung::Antwort antwort = Meldung::zeigen(QStringLiteral("Datensatz wirklich löschen?"), Meldung::Symbol::Fehler,
                                                     QStringLiteral("ACHTUNG"), Meldung::Knoepfe::JaNein,
                                                     Meldung::Antwort::Nein);
    if (antwort == Meldung::Antwort::Ja)
        loeschen(*daten);
    knoepfeBlaettern();
}

// A customer's delivery addresses and contact persons go with it (the
// store's cascade); invoices keep it from being deleted.
void frmKunden::loeschen(Recordset& daten)
{
    try {
        daten.loeschen();
        // On the address tab the key set is queried again and the row of the new current key read;
        // other tabs reopen their own set.
        if (reiter() == Adresse) {
            m_kunden->erneutAbfragen();
            kundeLesen();
        } else
            reiterdatenOeffnen();
        datensatzAnzeigen();
        titelSetzen();
        Meldung::zeigen(QStringLiteral("Datensatz wurde erfolgreich gelöscht!"), Meldung::Symbol::Information);
    } catch (const DatenFehler& fehler) {
        switch (fehler.nummer()) {
        case Fehlernummer::VerknuepfteDatensaetze:
            // Rows that still refer to the deleted one give a warning worded for the current tab.
            Meldung::zeigen(Loeschverweigerung(reiter()), Meldung::Symbol::Warnung);
            break;
        // No current row: nothing was deleted and nothing is reported.
        case Fehlernummer::KeinAktuellerDatensatz:
            break;
        default:
            FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Löschen des Datensatzes."),
                                 QStringLiteral("cmddelete_Click") + kFormular);
            FehlerMelden(fehler);
            // A row deleted meanwhile makes the customers and tab data be read again before
            // display.
            if (fehler.nummer() == Fehlernummer::DatensatzGeloescht)
                reiterdatenNeuLesen();
            // Gone: the rows read again; changed meanwhile: the row as it is now.
            if (fehler.nummer() == Fehlernummer::DatensatzGeloescht || fehler.nummer() == Fehlernummer::DatensatzGeaendert)
                datensatzAnzeigen();
            break;
        }
    }
}
