/*
 * Shared form services. The required-field and number checks colour offending controls, focus the
 * first one and show a single message with the count. They answer true on failure, so a caller
 * stops processing when one answers true. Navigation moves a Recordset and enables or disables the
 * four cmdNav buttons by index. The other helpers centre child windows, switch tab pages, fill
 * year, month and weekday boxes, complete typed dates and look up rows. Apart from the filter
 * object attached to a date box, nothing is kept between calls.
 */
#include "Formulardienste.h"

#include "Anzeigeformat.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Kindfenster.h"
#include "Meldung.h"
#include "Recordset.h"
#include "Steuerelemente.h"
#include "Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

#include <algorithm>

// Read from the application palette's Base role on each call, so it follows a palette change.
QColor Farbe::Fensterhintergrund()
{
    return QApplication::palette().color(QPalette::Base);
}

namespace {

const QString kAnwendungstitel = QStringLiteral("Torvanis 2004");

// Step 1: inputs with a text. Labels and controls without a text are left.
int eingabenPruefen(const Steuerelementliste& steuerelemente, QWidget*& erstesLeeres)
{
    // Counts only controls whose text is readable and empty. A filled control gets its normal
    // background back, so a corrected field loses its highlight. The first empty one is recorded
    // and focused.
    int anzahl = 0;
    for (QWidget* element : steuerelemente) {
        if (!element || IstBeschriftung(element))
            continue;
        const std::optional<QString> text = TextLesen(element);
        if (!text)
            continue;
        if (!text->isEmpty()) {
            HintergrundSetzen(element, Farbe::Fensterhintergrund());
            continue;
        }
        HintergrundSetzen(element, Farbe::PflichtfeldLeer);
        if (!erstesLeeres) {
            erstesLeeres = element;
            element->setFocus();
        }
        ++anzahl;
    }
    return anzahl;
}

// Step 2: an empty label caption counts as an empty required field.
int beschriftungenPruefen(const Steuerelementliste& steuerelemente)
{
    int anzahl = 0;
    for (QWidget* element : steuerelemente) {
        if (!element || !IstBeschriftung(element))
            continue;
        // A label whose text cannot be read counts as empty too, because value_or turns the
        // missing text into an empty string.
        const bool leer = TextLesen(element).value_or(QString()).isEmpty();
        HintergrundSetzen(element, leer ? Farbe::PflichtfeldLeer : Farbe::Fensterhintergrund());
        anzahl += leer ? 1 : 0;
    }
    return anzahl;
}

// Indices past the list's end and null entries are skipped, so a form with fewer than four buttons
// still works; {2, 3} on a two-button list changes nothing.
void schalten(const QList<QAbstractButton*>& cmdNav, std::initializer_list<int> nummern, bool aktiv)
{
    for (const int nummer : nummern) {
        if (nummer < cmdNav.size() && cmdNav.at(nummer))
            cmdNav.at(nummer)->setEnabled(aktiv);
    }
}

// A move that fails (an empty result set) is skipped.
void versuchen(const std::function<void()>& schritt)
{
    try {
        schritt();
    } catch (const DatenFehler&) {
    }
}

// Quotes each comma-separated column with Bezeichner but keeps a bare "*", e.g. " a , *" becomes
// Bezeichner("a") followed by ", *".
QString spaltenliste(const QString& spalten)
{
    QStringList teile;
    for (const QString& spalte : spalten.split(QLatin1Char(','))) {
        const QString name = spalte.trimmed();
        teile << (name == QLatin1String("*") ? name : Bezeichner(name));
    }
    return teile.join(QStringLiteral(", "));
}

const QString kDatumsergaenzung = QStringLiteral("Datumsergaenzung");

// A child of its date box, so it is destroyed with the box; its object name lets
// DatumseingabeVerbinden find it and avoid a second filter.
class Datumsergaenzung : public QObject
{
public:
    explicit Datumsergaenzung(QLineEdit* feld)
        : QObject(feld)
    {
        setObjectName(kDatumsergaenzung);
    }

protected:
    // Auto-repeated releases are ignored, so holding a key does not complete the text repeatedly.
    // Returning false lets every event continue to the box itself.
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::KeyRelease) {
            const auto* taste = static_cast<QKeyEvent*>(ereignis);
            if (!taste->isAutoRepeat())
                DatumEingabeErgaenzen(taste->key(), static_cast<QLineEdit*>(objekt));
        }
        return false;
    }
};

} // namespace

