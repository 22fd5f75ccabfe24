/*
 * Finds customer numbers in the Kunden table by name or by number and passes a hit, as text, to a
 * receiver chosen by the caller's name. Receivers live in one static hash shared by every search
 * window, and "Kunden" falls back to moving the customer file when it has none of its own. For the
 * customer file, repeated clicks step through the hits, using the last search key and the index
 * last shown; other callers only ever get the first hit. Caller, criterion and text stay set
 * between calls.
 */
#include "frmSuchen.h"
#include "ui_frmSuchen.h"

#include "frmKunden.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Kindfenster.h"
#include "Meldung.h"
#include "Recordset.h"
#include "Steuerelemente.h"

#include <QHash>

namespace {

const QString kKunden = QStringLiteral("Kunden");
const QString kRechnung = QStringLiteral("Rechnung");
const QString kKundenname = QStringLiteral("Kundenname");
const QString kKundenNr = QStringLiteral("Kunden Nr.");
const QString kSuchen = QStringLiteral("&Suchen");
const QString kWeitersuchen = QStringLiteral("Weitersuchen");

// Function-local static, built on first use and shared by every frmSuchen, so a receiver set
// before any window exists is still found later.
QHash<QString, frmSuchen::Empfaenger>& empfaengerListe()
{
    static QHash<QString, frmSuchen::Empfaenger> liste;
    return liste;
}

// The customer file moves to the customer found; a closed one opens for it.
void kundenaktePositionieren(const QString& kundenNr)
{
    // The customer file window is shown first if hidden, and only then asked to find the record.
    frmKunden* akte = Kindfenster<frmKunden>();
    if (!akte->isVisible())
        FensterZeigen(akte);
    akte->sucheDatensatz(kundenNr);
}

frmSuchen::Empfaenger empfaengerFuer(const QString& aufrufer)
{
    // value() gives an empty function for an unknown caller; a receiver registered under "Kunden"
    // wins over the built-in one.
    const frmSuchen::Empfaenger empfaenger = empfaengerListe().value(aufrufer);
    if (!empfaenger && aufrufer == kKunden)
        return kundenaktePositionieren;
    return empfaenger;
}

// Opens its own Datenbank for each query and collects KundenNr from every row, cast to qint16; an
// empty result returns at once without moving the cursor.
QList<qint16> kundennummern(const QString& sql, const Werte& werte)
{
    Datenbank db;
    Recordset satz = Recordset::sql(db, sql, werte);
    QList<qint16> nummern;
    if (satz.istLeer())
        return nummern;
    for (satz.zumAnfang(); !satz.istEof(); satz.geheZuNaechstem())
        nummern << static_cast<qint16>(satz.zahl(QStringLiteral("KundenNr")));
    return nummern;
}

} // namespace

void frmSuchen::EmpfaengerSetzen(const QString& aufrufer, Empfaenger empfaenger)
{
    // An empty function removes the caller, so "Kunden" falls back to the built-in receiver again.
    if (empfaenger)
        empfaengerListe().insert(aufrufer, std::move(empfaenger));
    else
        empfaengerListe().remove(aufrufer);
}

frmSuchen::frmSuchen(QWidget* eltern)
    : QWidget(eltern)
    , ui(std::make_unique<Ui::frmSuchen>())
{
    ui->setupUi(this);
    // Name is the starting criterion; the "ähnliche Namen" check box follows the criterion only
    // when the user activates an entry in the box.
    ui->cmbSearch->addItems({kKundenname, kKundenNr});
    ui->cmbSearch->setCurrentIndex(0);
    HintergrundSetzen(ui->cmbSearch, QColor(224, 224, 224));

    // The search button is enabled only while the search text is not empty.
    connect(ui->txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { ui->cmdSearch->setEnabled(!text.isEmpty()); });
    connect(ui->cmbSearch, &QComboBox::activated, this, &frmSuchen::kriteriumGewaehlt);
    connect(ui->cmdSearch, &QPushButton::clicked, this, &frmSuchen::suchen);
}

frmSuchen::~frmSuchen() = default;

void frmSuchen::Aufruf(const QString& aufrufer)
{
    // An unknown caller leaves m_aufrufer as it was, which starts empty; if it is still empty,
    // trefferMelden finds no receiver unless one is registered under the empty string.
    if (aufrufer == kKunden || aufrufer == kRechnung || empfaengerListe().contains(aufrufer))
        m_aufrufer = aufrufer;
    FensterZeigen(this);
}

