// The positions, travel costs, overview and text tabs of the invoice editor.
#include "frmRechnung.h"
#include "ui_frmRechnung.h"

#include "Anzeigeformat.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Kindfenster.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Rechnungssummen.h"
#include "Recordset.h"
#include "Steuerelemente.h"
#include "Uhr.h"
#include "frmKopfFusstexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// This is appended to the context tags of logged errors from this form.
const QString kFormular = QStringLiteral(";Formular=Rechnung");
const QString kEuro = QStringLiteral("€");
// These are indices into m_txtPosition, where index 0 holds the position number. The handlers
// below rely on the ranges kMenge..kWaehrung and kMenge..kRabatt, so the order must stay as it is.
constexpr int kMenge = 1;
constexpr int kPreis = 2;
constexpr int kTagessatz = 3;
constexpr int kRabatt = 4;
constexpr int kWaehrung = 5;
constexpr int kTaetigkeit = 6;

QString feldtext(const QWidget* feld)
{
    // Gives an empty text when TextLesen yields no value.
    return TextLesen(feld).value_or(QString());
}

QLineEdit* zeile(QWidget* feld)
{
    // Gives null for a widget that is not a QLineEdit.
    return qobject_cast<QLineEdit*>(feld);
}

// A quantity with two decimals, or three when the third is used: nothing the
// user typed is rounded away by the display.
QString mengeText(Menge menge)
{
    QString text = menge.text();
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

// "##,##0.00" for a field's kind; a text that is no such number stays as it is.
QString formatiert(int feld, const QString& text)
{
    if (feld == kMenge) {
        if (const std::optional<Menge> menge = Menge::ausText(text))
            return mengeText(*menge);
    } else if (feld == kPreis || feld == kTagessatz) {
        if (const std::optional<Betrag> betrag = Betrag::ausText(text))
            return Anzeigeformat::betrag(*betrag);
    } else if (feld == kRabatt) {
        if (const std::optional<Prozent> rabatt = Prozent::ausText(text))
            return rabatt->text();
    }
    // Currency, activity, and any text that does not parse come back unchanged, so what the user
    // typed survives until positionLesen checks it.
    return text;
}

// What may stand in a number box while it is typed: digits, thousands points, one comma.
bool teilzahl(const QString& text)
{
    // Compiled once. For example, "1.234,5" and "12," pass, while "12,3,4" and "1a" fail.
    static const QRegularExpression muster(QStringLiteral("^[0-9.]*(,[0-9]*)?$"));
    return muster.match(text).hasMatch();
}

} // namespace

// Position fields ------------------------------------------------------------

bool frmRechnung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // m_auswahlAktiv is set when the selection combo gets focus and is not reset here.
    if (objekt == ui->cmbAuswahl && ereignis->type() == QEvent::FocusIn)
        m_auswahlAktiv = true;
    // indexOf gives -1 for objects outside the list and 0 for the position number field; both skip
    // the position handling.
    const int feld = m_txtPosition.indexOf(static_cast<QWidget*>(objekt));
    if (feld >= kMenge) {
        if (ereignis->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            // Escape clears the field and consumes the key.
            if (taste == Qt::Key_Escape) {
                TextSetzen(m_txtPosition.at(feld), QString());
                return true;
            }
            // Enter in the activity field is left to the base class, because the last field has no
            // next field.
            if (feld <= kWaehrung && (taste == Qt::Key_Return || taste == Qt::Key_Enter))
                return positionTaste(zeile(m_txtPosition.at(feld)), taste);
        } else if (ereignis->type() == QEvent::KeyRelease && feld <= kRabatt) {
            positionTasteLosgelassen(zeile(m_txtPosition.at(feld)));
        }
    }
    // Every event not consumed above still reaches the base class filter.
    return Stammdatenfenster::eventFilter(objekt, ereignis);
}

