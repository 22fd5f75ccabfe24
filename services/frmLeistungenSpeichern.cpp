// The services catalogue's new rows, changes and deletions. Every failed
// check stops the save and leaves the screen in its mode with the input in
// place; a failed store is logged and reported, never followed by a success
// message.

#include "frmLeistungen.h"
#include "ui_frmLeistungen.h"

#include "Anzeigeformat.h"
#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Logbuch.h"
#include "Meldung.h"
#include "Recordset.h"
#include "Steuerelemente.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

QString text(const QWidget* feld)
{
    // The driver binds a null text as a missing value.
    const QString inhalt = TextLesen(feld).value_or(QString());
    // A null text becomes an empty, non-null string.
    return inhalt.isNull() ? QStringLiteral("") : inhalt;
}

// A box left empty stores its default.
template <typename T>
QVariant zahl(const QWidget* feld, T vorgabe)
{
    // When ausText yields no value, which includes an empty box, vorgabe is stored. Example: an
    // empty quantity box stores Menge::ganz(1).
    return QVariant::fromValue(T::ausText(text(feld)).value_or(vorgabe));
}

} // namespace

// Adding --------------------------------------------------------------------

void frmLeistungen::neuClick()
{
    // The same button starts entry while browsing and saves while in entry. In edit mode it does
    // nothing.
    if (modus() == Modus::Blaettern)
        erfassenBeginnen();
    else if (modus() == Modus::Erfassen)
        erfassenSpeichern();
}

void frmLeistungen::erfassenBeginnen()
{
    // The overview has no table to add to.
    if (reiter() == Uebersicht)
        return;
    // A new entry starts with the lock box unclicked, so sperreSchreiben takes only the tick
    // state.
    m_sperreGeklickt = false;
    felderLeeren();
    m_reiterakte->modusSetzen(Modus::Erfassen);
    // Focus goes to the number box of the current tab: 0 for the main service and 4 for the sub
    // service.
    m_txtLeistungen.at(reiter() == Haupt ? 0 : 4)->setFocus();
}

void frmLeistungen::erfassenSpeichern()
{
    const bool haupt = reiter() == Haupt;
    const Ergebnis ergebnis = haupt ? neueHauptleistung() : neueTeilleistung();
    if (ergebnis == Ergebnis::Gespeichert) {
        Meldung::zeigen(haupt ? QStringLiteral("Neue Hauptleistung erfolgreich angelegt!")
                              : QStringLiteral("Neue Teilleistung erfolgreich angelegt!"),
                        Meldung::Symbol::Information);
        // The lock box is chosen by tab index, 0 for main and 1 for sub, and is cleared after a
        // successful add.
        m_chkSperre.at(reiter())->setChecked(false);
    }
    // A refused or failed save keeps entry mode with the input in place. A saved row, or a row
    // that has vanished, returns to browsing.
    if (ergebnis == Ergebnis::Gespeichert || ergebnis == Ergebnis::ZeileWeg)
        blaettern();
}

// Back to browsing the current rows, after a save or a cancel.
void frmLeistungen::blaettern()
{
    m_reiterakte->modusSetzen(Modus::Blaettern);
    knoepfeBlaettern();
    datensatzAnzeigen();
}