bool PflichtfelderPruefen(const Steuerelementliste& steuerelemente)
{
    QWidget* erstesLeeres = nullptr;
    // Both steps always run in full, so every input and every label is recoloured even when the
    // first step already found gaps; the reported count is their sum.
    const int anzahl = eingabenPruefen(steuerelemente, erstesLeeres) + beschriftungenPruefen(steuerelemente);
    if (anzahl > 0) {
        Meldung::zeigen(QStringLiteral("Sie haben %1 Feld(er) nicht mit Daten gefüllt.\r\n"
                                       "Bitte tragen Sie dort Wert(e) ein, damit die Verarbeitung fortgeführt werden kann.")
                            .arg(anzahl),
                        Meldung::Symbol::Fehler, Meldung::Programmtitel);
        // Set again after the message, so the focus ends on the first empty input rather than
        // wherever the message left it.
        if (erstesLeeres)
            erstesLeeres->setFocus();
    }
    return anzahl > 0;
}

bool GueltigOderMelden(bool gueltig, QWidget* feld, const QString& meldung)
{
    if (gueltig)
        return true;
    Meldung::zeigen(meldung, Meldung::Symbol::Warnung);
    feld->setFocus();
    return false;
}

void FormularZentrieren(QWidget* kindfenster)
{
    // Inside an MDI frame, the frame is moved within the area's viewport. A window without such a
    // frame, such as a dialog, is placed in global coordinates over the registered area. Without
    // either area nothing moves.
    auto* rahmen = qobject_cast<QMdiSubWindow*>(kindfenster->parentWidget());
    QMdiArea* bereich = rahmen ? rahmen->mdiArea() : KindfensterBereich();
    if (!bereich)
        return;
    const QSize client = bereich->viewport()->size();
    const QSize innen = kindfenster->size();
    // Example: a 1000×800 viewport and a 400×300 window give (300 − d, 250 − d), where d is 200
    // twips in pixels. A window wider than the viewport gets x = 0.
    const int abstand = Twips::zuPixel(200);
    // A frame above or left of the area could no longer be reached with the mouse.
    const QPoint lage(std::max(0, client.width() / 2 - innen.width() / 2 - abstand),
                      std::max(0, client.height() / 2 - innen.height() / 2 - abstand));
    if (rahmen)
        rahmen->move(lage);
    else
        kindfenster->move(bereich->viewport()->mapToGlobal(lage));  // a dialog over the main window's area
}

void DatensatzNavigieren(const QList<QAbstractButton*>& cmdNav, qint16 richtung, Recordset& datensatz)
{
    // Buttons 0 and 1 step backwards, 2 and 3 forwards. Reaching either end disables the buttons
    // that point past it and enables the opposite pair.
    switch (richtung) {
    case Richtung::Erster:
        versuchen([&] { datensatz.geheZuErstem(); });
        schalten(cmdNav, {2, 3}, true);
        schalten(cmdNav, {0, 1}, false);
        break;
    case Richtung::Vorheriger:
        versuchen([&] { datensatz.geheZuVorherigem(); });
        schalten(cmdNav, {2, 3}, true);
        // Stepping back from the first row leaves the set at BOF, so it is moved onto the first
        // row again to keep a current row, and buttons 0 and 1 are greyed out. E.g. on row 1 of 5,
        // Vorheriger hits BOF and returns to row 1.
        if (datensatz.istBof()) {
            versuchen([&] { datensatz.geheZuErstem(); });
            schalten(cmdNav, {0, 1}, false);
        }
        break;
    case Richtung::Naechster:
        versuchen([&] { datensatz.geheZuNaechstem(); });
        schalten(cmdNav, {0, 1}, true);
        // Mirror of the BOF case: past the last row the set returns to the last row and buttons 2
        // and 3 are disabled.
        if (datensatz.istEof()) {
            versuchen([&] { datensatz.geheZuLetztem(); });
            schalten(cmdNav, {2, 3}, false);
        }
        break;
    case Richtung::Letzter:
        versuchen([&] { datensatz.geheZuLetztem(); });
        schalten(cmdNav, {0, 1}, true);
        schalten(cmdNav, {2, 3}, false);
        break;
    // An unknown direction code changes neither the position nor any button.
    default:
        break;
    }
}

