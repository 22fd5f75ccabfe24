// The customer file's tabs 1 and 2: a customer's delivery addresses and
// contact persons, each shown, added, changed and deleted through its saved
// query for the customer that was current when the tab was selected.

#include "frmKunden.h"
#include "ui_frmKunden.h"

#include "Kundenakte.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Laufzeit.h"
#include "Nachschlagen.h"
#include "Nummernkreise.h"
#include "Recordset.h"
#include "Steuerelemente.h"

using namespace Kundenakte;

void frmKunden::reiterdatenOeffnen()
{
    const int seite = reiter();
    if ((seite != Lieferadresse && seite != Ansprechpartner) || !m_db)
        return;
    std::unique_ptr<Recordset>& daten = seite == Lieferadresse ? m_lieferadressen : m_ansprechpartner;
    // The old set is dropped before the query, so if the query throws, the pointer stays empty and
    // the display methods leave the boxes as they are.
    daten.reset();
    const QVariant kundenNr = aktuelleKundenNr();
    // With no current customer, an empty string is passed as the parameter instead of NULL.
    const Parameter parameter{{QStringLiteral("prmKundenNr"), kundenNr.isNull() ? QVariant(QStringLiteral("")) : kundenNr}};
    try {
        daten = std::make_unique<Recordset>(Recordset::abfrage(
            *m_db, seite == Lieferadresse ? QStringLiteral("qryprmLieferadresse") : QStringLiteral("qryprmAnsprechPartner"),
            parameter, RecordsetArt::Dynaset));
    } catch (const DatenFehler&) {
        // The tab then shows no rows.
    }
}

// Returns a null QVariant when there is no customer set or it is positioned before the first or
// after the last row.
QVariant frmKunden::aktuelleKundenNr() const
{
    if (!m_kunden || m_kunden->istBof() || m_kunden->istEof())
        return {};
    return m_kunden->feld(QStringLiteral("KundenNr"));
}

void frmKunden::lieferadresseAnzeigen()
{
    // With no rows the method returns without clearing, so the boxes keep what they showed before.
    if (!m_lieferadressen || m_lieferadressen->istLeer())
        return;
    const Recordset& adresse = *m_lieferadressen;
    m_txtKunden.at(10)->setText(adresse.text(QStringLiteral("Strasse")));
    m_txtKunden.at(11)->setText(adresse.text(QStringLiteral("Telefon")));
    m_txtKunden.at(12)->setText(adresse.text(QStringLiteral("Mobil")));
    // Block 1 of the postcode, place and country boxes belongs to the delivery address; block 0
    // holds the customer's own address.
    TextSetzen(m_cmbPLZ.at(1), adresse.text(QStringLiteral("plz")));
    TextSetzen(m_cmbOrt.at(1), adresse.text(QStringLiteral("Ort")));
    // The country box is set only when LaenderID is not NULL; otherwise it keeps its previous
    // text.
    if (!adresse.istNull(QStringLiteral("LaenderID")))
        TextSetzen(m_cmbLand.at(1), Laendercode(*m_db, QStringLiteral("qryPrmLaenderLieferadressen"),
                                                adresse.feld(QStringLiteral("LaenderID"))));
}

void frmKunden::ansprechpartnerAnzeigen()
{
    if (!m_ansprechpartner || m_ansprechpartner->istLeer())
        return;
    const Recordset& person = *m_ansprechpartner;
    // AnredeID is read as a number and narrowed to qint16 before its text is looked up.
    TextSetzen(m_cmbAnrede.at(1), FindeAnredeText(static_cast<qint16>(person.zahl(QStringLiteral("AnredeID"))), m_db.get()));
    m_txtKunden.at(13)->setText(person.text(QStringLiteral("Name")));
    m_txtKunden.at(14)->setText(person.text(QStringLiteral("Vorname")));
    m_txtKunden.at(15)->setText(person.text(QStringLiteral("Telefon")));
    m_txtKunden.at(16)->setText(person.text(QStringLiteral("Mobil")));
}

frmKunden::Ergebnis frmKunden::neueLieferAdresse()
{
    // A true result means a required box (10 or 11) is empty; nothing is written and
    // PflichtfeldLeer goes back to the caller.
    if (PflichtfelderPruefen(pflichtfelder(Lieferadresse)))
        return Ergebnis::PflichtfeldLeer;
    // hinzufuegen receives the recordset, a function that fills the new row and three error texts;
    // the same pattern is used for contact persons.
    return hinzufuegen(m_lieferadressen.get(),
                       [this](Recordset& adresse) {
                           lieferadresseSchreiben(adresse);
                           // Creation date, customer number and the next number from the
                           // "Lieferadresse" range are set only for new rows;
                           // lieferadresseSchreiben stamps the change date and user on both new
                           // and changed rows.
                           adresse.setze(QStringLiteral("DatumAnlage"), QDate::currentDate());
                           // aktuelleKundenNr may be null here, when the customer set has no
                           // current row.
                           adresse.setze(QStringLiteral("KundenNr"), KundenNrFuerNeueZeile(aktuelleKundenNr()));
                           adresse.setze(QStringLiteral("LieferadressenID"), NaechsteNummer(QStringLiteral("Lieferadresse"), 1));
                       },
                       {"Fehler beim Anlegen neuer Lieferadressen", "neueLieferAdresse",
                        "Fehler beim Anlegen der neuen Lieferadresse!"});
}