frmLeistungen::Ergebnis frmLeistungen::neueHauptleistung()
{
    const Fehlertexte texte{"Anlegen der neuen Hauptleistung fehlgeschlagen", "neueHauptleistung"};
    const QList<QWidget*>& txt = m_txtLeistungen;
    // The check functions return true on failure. On add the quantity is mandatory; on change an
    // empty quantity stores 1.
    if (PflichtfelderPruefen({txt.at(0), txt.at(1), txt.at(2), txt.at(10)}) || RabattPruefen(txt.at(9)))
        return Ergebnis::Abgelehnt;
    Ergebnis ergebnis = Ergebnis::Abgelehnt;
    // Uniqueness is checked before the number formats, so a taken number is reported even if other
    // boxes are malformed.
    if (!nummerVergeben(QStringLiteral("Hauptleistungen"), QStringLiteral("VorgangsNr"), qobject_cast<QLineEdit*>(txt.at(0)),
                        texte, ergebnis))
        return ergebnis;
    if (ZahlenfelderPruefen({{txt.at(0), Zahlenart::Nummer}, {txt.at(1), Zahlenart::Betrag}, {txt.at(10), Zahlenart::Menge}}))
        return Ergebnis::Abgelehnt;
    // The number and creation date are written only on add. The shared fields and the lock follow.
    return speichern(m_haupt.get(), true,
                     [this](Recordset& haupt) {
                         haupt.setze(QStringLiteral("VorgangsNr"), text(m_txtLeistungen.at(0)).trimmed());
                         haupt.setze(QStringLiteral("DatumAnlage"), QDate::currentDate());
                         hauptleistungSchreiben(haupt);
                         sperreSchreiben(haupt, Haupt, true);
                     },
                     texte);
}

frmLeistungen::Ergebnis frmLeistungen::neueTeilleistung()
{
    const Fehlertexte texte{"Anlegen der neuen Teilleistung fehlgeschlagen", "neueTeilleistung"};
    const QList<QWidget*>& txt = m_txtLeistungen;
    // Focus goes to the number box before any check, so a refused mandatory check starts there.
    txt.at(4)->setFocus();
    if (PflichtfelderPruefen({txt.at(4), txt.at(5), txt.at(6), txt.at(7)}))
        return Ergebnis::Abgelehnt;
    Ergebnis ergebnis = Ergebnis::Abgelehnt;
    if (!nummerVergeben(QStringLiteral("Teilleistungen"), QStringLiteral("TeilleistungsID"), qobject_cast<QLineEdit*>(txt.at(4)),
                        texte, ergebnis))
        return ergebnis;
    // For sub services the discount is checked only after the uniqueness check.
    if (RabattPruefen(txt.at(8))
        || ZahlenfelderPruefen({{txt.at(4), Zahlenart::Nummer}, {txt.at(5), Zahlenart::Betrag}, {txt.at(7), Zahlenart::Menge}}))
        return Ergebnis::Abgelehnt;
    return speichern(m_teil.get(), true,
                     [this](Recordset& teil) {
                         teil.setze(QStringLiteral("TeilleistungsID"), text(m_txtLeistungen.at(4)).trimmed());
                         teil.setze(QStringLiteral("DatumAnlage"), QDate::currentDate());
                         teilleistungSchreiben(teil);
                         // Links the new sub service to the main service number currently shown.
                         teil.setze(QStringLiteral("VorgangsNr"), ui->txtHLeistungsNr->text());
                         sperreSchreiben(teil, Teil, true);
                     },
                     texte);
}

// A number that is taken is refused, whichever main service it belongs to;
// the check compares the text as typed (blanks aside), so "7" and "07" differ.
bool frmLeistungen::nummerVergeben(const QString& tabelle, const QString& spalte, QLineEdit* feld,
                                   const Fehlertexte& texte, Ergebnis& ergebnis)
{
    // A true result lets the save go on. A false result stops it, with the outcome left in
    // ergebnis.
    const QString nummer = feld->text().trimmed();
    if (nummer.isEmpty())
        return true;  // the number check refuses it
    try {
        // A number the lookup does not find is free.
        if (!DatensatzVorhanden(tabelle, spalte, spalte, nummer))
            return true;
    } catch (const DatenFehler& fehler) {
        // A failed lookup is reported like a failed store and may leave ergebnis as ZeileWeg.
        ergebnis = fehlerMelden(fehler, texte);
        return false;
    }
    // Only a taken main service number shows a warning symbol. For sub services the message has
    // none.
    const bool haupt = tabelle == QLatin1String("Hauptleistungen");
    Meldung::zeigen(QStringLiteral("Diese Vorgangsnummer gibt es bereits!"),
                    haupt ? Meldung::Symbol::Warnung : Meldung::Symbol::Keins);
    // The taken number is cleared and focused for a new entry.
    feld->clear();
    feld->setFocus();
    ergebnis = Ergebnis::Abgelehnt;
    return false;
}