void DatensatzNavigierenUndAnzeigen(const QList<QAbstractButton*>& cmdNav, qint16 richtung, Recordset& datensatz,
                                    const std::function<void()>& anzeigen)
{
    DatensatzNavigieren(cmdNav, richtung, datensatz);
    // Navigation swallows its own errors, so only the display is guarded. A missing value or no
    // current row, as with an empty result set, is passed over silently; any other data error is
    // shown.
    try {
        anzeigen();
    } catch (const DatenFehler& fehler) {
        if (fehler.nummer() == Fehlernummer::FehlenderWert || fehler.nummer() == Fehlernummer::KeinAktuellerDatensatz)
            return;
        Meldung::zeigen(QStringLiteral("Fehler ist aufgetreten: \r\n") + fehler.beschreibung(), Meldung::Symbol::Fehler,
                        QStringLiteral("FEHLER"));
    }
}

void NavigationAnzeigen(QWidget* formular, bool sichtbar)
{
    const QList<QWidget*> cmdNav = Steuerelementfeld(formular, QStringLiteral("cmdNav"));
    // Only the first four entries of the cmdNav control array are touched; null entries are
    // skipped.
    for (int i = 0; i < std::min<qsizetype>(cmdNav.size(), 4); ++i) {
        if (cmdNav.at(i))
            cmdNav.at(i)->setVisible(sichtbar);
    }
}

void EingabefelderFaerben(qint16 modus, const Steuerelementliste& steuerelemente)
{
    // Any mode other than -1 or 0 returns before a control is coloured.
    if (modus != -1 && modus != 0)
        return;
    const QColor farbe = modus == -1 ? Farbe::Bearbeitungsmodus : Farbe::AusserhalbBearbeitung;
    for (QWidget* element : steuerelemente) {
        if (element)
            HintergrundSetzen(element, farbe);
    }
}

void KarteireiterSchalten(QTabWidget* karteireiter, const QString& modus, qint16 anzahl)
{
    const bool aktivieren = modus == QLatin1String("aktivieren");
    // An unknown mode string returns without changing any tab.
    if (!aktivieren && modus != QLatin1String("deaktivieren"))
        return;
    for (int seite = 0; seite < anzahl; ++seite) {
        // The current page is left as it is, so the user keeps the page they are on.
        if (seite != karteireiter->currentIndex())
            karteireiter->setTabEnabled(seite, aktivieren);
    }
}

bool DatensatzVorhanden(const QString& tabelle, const QString& spalten, const QString& schluesselspalte,
                        const QString& wert)
{
    // All four arguments must be non-empty; otherwise the message is shown and the answer is false
    // without a query.
    if (tabelle.isEmpty() || spalten.isEmpty() || schluesselspalte.isEmpty() || wert.isEmpty()) {
        Meldung::zeigen(QStringLiteral("Die Abfrage wird u.U eine falsche Rückgabe liefern, da mindestens ein Parameter ungültig war!"),
                        Meldung::Symbol::Fehler, kAnwendungstitel);
        return false;
    }
    Datenbank db;
    // Table and key column go through Bezeichner, the value is bound to the "?" placeholder, and
    // faltung is applied to both sides. Any returned row means the value exists; query errors are
    // not caught here.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE faltung(%3) = faltung(?)")
                            .arg(spaltenliste(spalten), Bezeichner(tabelle), Bezeichner(schluesselspalte));
    return !Recordset::sql(db, sql, {wert}).istLeer();
}

void HeutigesDatumEintragen(QLineEdit* feld, const QDate& heute)
{
    feld->setText(Anzeigeformat::datum(heute));
}

void DatumEingabeErgaenzen(int taste, QLineEdit* feld, const QDate& heute)
{
    // Backspace adds nothing, so deleting the dot of "05." back to "05" does not put it straight
    // back.
    if (taste == Qt::Key_Backspace)
        return;
    const QString text = feld->text();
    // Decides by the text length at each key release. "05" becomes "05." with the cursor after the
    // dot. "05.03" becomes "05.03." plus the current year zero-padded to four digits, with the
    // cursor at position 10, the end. Other lengths stay as typed.
    if (text.size() == 2) {
        feld->setText(text + QLatin1Char('.'));
        feld->setCursorPosition(3);
    } else if (text.size() == 5) {
        feld->setText(text + QLatin1Char('.') + QStringLiteral("%1").arg(heute.year(), 4, 10, QLatin1Char('0')));
        feld->setCursorPosition(10);
    }
}