frmKunden::Ergebnis frmKunden::LieferadresseAendern()
{
    if (PflichtfelderPruefen(pflichtfelder(Lieferadresse)))
        return Ergebnis::PflichtfeldLeer;
    return aendern(m_lieferadressen.get(), [this](Recordset& adresse) { lieferadresseSchreiben(adresse); },
                   {"Fehler beim Aendern der Lieferadresse", "LieferadresseAendern", "Fehler beim Ändern der Lieferadresse!"});
}

// The fields a new and a changed delivery address take from tab 1.
void frmKunden::lieferadresseSchreiben(Recordset& adresse)
{
    adresse.setze(QStringLiteral("Strasse"), Eingabe(m_txtKunden.at(10)->text()));
    adresse.setze(QStringLiteral("Telefon"), Eingabe(m_txtKunden.at(11)->text()));
    adresse.setze(QStringLiteral("Mobil"), Eingabe(m_txtKunden.at(12)->text()));
    adresse.setze(QStringLiteral("Ort"), Eingabe(m_cmbOrt.at(1)->currentText()));
    adresse.setze(QStringLiteral("plz"), Eingabe(m_cmbPLZ.at(1)->currentText()));
    // The country is stored as the ID looked up from the country box's text.
    adresse.setze(QStringLiteral("LaenderID"), LaenderID(*m_db, m_cmbLand.at(1)->currentText()));
    // Each write stamps the current date and user, for new rows as well as changed ones.
    adresse.setze(QStringLiteral("DatumAenderung"), QDate::currentDate());
    adresse.setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
}

frmKunden::Ergebnis frmKunden::neuerAnsprechpartner()
{
    if (PflichtfelderPruefen(pflichtfelder(Ansprechpartner)))
        return Ergebnis::PflichtfeldLeer;
    return hinzufuegen(m_ansprechpartner.get(),
                       [this](Recordset& person) {
                           ansprechpartnerSchreiben(person);
                           person.setze(QStringLiteral("DatumAnlage"), QDate::currentDate());
                           // The contact person is tied to the customer current at the time of
                           // saving, with its ID from the "Ansprechpartner" number range.
                           person.setze(QStringLiteral("KundenNr"), KundenNrFuerNeueZeile(aktuelleKundenNr()));
                           person.setze(QStringLiteral("AnsprechPartnerID"), NaechsteNummer(QStringLiteral("Ansprechpartner"), 1));
                       },
                       {"Fehler beim Anlegen neuer Ansprechpartner", "neuerAnsprechpartner",
                        "Fehler beim Anlegen des neuen Ansprechpartners!"});
}

frmKunden::Ergebnis frmKunden::AnsprechPartnerAendern()
{
    if (PflichtfelderPruefen(pflichtfelder(Ansprechpartner)))
        return Ergebnis::PflichtfeldLeer;
    return aendern(m_ansprechpartner.get(), [this](Recordset& person) { ansprechpartnerSchreiben(person); },
                   {"Fehler beim Aendern des Ansprechpartners", "AnsprechPartnerAendern",
                    "Fehler beim Ändern des Ansprechpartners!"});
}

// The fields a new and a changed contact person take from tab 2.
void frmKunden::ansprechpartnerSchreiben(Recordset& person)
{
    // The salutation is stored as the ID looked up from the text in the box.
    person.setze(QStringLiteral("AnredeID"), FindeAnredeID(m_cmbAnrede.at(1)->currentText()));
    person.setze(QStringLiteral("Name"), Eingabe(m_txtKunden.at(13)->text()));
    person.setze(QStringLiteral("Vorname"), Eingabe(m_txtKunden.at(14)->text()));
    person.setze(QStringLiteral("Telefon"), Eingabe(m_txtKunden.at(15)->text()));
    person.setze(QStringLiteral("Mobil"), Eingabe(m_txtKunden.at(16)->text()));
    person.setze(QStringLiteral("DatumAenderung"), QDate::currentDate());
    person.setze(QStringLiteral("Anwender"), Laufzeit::AktuellerAnwender);
}