// Enter moves on to the next open field; an empty field keeps the focus.
bool frmRechnung::positionTaste(QLineEdit* feld, int /*taste*/)
{
    if (feld->text().isEmpty()) {
        QApplication::beep();
        return true;
    }
    const int index = m_txtPosition.indexOf(feld);
    // The second property checkbox decides whether the day rate replaces the price.
    const bool tagespauschale = m_chkEigenschaften.at(1)->isChecked();
    // The focus goes from quantity to the day rate when the day-rate box is checked, and to the
    // price otherwise. Both price and day rate lead on to the discount, then to currency, then to
    // activity. For example, from index 1 with the box checked the focus goes to 3.
    int naechstes = index + 1;
    if (index == kMenge)
        naechstes = tagespauschale ? kTagessatz : kPreis;
    else if (index == kPreis)
        naechstes = kRabatt;
    m_txtPosition.at(naechstes)->setFocus();
    return true;
}

void frmRechnung::positionTasteLosgelassen(QLineEdit* feld)
{
    const QString text = feld->text();
    // An empty or still valid partial number is left alone.
    if (text.isEmpty() || teilzahl(text))
        return;
    QApplication::beep();
    // Only the last character is removed, on the assumption that it was just typed. For example,
    // "12,5a" becomes "12,5".
    feld->setText(text.left(text.size() - 1));
    // The cursor is put back at the end because setText would otherwise leave it elsewhere.
    feld->setCursorPosition(feld->text().size());
}

void frmRechnung::feldVerlassen(QObject* steuerelement)
{
    if (steuerelement == ui->txtKopftext || steuerelement == ui->txtFusstext) {
        // Head and foot texts are stored as soon as they lose focus.
        texteSpeichern();
        return;
    }
    if (QLineEdit* feld = zeile(static_cast<QWidget*>(steuerelement)))
        positionFeldVerlassen(feld);
}

void frmRechnung::positionFeldVerlassen(QLineEdit* feld)
{
    const int index = m_txtPosition.indexOf(feld);
    // Only non-empty fields from quantity to currency are reformatted; the activity field and the
    // position number are left as typed.
    if (index >= kMenge && index <= kWaehrung && !feld->text().isEmpty())
        feld->setText(formatiert(index, feld->text()));
}

void frmRechnung::positionFelderLeeren()
{
    // The position number at index 0 is not cleared, so the next number set by the caller
    // survives.
    for (int i = kMenge; i <= kTaetigkeit; ++i)
        TextSetzen(m_txtPosition.at(i), QString());
    // The currency field is refilled with € after clearing, so each new position starts in euro.
    TextSetzen(m_txtPosition.at(kWaehrung), kEuro);
}

// The typed position, checked; nothing after a message when a field is
// missing or holds no number the position can take.
std::optional<Rechnungsposition> frmRechnung::positionLesen()
{
    const bool tagespauschale = m_chkEigenschaften.at(1)->isChecked();
    Steuerelementliste pflicht{m_txtPosition.at(kMenge)};
    // With a day rate the price may be empty, but quantity and activity are always required.
    if (!tagespauschale)
        pflicht << m_txtPosition.at(kPreis);
    pflicht << m_txtPosition.at(kTaetigkeit);
    // A true result means a required field was missing.
    if (PflichtfelderPruefen(pflicht))
        return std::nullopt;
    QList<Zahlenfeld> zahlen{{m_txtPosition.at(kMenge), Zahlenart::Menge}};
    // Price and day rate are checked as amounts only when filled in.
    for (const int feld : {kPreis, kTagessatz})
        if (!feldtext(m_txtPosition.at(feld)).isEmpty())
            zahlen.append({m_txtPosition.at(feld), Zahlenart::Betrag});
    if (ZahlenfelderPruefen(zahlen) || RabattPruefen(m_txtPosition.at(kRabatt)))
        return std::nullopt;
    const QString waehrung = feldtext(m_txtPosition.at(kWaehrung)).trimmed();
    // Empty, "€" and "EUR" in any letter case are accepted; every accepted value is stored as €.
    if (!waehrung.isEmpty() && waehrung != kEuro && waehrung.compare(QStringLiteral("EUR"), Qt::CaseInsensitive) != 0) {
        Meldung::zeigen(QStringLiteral("Rechnungen werden in Euro geführt: Als Währung ist nur \"€\" möglich."),
                        Meldung::Symbol::Information);
        m_txtPosition.at(kWaehrung)->setFocus();
        return std::nullopt;
    }
    Rechnungsposition position;
    // The position number comes from field 0; a non-numeric text gives 0.
    position.position = feldtext(m_txtPosition.at(0)).toInt();
    // Fields that do not parse get default-constructed values. Since the checks above have passed,
    // this matters only for optional fields left empty.
    position.menge = Menge::ausText(feldtext(m_txtPosition.at(kMenge))).value_or(Menge());
    position.preis = Betrag::ausText(feldtext(m_txtPosition.at(kPreis))).value_or(Betrag());
    position.tagespauschale = Betrag::ausText(feldtext(m_txtPosition.at(kTagessatz))).value_or(Betrag());
    position.rabatt = Prozent::ausText(feldtext(m_txtPosition.at(kRabatt))).value_or(Prozent());
    position.waehrung = kEuro;
    position.taetigkeit = feldtext(m_txtPosition.at(kTaetigkeit));
    return position;
}