void DatumseingabeVerbinden(QLineEdit* feld)
{
    // A direct child with the filter's object name means the box is already connected, so repeated
    // calls leave one filter.
    if (feld->findChild<QObject*>(kDatumsergaenzung, Qt::FindDirectChildrenOnly))
        return;
    feld->installEventFilter(new Datumsergaenzung(feld));
}

void JahreAnzeigen(QComboBox* liste, const QDate& heute)
{
    // Up to the coming year, so the current year is always among the entries.
    QStringList jahre;
    for (int jahr = 2003; jahr <= heute.year() + 1; ++jahr)
        jahre << QString::number(jahr);
    liste->addItems(jahre);
    TextSetzen(liste, QString::number(heute.year()));
}

void MonateAnzeigen(QComboBox* liste, const QDate& heute)
{
    liste->addItems(Monatsnamen());
    TextSetzen(liste, MonatsName(static_cast<quint8>(heute.month())));
}

void WochentageAnzeigen(QComboBox* liste, const QDate& heute)
{
    // Sunday gives 7 % 7 = 0 and Saturday 6, matching a list that starts with Sunday.
    liste->addItems(Wochentagsnamen());
    // Qt counts Monday as 1 and Sunday as 7; the list starts with Sunday.
    TextSetzen(liste, Wochentagsnamen().at(heute.dayOfWeek() % 7));
}

bool AenderungskonfliktMelden(const DatenFehler& fehler)
{
    // Only the changed-row error is reported here; the caller handles every other error itself.
    if (fehler.nummer() != Fehlernummer::DatensatzGeaendert)
        return false;
    Meldung::zeigen(fehler.beschreibung(), Meldung::Symbol::Warnung);
    return true;
}

// Number checks of the catalogue screens ----------------------------------

namespace {

// Decimal places allowed for each kind. Nummer gets 0 here, but ZahlPruefen sends it to
// nummerPruefen instead.
int stellenVon(Zahlenart art)
{
    switch (art) {
    case Zahlenart::Betrag: return Betrag::stellen;
    case Zahlenart::Menge: return Menge::stellen;
    case Zahlenart::Prozent: return Prozent::stellen;
    case Zahlenart::Nummer: break;
    }
    return 0;
}

// A number in any notation a user may mean: German with any decimals, or with
// a point where German has its comma ("12.5").
bool zahlartig(const QString& text)
{
    // Nine decimals so that the count of decimals never rejects a text. Overflow and too many
    // decimals still count as number-like, because the text has the form of a number.
    constexpr int kBeliebigeStellen = 9;
    const auto gelesen = [](const QString& t) {
        const Zahleneingabe::Fehler fehler = Zahleneingabe::lesen(t, kBeliebigeStellen).fehler;
        return fehler == Zahleneingabe::Fehler::Keiner || fehler == Zahleneingabe::Fehler::Ueberlauf
            || fehler == Zahleneingabe::Fehler::ZuVieleStellen;
    };
    QString mitKomma = text;
    mitKomma.replace(QLatin1Char('.'), QLatin1Char(','));
    // The point form is tried only with exactly one point and no comma: "12.5" is read as "12,5",
    // while "1.234,5" is judged as written.
    return gelesen(text) || (text.count(QLatin1Char('.')) == 1 && !text.contains(QLatin1Char(',')) && gelesen(mitKomma));
}

Zahlenbefund nummerPruefen(const QString& text)
{
    const QString nummer = text.trimmed();
    // Only ASCII digits count, and an empty text is not a valid Nummer.
    const bool nurZiffern = !nummer.isEmpty() && std::all_of(nummer.begin(), nummer.end(), [](QChar z) {
        return z >= QLatin1Char('0') && z <= QLatin1Char('9');
    });
    if (nurZiffern)
        return {true, false, {}};
    // A text that reads as a number but holds other characters, such as "12,5" or "-3", gets the
    // digits-only reason; anything else returns an empty finding.
    if (!zahlartig(nummer))
        return {};
    return {false, true, QStringLiteral("Eine Nummer besteht nur aus Ziffern.")};
}

void markieren(QWidget* feld)
{
    HintergrundSetzen(feld, Farbe::Bearbeitungsmodus);
    feld->setFocus();
}

} // namespace