// The fields a new and a changed main service take from tab 0.
void frmLeistungen::hauptleistungSchreiben(Recordset& haupt)
{
    const QList<QWidget*>& txt = m_txtLeistungen;
    // An empty or unreadable price or discount stores a default-constructed value, and an empty
    // quantity stores 1.
    haupt.setze(QStringLiteral("HauptleistungsPreis"), zahl(txt.at(1), Betrag()));
    haupt.setze(QStringLiteral("Menge"), zahl(txt.at(10), Menge::ganz(1)));
    haupt.setze(QStringLiteral("Hauptleistung"), text(txt.at(2)));
    haupt.setze(QStringLiteral("Memo"), text(txt.at(3)));
    haupt.setze(QStringLiteral("HauptleistungsRabatt"), zahl(txt.at(9), Prozent()));
    haupt.setze(QStringLiteral("DatumAenderung"), QDate::currentDate());
    haupt.setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
}

// The fields a new and a changed sub service take from tab 1.
void frmLeistungen::teilleistungSchreiben(Recordset& teil)
{
    const QList<QWidget*>& txt = m_txtLeistungen;
    teil.setze(QStringLiteral("TeilleistungsPreis"), zahl(txt.at(5), Betrag()));
    teil.setze(QStringLiteral("Teilleistung"), text(txt.at(6)));
    teil.setze(QStringLiteral("Menge"), zahl(txt.at(7), Menge::ganz(1)));
    teil.setze(QStringLiteral("TeilleistungsRabatt"), zahl(txt.at(8), Prozent()));
    teil.setze(QStringLiteral("DatumAenderung"), QDate::currentDate());
    teil.setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
}

// A new row takes the lock as it is ticked; a change writes the lock date
// only when the box was clicked during the edit, so the date a service was
// locked on survives other changes.
void frmLeistungen::sperreSchreiben(Recordset& daten, int i, bool neu)
{
    // SperreJN is written on every save.
    const bool gesperrt = m_chkSperre.at(i)->isChecked();
    daten.setze(QStringLiteral("SperreJN"), gesperrt);
    if (!neu && !m_sperreGeklickt)
        return;
    // Clearing the lock stores a null date. Example: unticking during an edit writes SperreJN
    // false and a null DatumSperre, while ticking writes today.
    daten.setze(QStringLiteral("DatumSperre"), gesperrt ? QVariant(QDate::currentDate()) : QVariant());
    m_txtDatumSperre.at(i)->setText(gesperrt ? Anzeigeformat::datum(QDate::currentDate()) : QString());
}

void frmLeistungen::sperreClick(int i, bool gesperrt)
{
    // Clicks while browsing neither mark the lock as changed nor show a date.
    if (modus() == Modus::Blaettern)
        return;
    // Read by sperreSchreiben during a change, and reset when entry or editing begins.
    m_sperreGeklickt = true;
    m_txtDatumSperre.at(i)->setText(gesperrt ? Anzeigeformat::datum(QDate::currentDate()) : QString());
}

// Adds a row (made current) or changes the current one.
frmLeistungen::Ergebnis frmLeistungen::speichern(Recordset* daten, bool neu, const Schreiben& schreiben,
                                                 const Fehlertexte& texte)
{
    try {
        // ZeileSpeichern receives neu to choose between adding and changing, and schreiben fills
        // the fields.
        ZeileSpeichern(daten, neu, schreiben);
    } catch (const DatenFehler& fehler) {
        return fehlerMelden(fehler, texte);
    }
    return Ergebnis::Gespeichert;
}