void frmRechnung::positionSpeichern()
{
    // Without Mandant, customer and payment terms no header can be stored, so the first tab is
    // brought forward to fill them in.
    if (PflichtfelderPruefen({ui->cmbMandant, ui->cmbKunde, ui->cmbZahlungsbedingung})) {
        ui->ssTab->setCurrentIndex(0);
        return;
    }
    const std::optional<Rechnungsposition> position = positionLesen();
    if (!position || !positionSchreiben(*position))
        return;
    // The next number is the saved position's number plus one, not the stored count plus one.
    ui->txtRechnungsposition_0->setText(QString::number(position->position + 1));
    positionFelderLeeren();
    ui->txtRechnungsposition_1->setFocus();
    // Tabs 4 and 5 become available once at least one position has been written.
    ui->ssTab->setTabEnabled(4, true);
    ui->ssTab->setTabEnabled(5, true);
    // Reloads for navigation without overwriting the now empty fields.
    RechnungsPositionenLaden(false);
}

// The first position of a new invoice draws its number and stores its header with it.
bool frmRechnung::positionSchreiben(const Rechnungsposition& position)
{
    // When an invoice is already shown, the position is simply added to it.
    if (const std::optional<Rechnungsschluessel> rechnung = angezeigteRechnung())
        return schreibversuch([&] { Rechnungsbestand::RechnungspositionSpeichern(*rechnung, position); },
                              QStringLiteral("Fehler beim Speichern der Rechnungsposition"),
                              QStringLiteral("RechnungspositionSpeichern") + kFormular);
    const std::optional<Rechnungskopf> kopf = neuerKopf();
    // When neuerKopf yields no header, nothing is written and the caller stops.
    if (!kopf)
        return false;
    return schreibversuch(
        [&] {
            // RechnungAnlegen stores the header and the first position together. The key it
            // returns is shown only when the call does not throw.
            neueRechnungZeigen(
                Rechnungsbestand::RechnungAnlegen(*kopf, position, Uhr::jetzt(), Laufzeit::AktuellerAnwender));
        },
        QStringLiteral("Fehler beim Anlegen der Rechnung"), QStringLiteral("RechnungAnlegen") + kFormular);
}

// A header just stored: its key is shown and its customer stays.
void frmRechnung::neueRechnungZeigen(const Rechnungsschluessel& neu)
{
    // The number must be set before fahrkostenGeaendert runs, because that function enables the
    // travel cost button only when an invoice number is shown.
    ui->txtRechnungsNr->setText(QString::number(neu.nummer));
    ui->txtRechnungsJahr->setText(QString::number(neu.jahr));
    m_kopfGespeichert = true;
    // The customer is locked because the stored invoice now belongs to that customer.
    kundenwahlSperren(true);
    bezugAnzeigen(neu);
    fahrkostenGeaendert();
}