Zahlenbefund ZahlPruefen(const QString& text, Zahlenart art)
{
    if (art == Zahlenart::Nummer)
        return nummerPruefen(text);
    const Zahleneingabe::Ergebnis gelesen = Zahleneingabe::lesen(text, stellenVon(art));
    // Accepted when the reading succeeds and is not negative. A percentage may be negative here
    // because RabattPruefen checks its range. E.g. "-1,00" as Betrag reads fine but is refused as
    // negative.
    if (gelesen.ok() && (gelesen.einheiten >= 0 || art == Zahlenart::Prozent))
        return {true, false, {}};
    if (gelesen.ok())
        return {false, true, QStringLiteral("Negative Werte sind hier nicht erlaubt.")};
    // A failed reading gives the parser's reason only for number-like text; "abc" returns an empty
    // finding with no reason.
    if (!zahlartig(text))
        return {};
    return {false, true, gelesen.meldung()};
}

bool ZahlenfelderPruefen(const QList<Zahlenfeld>& felder)
{
    int anzahl = 0;
    QWidget* erstes = nullptr;
    QString grund;
    for (const Zahlenfeld& feld : felder) {
        // Null controls and controls whose text cannot be read are skipped, neither coloured nor
        // counted.
        const std::optional<QString> text = feld.steuerelement ? TextLesen(feld.steuerelement) : std::nullopt;
        if (!text)
            continue;
        const Zahlenbefund befund = ZahlPruefen(*text, feld.art);
        if (befund.passt) {
            HintergrundSetzen(feld.steuerelement, Farbe::Fensterhintergrund());
            continue;
        }
        HintergrundSetzen(feld.steuerelement, Farbe::Bearbeitungsmodus);
        // Only the first failing field's reason goes into the message; later failures only add to
        // the count.
        if (!erstes) {
            erstes = feld.steuerelement;
            grund = befund.grund;
            erstes->setFocus();
        }
        ++anzahl;
    }
    if (anzahl == 0)
        return false;
    QString text = QStringLiteral("Sie haben %1 Feld(er) mit falschen Daten gefüllt.\r\n"
                                  "Bitte tragen Sie dort numerische Wert(e) ein, damit die Verarbeitung fortgeführt werden kann.")
                       .arg(anzahl);
    if (!grund.isEmpty())
        text += QStringLiteral("\r\n") + grund;
    Meldung::zeigen(text, Meldung::Symbol::Fehler);
    erstes->setFocus();
    // After the message the first failing field is focused, and a combo box re-emits activated
    // with its current index so that its handlers run again.
    if (auto* liste = qobject_cast<QComboBox*>(erstes))
        emit liste->activated(liste->currentIndex());
    return true;
}

bool RabattPruefen(QWidget* feld)
{
    const QString text = TextLesen(feld).value_or(QString());
    const Zahleneingabe::Ergebnis gelesen = Zahleneingabe::lesen(text, Prozent::stellen);
    // Valid when empty, or from 0 up to 100 percent inclusive, compared in the parser's units.
    // "100" passes; anything above it fails.
    if (gelesen.fehler == Zahleneingabe::Fehler::Leer
        || (gelesen.ok() && gelesen.einheiten >= 0 && gelesen.einheiten <= Prozent::ganz(100).einheiten())) {
        HintergrundSetzen(feld, Farbe::Fensterhintergrund());
        return false;
    }
    // A leading ASCII hyphen or a U+2212 minus sign marks the text as negative, which decides
    // which message is shown.
    const bool negativ = text.trimmed().startsWith(QLatin1Char('-')) || text.trimmed().startsWith(QChar(0x2212));
    // A readable or overflowing number outside the range is either negative, which is highlighted,
    // or above 100, which only regains the focus with no colour.
    if (gelesen.ok() || gelesen.fehler == Zahleneingabe::Fehler::Ueberlauf) {
        if (negativ) {
            Meldung::zeigen(QStringLiteral("Sie können keine negativen Rabattwerte eingeben!"), Meldung::Symbol::Warnung);
            markieren(feld);
        } else {
            Meldung::zeigen(QStringLiteral("Der Rabattwert kann nicht über 100% betragen!"), Meldung::Symbol::Information);
            feld->setFocus();
        }
        return true;
    }
    // "12.5" or "12,555" are numbers this box cannot take: the parser says why.
    Meldung::zeigen(zahlartig(text) ? gelesen.meldung() : QStringLiteral("Sie können als Rabattwert nur Ziffern eingeben!"),
                    Meldung::Symbol::Warnung);
    markieren(feld);
    return true;
}