// Logs the failure and reports it with its cause. A row another workstation
// deleted meanwhile cannot be saved at all: the rows are read again and the
// screen goes back to browsing.
frmLeistungen::Ergebnis frmLeistungen::fehlerMelden(const DatenFehler& fehler, const Fehlertexte& texte)
{
    const QString beschreibung = QString::fromUtf8(texte.beschreibung);
    FehlerProtokollieren(fehler, beschreibung, QString::fromUtf8(texte.funktion));
    // The message joins the description, an exclamation mark, a line break and the error's own
    // text.
    Meldung::zeigen(beschreibung + QStringLiteral("!\r\n") + fehler.beschreibung(), Meldung::Symbol::Fehler);
    const bool zeileWeg =
        fehler.nummer() == Fehlernummer::DatensatzGeloescht || fehler.nummer() == Fehlernummer::VerknuepfterDatensatzFehlt;
    // Other errors, or no main service recordset, leave the screen unchanged for the caller.
    if (!zeileWeg || !m_haupt)
        return Ergebnis::Fehler;
    // The number shown is used to find the same main service again after the rows are read anew.
    const QString vorgangsNr = ui->txtHLeistungsNr->text();
    try {
        m_haupt->erneutAbfragen();
        m_haupt->findeErsten(QStringLiteral("VorgangsNr"), vorgangsNr);
        // The box takes the number of the row actually found, and stays empty when none is
        // current.
        ui->txtHLeistungsNr->setText(aktuelleVorgangsNr());
        teilleistungenOeffnen();
    } catch (const DatenFehler&) {
        // The screen then shows no rows.
    }
    return Ergebnis::ZeileWeg;
}

// Editing -------------------------------------------------------------------

void frmLeistungen::bearbeitenClick()
{
    // In entry mode this button cancels back to browsing. While browsing it starts an edit, and
    // while editing it saves.
    switch (modus()) {
    case Modus::Erfassen:
        blaettern();
        break;
    case Modus::Blaettern:
        bearbeitenBeginnen();
        break;
    case Modus::Bearbeiten:
        bearbeitenSpeichern();
        break;
    }
}

void frmLeistungen::bearbeitenBeginnen()
{
    const Recordset* daten = reiterdaten();
    // The overview, or a tab without rows, cannot be edited.
    if (!daten || daten->istLeer()) {
        Meldung::zeigen(QStringLiteral("Es sind keine Datensätze zum Bearbeiten vorhanden!"), Meldung::Symbol::Warnung);
        return;
    }
    m_sperreGeklickt = false;
    m_reiterakte->modusSetzen(Modus::Bearbeiten);
    // The number of a row is never changed.
    const int nummer = reiter() == Haupt ? 0 : 4;
    // The number box is made read-only, and focus moves to the price box right after it (1 or 5).
    qobject_cast<QLineEdit*>(m_txtLeistungen.at(nummer))->setReadOnly(true);
    m_txtLeistungen.at(nummer + 1)->setFocus();
}

void frmLeistungen::bearbeitenSpeichern()
{
    const bool haupt = reiter() == Haupt;
    const Ergebnis ergebnis = haupt ? hauptleistungAendern() : teilleistungAendern();
    if (ergebnis == Ergebnis::Gespeichert)
        Meldung::zeigen(haupt ? QStringLiteral("Hauptleistung wurde erfolgreich geändert!")
                              : QStringLiteral("Teilleistung wurde erfolgreich geändert!"),
                        Meldung::Symbol::Information);
    // As for adding, only a saved or vanished row leaves edit mode.
    if (ergebnis == Ergebnis::Gespeichert || ergebnis == Ergebnis::ZeileWeg)
        blaettern();
}