void frmRechnung::positionLoeschen()
{
    // The position to delete is the number in field 0, not the navigation position.
    const QString nummer = feldtext(m_txtPosition.at(0));
    // The question defaults to No.
    if (Meldung::zeigen(QStringLiteral("Möchten Sie die Rechnungsposition: ") + nummer + QStringLiteral(" wirklich löschen?"),
                        Meldung::Symbol::Frage, Meldung::Programmtitel, Meldung::Knoepfe::JaNein, Meldung::Antwort::Nein)
        != Meldung::Antwort::Ja)
        return;
    const std::optional<Rechnungsschluessel> rechnung = angezeigteRechnung();
    bool geloescht = false;
    // No shown invoice, a failed call and a call that deleted nothing all leave geloescht false
    // and end in the logged error below.
    if (rechnung)
        schreibversuch([&] { geloescht = Rechnungsbestand::RechnungspositionLoeschen(*rechnung, nummer.toInt()); },
                       QStringLiteral("Fehler beim löschen der Rechnungsposition"), QStringLiteral("RechnngsPositionenLoeschen"));
    if (!geloescht) {
        FehlerProtokollieren(DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz),
                             QStringLiteral("Fehler beim löschen der Rechnungsposition"),
                             QStringLiteral("RechnngsPositionenLoeschen"));
        return;
    }
    positionFelderLeeren();
    ui->txtRechnungsposition_1->setFocus();
    RechnungsPositionenLaden(false);
    // Here the next number is the count after reloading plus one, or 1 when no recordset could be
    // loaded.
    ui->txtRechnungsposition_0->setText(QString::number((m_positionen ? m_positionen->anzahl() : 0) + 1));
}

// The stored positions of the shown invoice; navigation on the positions tab
// steps through them (in "Erstellen" too, so that a stored position can be
// reached for a change or deletion).
void frmRechnung::RechnungsPositionenLaden(bool anzeigen)
{
    // The old recordset is dropped first, so a failed or skipped load never leaves stale positions
    // behind.
    m_positionen.reset();
    const std::optional<Rechnungsschluessel> rechnung = angezeigteRechnung();
    if (!rechnung) {
        // Tab 1 is the positions tab; navigation there is hidden while no invoice is shown.
        if (ui->ssTab->currentIndex() == 1)
            NavigationAnzeigen(this, false);
        return;
    }
    try {
        // The connection is created on first use and kept for later loads.
        if (!m_db)
            m_db = std::make_unique<Datenbank>();
        m_positionen = std::make_unique<Recordset>(Recordset::sql(
            *m_db,
            QStringLiteral("SELECT * FROM RechnungsPositionen WHERE RechnungsNr = ? AND RechnungsJahr = ? ORDER BY Position"),
            {rechnung->nummer, rechnung->jahr}));
    } catch (const DatenFehler& fehler) {
        // A locked table gets a plain message; every other error is logged.
        if (fehler.nummer() == Fehlernummer::TabelleGesperrt)
            Meldung::zeigen(QStringLiteral("Die Tabelle ist bereits geöffnet"), Meldung::Symbol::Fehler);
        else
            FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Laden der Rechnungspositionen"),
                                 QStringLiteral("RechnungsPositionenLaden") + kFormular);
        return;
    }
    if (ui->ssTab->currentIndex() == 1)
        NavigationAnzeigen(this, !m_positionen->istLeer());
    // The recordset is moved to its first row, ordered by position, only when it has rows.
    if (!m_positionen->istLeer())
        DatensatzNavigieren(m_cmdNav, Richtung::Erster, *m_positionen);
    // With anzeigen false the typed fields stay untouched.
    if (anzeigen && !m_positionen->istLeer())
        RechnungspositionAnzeigen();
}

void frmRechnung::RechnungspositionAnzeigen()
{
    // A negative absolute position means no current row, so the fields keep their contents.
    if (!m_positionen || m_positionen->absolutePosition() < 0)
        return;
    const Recordset& p = *m_positionen;
    TextSetzen(m_txtPosition.at(0), p.text(QStringLiteral("Position")));
    // The stored hours and hourly rate columns fill the quantity and price fields.
    TextSetzen(m_txtPosition.at(kMenge), mengeText(p.menge(QStringLiteral("AnzahlStunden"))));
    TextSetzen(m_txtPosition.at(kPreis), Anzeigeformat::betrag(p.betrag(QStringLiteral("Stundenlohn"))));
    TextSetzen(m_txtPosition.at(kTagessatz), Anzeigeformat::betrag(p.betrag(QStringLiteral("Tagespauschale"))));
    TextSetzen(m_txtPosition.at(kRabatt), p.prozent(QStringLiteral("Rabatt")).text());
    TextSetzen(m_txtPosition.at(kWaehrung), p.text(QStringLiteral("Waehrung")));
    TextSetzen(m_txtPosition.at(kTaetigkeit), p.text(QStringLiteral("Taetigkeit")));
}

