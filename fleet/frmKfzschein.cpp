/*
 * Shows and edits one vehicle's registration document as a grid of line edits placed over a
 * background picture of the paper form. Aufruf first checks with a temporary database connection
 * that a Kfzschein row exists for the plate, then hands over to oeffnen. oeffnen keeps its own
 * connection and an editable recordset open while the window is open. FuelleFelder copies that
 * record into the boxes, and SpeichereFelder writes the boxes back when "Bearbeiten" is run.
 * closeEvent releases both the recordset and the connection.
 */
#include "frmKfzschein.h"
#include "ui_frmKfzschein.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Kindfenster.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Programmordner.h"
#include "Recordset.h"
#include "Steuerelemente.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

// Box count. Box i maps to column i + 1, so a full table has 53 columns, the first being the
// registration number.
constexpr int kFelder = 52;
// The single parameter is the registration number. Aufruf and oeffnen both use it, so a plate that
// passes the check in Aufruf is queried again in the same way.
const QString kSql = QStringLiteral("SELECT * FROM Kfzschein WHERE KfzKennzeichen = ?");
const QString kBitteWaehlen = QStringLiteral("Bitte wählen ...");
const QString kBearbeiten = QStringLiteral("Bearbeiten");
// Only the title of a window that has not yet been opened. oeffnen replaces it with one that names
// the plate.
const QString kTitel = Meldung::Programmtitel + QStringLiteral("- Fahrzeugschein");
const QColor kDruckfarbe(124, 138, 114);
const QColor kFeldgruen(235, 238, 227);
// The boxes printed on a tinted ground of the paper document.
const QList<int> kGetoenteFelder{0,  1,  2,  3,  5,  7,  10, 11, 12, 14, 17, 18, 22, 23, 24,
                                 25, 26, 27, 31, 33, 35, 36, 39, 42, 43, 45, 47, 49, 51};

bool ignorierbar(int nummer)
{
    // Error numbers that end a handler without a message box. Aufruf, oeffnen and FuelleFelder
    // consult this list, while SpeichereFelder reports every error.
    return nummer == 0 || nummer == Fehlernummer::FehlenderWert || nummer == 340
        || nummer == Fehlernummer::KeinAktuellerDatensatz;
}

// Sets only the WindowText role, so labels take the print colour and keep their other palette
// roles.
void textfarbe(QWidget* element)
{
    QPalette farben = element->palette();
    farben.setColor(QPalette::WindowText, kDruckfarbe);
    element->setPalette(farben);
}

} // namespace

frmKfzschein::frmKfzschein(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmKfzschein>())
{
    // Must run first, because Steuerelementfeld looks up the child widgets that setupUi creates.
    ui->setupUi(this);
    m_txtKfz = Steuerelementfeld<QLineEdit>(this, QStringLiteral("txtKfz"));
    gestalten();
    bilderLaden();
    // textEdited fires only for user typing, so the programmatic setText in FuelleFelder and
    // grossschreiben does not re-enter the upper-casing.
    for (QLineEdit* feld : std::as_const(m_txtKfz))
        connect(feld, &QLineEdit::textEdited, this, [this, feld](const QString& text) { grossschreiben(feld, text); });
    // Connected before the items are added, so the index change caused by addItems already sets
    // the button's state.
    connect(ui->cmbFunktion, &QComboBox::currentIndexChanged, this,
            [this] { ui->cmdAusfuehren->setEnabled(ui->cmbFunktion->currentText() != kBitteWaehlen); });
    connect(ui->cmdAusfuehren, &QPushButton::clicked, this, &frmKfzschein::ausfuehren);
    ui->cmbFunktion->addItems({kBitteWaehlen, kBearbeiten});
    ui->cmbFunktion->setCurrentIndex(0);
    // Set explicitly as well, since the initial entry is the placeholder, which leaves nothing to
    // run.
    ui->cmdAusfuehren->setEnabled(false);
    setWindowTitle(kTitel);
}

