/*
 * Form for editing the three dunning levels. A radio button selects a level, its stored row is
 * read into six text boxes, and saving validates the boxes and stores them as one Mahnstufe.
 * m_stufe holds the selected level; it is 0 before any selection and after entladen, so saving is
 * refused until a level is chosen. Boxes are reached by index into m_txtMahnstufe through the k
 * constants, radio buttons by level number into m_optMahnstufe. Read and save errors are logged
 * with the handler name plus kFormular and then shown, and the boxes are kept.
 */
#include "frmMahnstufen.h"
#include "ui_frmMahnstufen.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Mahnwesen.h"
#include "Meldung.h"
#include "Steuerelemente.h"
#include "Uhr.h"

#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Appended to the handler name in error logs to name the form.
const QString kFormular = QStringLiteral(";Formular=Mahnstufen");
// Indices for at() on m_txtMahnstufe; kKopftext and kFusstext must be the plain-text boxes, since
// the constructor casts them.
constexpr int kBezeichnung = 0;
constexpr int kMahntage = 1;
constexpr int kGebuehr = 2;
constexpr int kNachfrist = 3;
constexpr int kKopftext = 4;
constexpr int kFusstext = 5;

// The fee as the box shows it: two decimals, no thousands points ("0.00").
QString gebuehrText(Betrag gebuehr)
{
    return Zahleneingabe::text(gebuehr.einheiten(), Betrag::stellen, false);
}

} // namespace

frmMahnstufen::frmMahnstufen(QWidget* eltern)
    : Stammdatenfenster(eltern)
    , ui(std::make_unique<Ui::frmMahnstufen>())
{
    ui->setupUi(this);
    // Radio buttons are looked up by level number, so only entries 1 to 3 are connected; entladen
    // skips null entries.
    m_optMahnstufe = Steuerelementfeld<QRadioButton>(this, QStringLiteral("optMahnstufe"));
    m_txtMahnstufe = Steuerelementfeld<QWidget>(this, QStringLiteral("txtMahnstufe"));
    // Each lambda captures its own level, so clicking the second button calls stufeWaehlen(2).
    for (quint8 stufe = Mahnwesen::ErsteStufe; stufe <= Mahnwesen::LetzteStufe; ++stufe)
        connect(m_optMahnstufe.at(stufe), &QRadioButton::clicked, this, [this, stufe] { stufeWaehlen(stufe); });
    // Header and footer are limited to 400 characters, the same limit speicherbar enforces when
    // saving.
    for (int feld : {kKopftext, kFusstext})
        TextBegrenzen(static_cast<QPlainTextEdit*>(m_txtMahnstufe.at(feld)), Mahnwesen::TextLaenge);
    // Only the fee box is watched for leaving; feldVerlassen ignores any other control.
    verlassenBeobachten(m_txtMahnstufe.at(kGebuehr));
    connect(ui->cmdSpeichern, &QPushButton::clicked, this, [this] { ausfuehren(); });
    connect(ui->cmdAbbrechen, &QPushButton::clicked, this, &QWidget::close);
}

frmMahnstufen::~frmMahnstufen() = default;

// A box without text reads as an empty string.
QString frmMahnstufen::text(int feld) const
{
    return TextLesen(m_txtMahnstufe.at(feld)).value_or(QString());
}

void frmMahnstufen::leeren()
{
    for (QWidget* feld : std::as_const(m_txtMahnstufe))
        TextSetzen(feld, QString());
}

// Switching levels discards unsaved input: the boxes are cleared and refilled from the stored row.
void frmMahnstufen::stufeWaehlen(quint8 stufe)
{
    m_stufe = stufe;
    datensatzAnzeigen();
}