// Travel costs ------------------------------------------------------------------

void frmRechnung::fahrkostenGeaendert()
{
    // The add button is enabled only for a shown, changeable invoice whose number of trips,
    // kilometre rate and kilometres are all filled in. The position text at index 3 is optional.
    bool vollstaendig = !ui->txtRechnungsNr->text().isEmpty() && !m_unveraenderbar;
    for (int i = 0; i <= 2; ++i)
        vollstaendig = vollstaendig && !feldtext(m_txtFahrkosten.at(i)).isEmpty();
    ui->cmdHinzufuegen->setEnabled(vollstaendig);
}

void frmRechnung::FahrkostenSpeichern()
{
    const std::optional<Rechnungsschluessel> rechnung = angezeigteRechnung();
    if (!rechnung)
        return;
    const QString fahrten = feldtext(m_txtFahrkosten.at(0));
    // The number of trips must be a whole number of at least 1. For example, "0" and "1,5" are
    // both refused.
    if (!ZahlPruefen(fahrten, Zahlenart::Nummer).passt || fahrten.toInt() < 1) {
        Meldung::zeigen(QStringLiteral("Die Anzahl der Fahrten muss eine ganze Zahl ab 1 sein!"), Meldung::Symbol::Information);
        m_txtFahrkosten.at(0)->setFocus();
        return;
    }
    // The kilometre rate is checked as an amount and the kilometres as a quantity.
    if (ZahlenfelderPruefen({{m_txtFahrkosten.at(1), Zahlenart::Betrag}, {m_txtFahrkosten.at(2), Zahlenart::Menge}}))
        return;
    Fahrkostenangaben fahrkosten;
    fahrkosten.anzahlFahrten = fahrten.toInt();
    fahrkosten.kilometerbetrag = Betrag::ausText(feldtext(m_txtFahrkosten.at(1))).value_or(Betrag());
    fahrkosten.kilometer = Menge::ausText(feldtext(m_txtFahrkosten.at(2))).value_or(Menge());
    fahrkosten.positionstext = feldtext(m_txtFahrkosten.at(3));
    // Day and month are taken as the shown combo texts.
    fahrkosten.tag = ui->cmbTag->currentText();
    fahrkosten.monat = ui->cmbMonat->currentText();
    // The result of the write is not used; errors are left to schreibversuch.
    schreibversuch([&] { Rechnungsbestand::FahrkostenSpeichern(*rechnung, fahrkosten); },
                   QStringLiteral("Fehler beim Speichern der Fahrtkosten"), QStringLiteral("FahrkostenSpeichern") + kFormular);
}

void frmRechnung::fahrkostenAnzeigen(const Recordset& kopf)
{
    const Betrag betrag = kopf.betrag(QStringLiteral("Kilometerbetrag"));
    const Menge kilometer = kopf.menge(QStringLiteral("GefahreneKilometer"));
    TextSetzen(m_txtFahrkosten.at(0), kopf.text(QStringLiteral("AnzahlFahrten")));
    // A null rate or distance is shown as an empty field, not as a formatted zero.
    TextSetzen(m_txtFahrkosten.at(1), betrag.istNull() ? QString() : Anzeigeformat::betrag(betrag));
    TextSetzen(m_txtFahrkosten.at(2), kilometer.istNull() ? QString() : mengeText(kilometer));
    // When the stored day or month is not in the combo, findText gives -1 and the combo shows no
    // selection.
    ui->cmbTag->setCurrentIndex(ui->cmbTag->findText(kopf.text(QStringLiteral("Tag"))));
    ui->cmbMonat->setCurrentIndex(ui->cmbMonat->findText(kopf.text(QStringLiteral("Monat"))));
    TextSetzen(m_txtFahrkosten.at(3), kopf.text(QStringLiteral("Positionstext")));
}

// Overview ----------------------------------------------------------------------