void frmSuchen::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    // Centred only on the first show; later shows keep the position the window already has.
    if (m_zentriert)
        return;
    FormularZentrieren(this);
    m_zentriert = true;
}

void frmSuchen::kriteriumGewaehlt()
{
    ui->chkSeach->setEnabled(ui->cmbSearch->currentText() == kKundenname);
}

// The text is taken as typed. A name is compared ignoring letter case and
// diacritics ("müller" finds "MÜLLER"); "ähnliche Namen" finds the text anywhere in the name,
// the user's %, _ and * being plain characters. A number must be a number.
QList<qint16> frmSuchen::treffer(const QString& text) const
{
    // The number is trimmed and parsed: " 42 " searches 42, while "4a" returns an empty list
    // without querying.
    if (ui->cmbSearch->currentText() == kKundenNr) {
        bool zahl = false;
        const int kundenNr = text.trimmed().toInt(&zahl);
        if (!zahl)
            return {};
        return kundennummern(QStringLiteral("SELECT KundenNr FROM Kunden WHERE KundenNr = ?"), {kundenNr});
    }
    // The check box counts only while it is enabled, that is, while the name criterion is chosen.
    if (ui->chkSeach->isEnabled() && ui->chkSeach->isChecked())
        return kundennummern(QStringLiteral("SELECT KundenNr FROM Kunden WHERE faltung(Name) LIKE faltung(?) ESCAPE '\\' ORDER BY KundenNr"),
                             {LikeMuster(text)});
    return kundennummern(QStringLiteral("SELECT KundenNr FROM Kunden WHERE faltung(Name) = faltung(?) ORDER BY KundenNr"), {text});
}

QString frmSuchen::suchschluessel() const
{
    // Key in the form criterion|flag|text, e.g. "Kundenname|1|mül"; a change to any of the three
    // parts makes suchen start over at the first hit.
    const bool aehnlich = ui->chkSeach->isEnabled() && ui->chkSeach->isChecked();
    return ui->cmbSearch->currentText() + QLatin1Char('|') + (aehnlich ? QLatin1Char('1') : QLatin1Char('0'))
        + QLatin1Char('|') + ui->txtSearch->text();
}

// The customer file steps through the hits: the first search shows the first,
// each "Weitersuchen" the next, the last one staying. A changed search starts
// again with its first hit. Other callers always take the first hit.
void frmSuchen::suchen()
{
    const QString text = ui->txtSearch->text();
    if (text.isEmpty())
        return;
    QList<qint16> gefunden;
    try {
        // A database error is treated like a search with no hits.
        gefunden = treffer(text);
    } catch (const DatenFehler&) {
        gefunden.clear();
    }
    if (gefunden.isEmpty()) {
        keinTreffer();
        return;
    }
    if (m_aufrufer != kKunden) {
        trefferMelden(gefunden.first());
        return;
    }
    const QString schluessel = suchschluessel();
    // "Weitersuchen" continues only if the button already shows it and the key matches the last
    // search.
    const bool weiter = ui->cmdSearch->text() == kWeitersuchen && schluessel == m_letzteSuche;
    // When a continued search has a single hit, the message appears and m_angezeigt stays as it
    // was.
    if (weiter && gefunden.size() == 1) {
        keinTreffer();
        return;
    }
    // Hits are queried again on every click. With 3 hits the clicks show index 0, then 1, then 2,
    // and further clicks stay on 2.
    const int index = weiter ? std::min(m_angezeigt + 1, static_cast<int>(gefunden.size()) - 1) : 0;
    trefferMelden(gefunden.at(index));
    m_angezeigt = index;
    m_letzteSuche = schluessel;
    ui->cmdSearch->setText(kWeitersuchen);
}

void frmSuchen::trefferMelden(qint16 kundenNr) const
{
    // With no receiver for the caller, the hit is dropped without a message.
    if (const Empfaenger empfaenger = empfaengerFuer(m_aufrufer))
        empfaenger(QString::number(kundenNr));
}

void frmSuchen::keinTreffer() const
{
    Meldung::zeigen(QStringLiteral("Kein Datensatz gefunden. Bitte versuchen Sie es erneut!"), Meldung::Symbol::Information);
}