frmKfzschein::~frmKfzschein() = default;

void frmKfzschein::gestalten()
{
    // Each number label shows the part of its object name after the first underscore. For example,
    // "lblKfzZahlen_17" shows "17". Null entries in the list are skipped.
    for (QLabel* zahl : Steuerelementfeld<QLabel>(this, QStringLiteral("lblKfzZahlen"))) {
        if (!zahl)
            continue;
        zahl->setText(zahl->objectName().section(QLatin1Char('_'), 1));
        zahl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        textfarbe(zahl);
    }
    const QFont beschriftung(QStringLiteral("Arial"), 7);
    for (QLabel* text : Steuerelementfeld<QLabel>(this, QStringLiteral("lblKfzText"))) {
        if (!text)
            continue;
        text->setFont(beschriftung);
        text->adjustSize();
        textfarbe(text);
    }
    QFont eingabe(QStringLiteral("Arial"), 12);
    eingabe.setBold(true);
    for (int i = 0; i < m_txtKfz.size(); ++i) {
        m_txtKfz.at(i)->setFont(eingabe);
        m_txtKfz.at(i)->setFrame(false);
        // Indexes listed in kGetoenteFelder get the green field colour, and every other box gets
        // the window background.
        HintergrundSetzen(m_txtKfz.at(i), kGetoenteFelder.contains(i) ? kFeldgruen : Farbe::Fensterhintergrund());
    }
}

// A missing picture leaves the document without it.
void frmKfzschein::bilderLaden()
{
    ui->imgHintergrund->setPixmap(QPixmap(Programmordner::datei(QStringLiteral("Symbole\\kfzneu.jpg"))));
    ui->Image2->setPixmap(QPixmap(Programmordner::datei(QStringLiteral("Symbole\\Reifen.jpg"))));
}

bool frmKfzschein::Aufruf(const QString& kfzKennzeichen)
{
    try {
        Datenbank db;
        // The temporary connection and recordset end with this block, so no window is involved
        // when the plate has no row.
        if (Recordset::sql(db, kSql, {kfzKennzeichen}).istLeer()) {
            Meldung::zeigen(QStringLiteral("Sie müssen erst Fahrzeuge in den Fuhrpark aufnehmen!"),
                            Meldung::Symbol::Information);
            return false;
        }
    } catch (const DatenFehler& fehler) {
        if (!ignorierbar(fehler.nummer()))
            Meldung::zeigen(QStringLiteral("Es trat ein Fehler auf!"), Meldung::Symbol::Fehler);
        return false;
    }
    return Kindfenster<frmKfzschein>()->oeffnen(kfzKennzeichen);
}

bool frmKfzschein::oeffnen(const QString& kfzKennzeichen)
{
    try {
        // Drops the previous recordset first. If the new query throws, m_schein stays null, and
        // SpeichereFelder then refuses to store.
        m_schein.reset();
        // The connection is created once and reused when an open window is refilled for another
        // plate.
        if (!m_db)
            m_db = std::make_unique<Datenbank>();
        // Opened as a Dynaset, the kind SpeichereFelder edits in place with bearbeiten and
        // aktualisieren.
        m_schein = std::make_unique<Recordset>(Recordset::sql(*m_db, kSql, {kfzKennzeichen}, RecordsetArt::Dynaset));
        if (m_schein->istLeer()) {
            Meldung::zeigen(QStringLiteral("Sie müssen erst Fahrzeuge in den Fuhrpark aufnehmen!"),
                            Meldung::Symbol::Information);
            return false;
        }
        m_schein->geheZuErstem();
    } catch (const DatenFehler& fehler) {
        if (!ignorierbar(fehler.nummer()))
            Meldung::zeigen(QStringLiteral("Es trat ein Fehler auf!"), Meldung::Symbol::Fehler);
        return false;
    }
    m_kennzeichen = kfzKennzeichen;
    FuelleFelder();
    setWindowTitle(Meldung::Programmtitel + QStringLiteral("- Fahrzeugschein - Kennzeichen: ") + kfzKennzeichen);
    // Only centres a window that is not yet shown, so refilling an open window leaves it where the
    // user put it.
    if (!isVisible())
        FormularZentrieren(this);
    FensterZeigen(this);
    return true;
}