void frmMahnstufen::datensatzAnzeigen()
{
    leeren();
    // With no level selected (0), the boxes stay empty and nothing is read.
    if (!Mahnwesen::GueltigeStufe(m_stufe))
        return;
    std::optional<Mahnstufe> stufe;
    try {
        Datenbank db;
        stufe = Mahnwesen::MahnstufeLesen(db, m_stufe);
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Lesen der Mahnstufe."),
                             QStringLiteral("optMahnstufe_Click") + kFormular);
        FehlerMelden(fehler);
        return;
    }
    // A level not yet stored shows empty boxes, ready to be filled and saved as a new row.
    if (!stufe)
        return;
    TextSetzen(m_txtMahnstufe.at(kBezeichnung), stufe->bezeichnung);
    TextSetzen(m_txtMahnstufe.at(kMahntage), stufe->mahntage);
    TextSetzen(m_txtMahnstufe.at(kGebuehr), gebuehrText(stufe->mahngebuehr));
    // A row without a period of grace leaves the box empty rather than showing 0.
    TextSetzen(m_txtMahnstufe.at(kNachfrist), stufe->nachfrist ? QString::number(*stufe->nachfrist) : QString());
    TextSetzen(m_txtMahnstufe.at(kKopftext), stufe->kopftext);
    TextSetzen(m_txtMahnstufe.at(kFusstext), stufe->fusstext);
}

void frmMahnstufen::feldVerlassen(QObject* steuerelement)
{
    if (steuerelement != m_txtMahnstufe.at(kGebuehr))
        return;
    // Only a fee that reads as one is reformatted; anything else stays for the check at saving.
    if (const std::optional<Betrag> gebuehr = Betrag::ausText(text(kGebuehr)))
        TextSetzen(m_txtMahnstufe.at(kGebuehr), gebuehrText(*gebuehr));
}

// The checks run in order and the first failure stops: a level must be chosen, the description
// filled in, and fee and period readable as numbers. The two Pruefen helpers return true when they
// found a problem, hence the early return and the negation.
bool frmMahnstufen::eingabenGueltig()
{
    if (!Mahnwesen::GueltigeStufe(m_stufe)) {
        Meldung::zeigen(QStringLiteral("Bitte wählen Sie zuerst eine Mahnstufe aus!"), Meldung::Symbol::Warnung);
        return false;
    }
    if (PflichtfelderPruefen({m_txtMahnstufe.at(kBezeichnung)}))
        return false;
    return !ZahlenfelderPruefen(
        {{m_txtMahnstufe.at(kGebuehr), Zahlenart::Betrag}, {m_txtMahnstufe.at(kNachfrist), Zahlenart::Nummer}});
}

// A fee that does not parse becomes zero. A period outside 0 to 99, or an empty one, leaves
// nachfrist empty, which MahnstufeSpeichern refuses with 3001.
Mahnstufe frmMahnstufen::eingaben() const
{
    Mahnstufe stufe;
    stufe.id = m_stufe;
    stufe.bezeichnung = text(kBezeichnung);
    stufe.mahntage = text(kMahntage);
    stufe.mahngebuehr = Betrag::ausText(text(kGebuehr)).value_or(Betrag());
    if (const std::optional<qint64> tage = Zahleneingabe::ganzzahl(text(kNachfrist), 0, Mahnwesen::LaengsteNachfrist))
        stufe.nachfrist = static_cast<qint16>(*tage);
    stufe.kopftext = text(kKopftext);
    stufe.fusstext = text(kFusstext);
    return stufe;
}

void frmMahnstufen::ausfuehren()
{
    if (!eingabenGueltig())
        return;
    try {
        // Today's date comes from Uhr so that tests can set it; whether the row is added or
        // changed is decided in the store.
        Mahnwesen::MahnstufeSpeichern(eingaben(), Uhr::jetzt().date(), Laufzeit::AktuellerAnwender);
    } catch (const DatenFehler& fehler) {
        // The boxes keep the input.
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Speichern der Mahnstufe."),
                             QStringLiteral("cmdSpeichern_Click") + kFormular);
        FehlerMelden(fehler);
        return;
    }
    Meldung::zeigen(QStringLiteral("Mahnstufe wurde gespeichert/geändert!"), Meldung::Symbol::Information);
}

// Resets the form so that reopening it starts with no level and empty boxes.
void frmMahnstufen::entladen()
{
    Stammdatenfenster::entladen();
    m_stufe = 0;
    for (QRadioButton* option : std::as_const(m_optMahnstufe)) {
        if (!option)
            continue;
        // Auto-exclusivity is switched off around the uncheck, because Qt does not uncheck the
        // checked button of an auto-exclusive group.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    leeren();
}