void frmRechnung::RechnungsuebersichtAnzeigen()
{
    // The list and help text are cleared first, so a missing invoice or a failed read leaves them
    // empty.
    ui->lvTable->clear();
    ui->txtHilfstext->clear();
    const std::optional<Rechnungsschluessel> rechnung = angezeigteRechnung();
    if (!rechnung)
        return;
    try {
        // This uses its own connection, separate from m_db.
        Datenbank db;
        Recordset zeilen = Recordset::sql(
            db, QStringLiteral("SELECT * FROM qryRechnungsPositionenAnzeigen WHERE RechnungsNr = ? AND RechnungsJahr = ? ORDER BY Position"),
            {rechnung->nummer, rechnung->jahr});
        for (; !zeilen.istEof(); zeilen.geheZuNaechstem()) {
            const Prozent rabatt = zeilen.prozent(QStringLiteral("Rabatt"));
            ui->lvTable->addTopLevelItem(new QTreeWidgetItem(QStringList{
                zeilen.text(QStringLiteral("Position")), Anzeigeformat::menge(zeilen.menge(QStringLiteral("AnzahlStunden"))),
                Anzeigeformat::betrag(zeilen.betrag(QStringLiteral("Stundenlohn"))), zeilen.text(QStringLiteral("Taetigkeit")),
                rabatt > Prozent() ? Anzeigeformat::prozent(rabatt) + QStringLiteral(" %") : QStringLiteral("0 %"),
                Anzeigeformat::betrag(zeilen.betrag(QStringLiteral("Gesamt")))}));
        }
        // The totals leave travel costs out.
        Rechnungssummen summen = RechnungssummenLesen(db, *rechnung, Fahrtkosten::Ohne);
        // Without positions there is no VAT flag to go by.
        if (zeilen.istLeer())
            summen = SummenBilden({}, {}, {}, false, {});
        // Both labels are set only when reading succeeds; after an error they keep their previous
        // text.
        ui->lblStunden->setText(QStringLiteral("Gesamt-Menge: ") + Anzeigeformat::menge(summen.menge));
        ui->lblSumme->setText(SummenText(summen));
    } catch (const DatenFehler& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anzeigen der Rechnungsübersicht"),
                             QStringLiteral("RechnungsuebersichtAnzeigen") + kFormular);
    }
}

// Texts -------------------------------------------------------------------------

void frmRechnung::texteSpeichern()
{
    const std::optional<Rechnungsschluessel> rechnung = angezeigteRechnung();
    const QString kopftext = ui->txtKopftext->toPlainText();
    const QString fusstext = ui->txtFusstext->toPlainText();
    // Nothing is written without a shown invoice, for an unchangeable one, or when both texts
    // still equal the last stored ones.
    if (!rechnung || m_unveraenderbar || (kopftext == m_gespeicherterKopftext && fusstext == m_gespeicherterFusstext))
        return;
    if (schreibversuch([&] { Rechnungsbestand::KopfFusstextSpeichern(*rechnung, kopftext, fusstext); },
                       QStringLiteral("Fehler beim Speichern der Kopf- und Fußtexte"),
                       QStringLiteral("KopfFusstextSpeichern") + kFormular)) {
        // The stored copies are updated only after a successful write, so a failed save is tried
        // again on the next call.
        m_gespeicherterKopftext = kopftext;
        m_gespeicherterFusstext = fusstext;
    }
}

void frmRechnung::KopftextUebernehmen(const QString& text)
{
    if (m_unveraenderbar || !angezeigteRechnung())
        return;
    // The taken text replaces the whole head text and is stored at once.
    ui->txtKopftext->setPlainText(text);
    texteSpeichern();
}

void frmRechnung::FusstextUebernehmen(const QString& text)
{
    if (m_unveraenderbar || !angezeigteRechnung())
        return;
    // The taken text replaces the whole foot text and is stored at once.
    ui->txtFusstext->setPlainText(text);
    texteSpeichern();
}

void frmRechnung::textauswahlOeffnen(const QString& modus)
{
    // Texts typed so far are stored before the selection window opens.
    texteSpeichern();
    Kindfenster<frmKopfFusstexte>()->Aufruf(modus);
}