void frmKfzschein::closeEvent(QCloseEvent* ereignis)
{
    // The recordset is released before the connection it was opened on.
    m_schein.reset();
    m_db.reset();
    QWidget::closeEvent(ereignis);
}

// Box i shows column i + 1 (the columns after the registration number).
void frmKfzschein::FuelleFelder()
{
    try {
        const QStringList& spalten = m_schein->spalten();
        // Both bounds apply. With 30 columns, boxes 0 to 28 are filled and the remaining boxes
        // keep whatever text they held before.
        for (int i = 0; i < kFelder && i + 1 < spalten.size(); ++i)
            m_txtKfz.at(i)->setText(m_schein->text(spalten.at(i + 1)));
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Füllen der Textfelder"),
                             QStringLiteral("FuelleFelder;Formular=Kfzschein"));
        if (!ignorierbar(fehler.nummer()))
            Meldung::zeigen(QStringLiteral("Es trat ein Fehler auf!"), Meldung::Symbol::Fehler);
    }
}

// Empty boxes store empty texts. A document whose vehicle was renamed or
// deleted meanwhile cannot be stored, and that is reported.
bool frmKfzschein::SpeichereFelder()
{
    try {
        // Also covers a failed oeffnen, which leaves m_schein null.
        if (!m_schein || m_schein->istLeer())
            throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz);
        const QStringList spalten = m_schein->spalten();
        // The edit is started before any field is set. The inner catch cancels it on any failure,
        // so no half-edited record remains, and then rethrows to the outer handler.
        m_schein->bearbeiten();
        try {
            for (int i = 0; i < kFelder && i + 1 < spalten.size(); ++i) {
                const QString text = m_txtKfz.at(i)->text();
                m_schein->setze(spalten.at(i + 1), text.isNull() ? QStringLiteral("") : text);
            }
            m_schein->aktualisieren();
        } catch (const DatenFehler&) {
            m_schein->abbrechen();
            throw;
        }
        // Re-reads the query for the same plate. If the row is gone afterwards, there is no record
        // to move to.
        m_schein->erneutAbfragen();
        if (!m_schein->istLeer())
            m_schein->geheZuErstem();
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Speichern der Textfelder"),
                             QStringLiteral("SpeichereFelder;Formular=Kfzschein"));
        Meldung::zeigen(QStringLiteral("Fehler beim Ändern des Fahrzeugscheines"), Meldung::Symbol::Fehler);
        return false;
    }
    Meldung::zeigen(QStringLiteral("Daten wurden erfolgreich geändert!"), Meldung::Symbol::Information);
    return true;
}

void frmKfzschein::ausfuehren()
{
    // Only "Bearbeiten" has an action, and the placeholder entry keeps the button disabled.
    if (ui->cmbFunktion->currentText() == kBearbeiten)
        SpeichereFelder();
}

// Every character typed appears in its upper-case form.
void frmKfzschein::grossschreiben(QLineEdit* feld, const QString& text)
{
    const QString gross = text.toUpper();
    // Unchanged text returns early, leaving the cursor and the undo history untouched.
    if (gross == text)
        return;
    // Upper-casing can change the length, so the cursor moves by the difference. For example, a
    // cursor at 4 with an upper form one character longer goes to 5. setText would otherwise put
    // the cursor at the end.
    const int cursor = feld->cursorPosition() + static_cast<int>(gross.size() - text.size());
    // Blocks the field's signals while its text is replaced.
    const QSignalBlocker stumm(feld);
    feld->setText(gross);
    feld->setCursorPosition(cursor);
}