frmLeistungen::Ergebnis frmLeistungen::hauptleistungAendern()
{
    const QList<QWidget*>& txt = m_txtLeistungen;
    // The number is not checked here because an edit cannot change it.
    if (PflichtfelderPruefen({txt.at(0), txt.at(1), txt.at(2)}) || RabattPruefen(txt.at(9)))
        return Ergebnis::Abgelehnt;
    // An empty quantity stores 1; any other text must be a quantity.
    QList<Zahlenfeld> zahlen{{txt.at(1), Zahlenart::Betrag}};
    // The quantity format is checked only when the box has text. An empty box stores 1 through
    // zahl.
    if (!text(txt.at(10)).isEmpty())
        zahlen.append({txt.at(10), Zahlenart::Menge});
    if (ZahlenfelderPruefen(zahlen))
        return Ergebnis::Abgelehnt;
    return speichern(m_haupt.get(), false,
                     [this](Recordset& haupt) {
                         hauptleistungSchreiben(haupt);
                         sperreSchreiben(haupt, Haupt, false);
                     },
                     {"Aendern der Hauptleistung fehlgeschlagen", "hauptleistungAendern"});
}

frmLeistungen::Ergebnis frmLeistungen::teilleistungAendern()
{
    const QList<QWidget*>& txt = m_txtLeistungen;
    // Unlike the main service, a sub service needs its quantity on change.
    if (PflichtfelderPruefen({txt.at(4), txt.at(5), txt.at(6), txt.at(7)}) || RabattPruefen(txt.at(8))
        || ZahlenfelderPruefen({{txt.at(5), Zahlenart::Betrag}, {txt.at(7), Zahlenart::Menge}}))
        return Ergebnis::Abgelehnt;
    return speichern(m_teil.get(), false,
                     [this](Recordset& teil) {
                         teilleistungSchreiben(teil);
                         // VorgangsNr is taken from the current main row, not from the number box.
                         teil.setze(QStringLiteral("VorgangsNr"), aktuelleVorgangsNr());
                         sperreSchreiben(teil, Teil, false);
                     },
                     {"Aendern der Teilleistung fehlgeschlagen", "teilleistungAendern"});
}

// Deleting ------------------------------------------------------------------

void frmLeistungen::loeschenClick()
{
    // On the overview nothing is deleted.
    if (reiter() == Haupt)
        loeschen(m_haupt.get(), QStringLiteral("Datensatz wirklich löschen? (Alle zugehörenden Teilleistungen werden auch gelöscht!)"),
                 {"Löschen der Hauptleistung fehlgeschlagen", "hauptleistungLöschen"});
    else if (reiter() == Teil)
        loeschen(m_teil.get(), QStringLiteral("Datensatz wirklich löschen?"),
                 {"Löschen der Teilleistung fehlgeschlagen", "teilleistungLöschen"});
}

// The store deletes a main service's sub services with it.
void frmLeistungen::loeschen(Recordset* daten, const QString& frage, const Fehlertexte& texte)
{
    // A missing or empty recordset only warns.
    if (!daten || daten->istLeer()) {
        Meldung::zeigen(QStringLiteral("Es ist kein Datensatz zum Löschen vorhanden!"), Meldung::Symbol::Warnung);
        return;
    }
    // No is the default answer, and only Yes goes on.
    if (Meldung::zeigen(frage, Meldung::Symbol::Fehler, QStringLiteral("ACHTUNG"), Meldung::Knoepfe::JaNein,
                        Meldung::Antwort::Nein)
        != Meldung::Antwort::Ja)
        return;
    try {
        daten->loeschen();
        // The rows are read anew after deleting so that the display shows what remains.
        daten->erneutAbfragen();
    } catch (const DatenFehler& fehler) {
        fehlerMelden(fehler, texte);
        // After a failure the form still redisplays, and no success message follows.
        datensatzAnzeigen();
        return;
    }
    datensatzAnzeigen();
    Meldung::zeigen(QStringLiteral("Datensatz gelöscht!"), Meldung::Symbol::Information);
}
