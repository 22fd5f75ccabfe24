/*
 * Builds the configuration of each master list that a Listeneditor screen is made from: its boxes
 * with their columns, labels and hints, how a new key is drawn, which duplicate check runs, which
 * boxes are emptied after adding or deleting, and which messages follow. The five one-text lists
 * start from textliste and then add their own boxes, range name and duplicate check. Salutations,
 * payment terms and revenue accounts fill every setting themselves. Each function returns a fresh
 * value, so a screen can change its copy without touching another's.
 */
#include "Listeneditoren.h"

#include "Zahlweise.h"

namespace {

using Konfiguration = Listeneditor::Konfiguration;
using Feld = Listeneditor::Feld;

// The lists of one text per row (industries, vehicle makers and types,
// maintenance kinds, payment types): unique text checked on add, the key from
// a number range, the date and the user of the last change in the row.
Konfiguration textliste(const QString& formular, const QString& titel, const QString& tabelle, const QString& praefix)
{
    // Settings not assigned here keep the defaults of Konfiguration. felder and nummernkreis stay
    // empty and must be set by the caller. loeschen stays Nein, so none of the lists built on this
    // offers deleting, and their key comes from a number range.
    Konfiguration k;
    k.formular = formular;
    k.titel = titel;
    k.tabelle = tabelle;
    k.praefix = praefix;
    // With false, the key drawn for a new row stays out of the ID box after adding.
    k.schluesselAnzeigen = false;
    // Only box 1, the text box, is listed for emptying after adding; box 0 and any later box, such
    // as the Zahlweise drop-down of payment types, are not listed.
    k.nachHinzufuegenLeeren = {1};
    // Both equal the defaults of Konfiguration; the screens built on textliste keep them unless
    // they assign their own.
    k.benutzerBeimAendern = Listeneditor::Benutzerfeld::Anwender;
    k.datumsart = Listeneditor::Datumsart::Heute;
    return k;
}

// A box that is only labelled and described: not required, not numeric, not multi-line, and with a
// null leerwert.
Feld idFeld(const QString& beschriftung, const QString& spalte, const QString& tooltip)
{
    return {.beschriftung = beschriftung, .spalte = spalte, .tooltip = tooltip};
}

// The same as idFeld but required, for the one text each of these lists stores.
Feld textFeld(const QString& beschriftung, const QString& spalte, const QString& tooltip)
{
    return {.beschriftung = beschriftung, .spalte = spalte, .tooltip = tooltip, .pflicht = true};
}

} // namespace

// Salutations do not use textliste. No duplicate check is set, deleting needs no question, and
// with schluesselAnzeigen left true the new key is shown in the ID box.
Konfiguration AnredenKonfiguration()
{
    Konfiguration k;
    k.formular = QStringLiteral("Anreden");
    k.titel = QStringLiteral("Anreden");
    k.tabelle = QStringLiteral("Anreden");
    k.praefix = QStringLiteral("txtAnrede");
    k.felder = {idFeld(QStringLiteral("Anrede-ID:"), QStringLiteral("AnredeID"), QStringLiteral("Anrede-ID wird automatisch vergeben.")),
                textFeld(QStringLiteral("Bezeichnung:"), QStringLiteral("Anrede"), QStringLiteral("Geben Sie hier die Anrede ein!"))};
    k.nummernkreis = QStringLiteral("Anrede");
    k.erfolgsmeldung = QStringLiteral("Daten erfolgreich gespeichert!");
    // Unlike the text lists, the user goes to the change-user field (Aenderungsanwender) and the
    // date kind is Jetzt instead of Heute.
    k.benutzerBeimAendern = Listeneditor::Benutzerfeld::Aenderungsanwender;
    k.datumsart = Listeneditor::Datumsart::Jetzt;
    k.loeschen = Listeneditor::Loeschen::OhneFrage;
    k.loeschmeldung = QStringLiteral("Daten wurden aus dem System entfernt!");
    k.verwendetMeldung = QStringLiteral("Der Datensatz kann nicht gelöscht werden, da diese Anredeform bereits verwendet wird!");
    k.nachLoeschenLeeren = true;
    // With fehlerStillProtokollieren, a failed store is only logged. ausfuehrenAktiv is false only
    // here; every other list keeps the default true.
    k.fehlerStillProtokollieren = true;
    k.ausfuehrenAktiv = false;
    return k;
}

Konfiguration BranchenKonfiguration()
{
    Konfiguration k = textliste(QStringLiteral("Branchen"), QStringLiteral("Branchen"), QStringLiteral("Branchen"),
                                QStringLiteral("txtBranchen"));
    k.felder = {idFeld(QStringLiteral("Branchen-ID:"), QStringLiteral("BranchenID"), QStringLiteral("Branchen-ID wird automatisch vergeben.")),
                textFeld(QStringLiteral("Bezeichnung:"), QStringLiteral("Bezeichnung"), QStringLiteral("Geben Sie hier die Branche ein!"))};
    k.nummernkreis = QStringLiteral("Branche");
    // The check compares the Bezeichnung column. Branchen is the only list with a message for a
    // change, so a renamed row is checked for a duplicate as well.
    k.dubletten = Listeneditor::Dublettenpruefung{
        QStringLiteral("BranchenID"), QStringLiteral("Bezeichnung"), QStringLiteral("Diese Branche wurde schon angelegt!"),
        QStringLiteral("Änderung nicht möglich, da diese Branche schon vorhanden ist!")};
    k.erfolgsmeldung = QStringLiteral("Branche erfolgreich angelegt!");
    return k;
}

Konfiguration KfzherstellerKonfiguration()
{
    Konfiguration k = textliste(QStringLiteral("Kfzhersteller"), QStringLiteral("Kfz-Hersteller"),
                                QStringLiteral("KfzHersteller"), QStringLiteral("txtKfzhersteller"));
    k.felder = {idFeld(QStringLiteral("Kfzhersteller-ID:"), QStringLiteral("KfzHerstellerID"),
                       QStringLiteral("Kfzhersteller-ID wird automatisch vergeben.")),
                textFeld(QStringLiteral("Hersteller:"), QStringLiteral("Hersteller"),
                         QStringLiteral("Geben Sie hier den Automobilhersteller ein!"))};
    k.nummernkreis = QStringLiteral("KfzHersteller");
    // The empty fourth member leaves the change message empty, so only adding is checked for a
    // duplicate maker.
    k.dubletten = Listeneditor::Dublettenpruefung{QStringLiteral("KfzHerstellerID"), QStringLiteral("Hersteller"),
                                                  QStringLiteral("Dieser Hersteller wurde schon angelegt!"), {}};
    k.erfolgsmeldung = QStringLiteral("Hersteller erfolgreich angelegt!");
    return k;
}

Konfiguration KfztypenKonfiguration()
{
    Konfiguration k = textliste(QStringLiteral("Kfztypen"), QStringLiteral("Kfz-Typen"), QStringLiteral("Kfztypen"),
                                QStringLiteral("txtKfztyp"));
    k.felder = {idFeld(QStringLiteral("Kfztyp-ID:"), QStringLiteral("KfzTypID"), QStringLiteral("Kfztyp-ID wird automatisch vergeben.")),
                textFeld(QStringLiteral("Typ"), QStringLiteral("Typ"), QStringLiteral("Geben Sie hier den Kfztyp ein!"))};
    k.nummernkreis = QStringLiteral("KfzTyp");
    k.dubletten = Listeneditor::Dublettenpruefung{QStringLiteral("Typ"), QStringLiteral("Typ"),
                                                  QStringLiteral("Dieser Kfztyp wurde schon angelegt!"), {}};
    k.erfolgsmeldung = QStringLiteral("Kfztyp erfolgreich angelegt!");
    return k;
}

Konfiguration WartungenKonfiguration()
{
    Konfiguration k = textliste(QStringLiteral("Wartungen"), QStringLiteral("Wartungen"), QStringLiteral("Wartung"),
                                QStringLiteral("txtWartung"));
    k.felder = {idFeld(QStringLiteral("Wartungs-ID:"), QStringLiteral("WartungsID"), QStringLiteral("Wartungs-ID wird automatisch vergeben.")),
                textFeld(QStringLiteral("Bezeichnung:"), QStringLiteral("Wartung"), QStringLiteral("Geben Sie hier die Wartung ein!"))};
    k.nummernkreis = QStringLiteral("Wartung");
    k.dubletten = Listeneditor::Dublettenpruefung{QStringLiteral("WartungsID"), QStringLiteral("Wartung"),
                                                  QStringLiteral("Diese Wartung wurde schon angelegt!"), {}};
    k.erfolgsmeldung = QStringLiteral("Wartung erfolgreich angelegt!");
    return k;
}

Konfiguration ZahlungsartenKonfiguration()
{
    Konfiguration k = textliste(QStringLiteral("Zahlungsarten"), QStringLiteral("Zahlungsarten"),
                                QStringLiteral("Zahlungsarten"), QStringLiteral("txtZahlungsarten"));
    // The third box is a drop-down of the names from Zahlweisen::namen() and stores the number of
    // the chosen entry. An empty choice stores the number of Zahlweise::Ueberweisung as an int.
    // The box is not required.
    k.felder = {idFeld(QStringLiteral("Zahlungs-ID:"), QStringLiteral("ZahlungsartID"), QStringLiteral("Zahlungs-ID wird automatisch vergeben.")),
                textFeld(QStringLiteral("Bezeichnung:"), QStringLiteral("Zahlungsart"), QStringLiteral("Geben Sie hier die Zahlungsart ein!")),
                {.beschriftung = QStringLiteral("Zahlweise:"), .spalte = QStringLiteral("Zahlweise"),
                 .tooltip = QStringLiteral("Wählen Sie hier, wie gezahlt wird!"),
                 .leerwert = static_cast<int>(Zahlweise::Ueberweisung), .auswahl = Zahlweisen::namen()}};
    k.nummernkreis = QStringLiteral("ZahlArt");
    k.dubletten = Listeneditor::Dublettenpruefung{QStringLiteral("ZahlungsartID"), QStringLiteral("Zahlungsart"),
                                                  QStringLiteral("Diese Zahlungsart wurde schon angelegt!"), {}};
    k.erfolgsmeldung = QStringLiteral("Zahlungsart erfolgreich angelegt!");
    return k;
}

Konfiguration ZahlungsbedingungenKonfiguration()
{
    // Payment terms set every setting themselves: six boxes, an editable ID box, deleting after a
    // fixed question, and no user stored on a change.
    Konfiguration k;
    k.formular = QStringLiteral("Zahlungsbedingungen");
    k.titel = QStringLiteral("Zahlungsbedingungen");
    k.tabelle = QStringLiteral("Zahlungsbedingungen");
    k.praefix = QStringLiteral("txtZahlungsb");
    // Skontotage is required and must be a whole number. Both discounts accept a rate such as 2,5
    // and store a default-constructed Prozent when left empty. The remarks box is multi-line and
    // optional.
    k.felder = {
        idFeld(QStringLiteral("Zahlungsb.-ID:"), QStringLiteral("ZahlungsbedingungID"),
               QStringLiteral("Zahlungsbedingung-ID wird automatisch vergeben.")),
        textFeld(QStringLiteral("Zahlungsb.-Text:"), QStringLiteral("Zahlungsbedingung"),
                 QStringLiteral("Geben Sie hier die Zahlungsbedingung ein!")),
        {.beschriftung = QStringLiteral("Skonto Tage:"), .spalte = QStringLiteral("Skontotage"),
         .tooltip = QStringLiteral("Geben Sie die Skontotage an"), .pflicht = true, .zahl = Listeneditor::Zahl::Ganzzahl},
        {.beschriftung = QStringLiteral("Skonto 1:"), .spalte = QStringLiteral("Skonto1"),
         .tooltip = QStringLiteral("Geben Sie Skonto 1 in % an"), .zahl = Listeneditor::Zahl::Prozent, .leerwert = QVariant::fromValue(Prozent())},
        {.beschriftung = QStringLiteral("Skonto 2:"), .spalte = QStringLiteral("Skonto2"),
         .tooltip = QStringLiteral("Geben Sie Skonto 2 in % an"), .zahl = Listeneditor::Zahl::Prozent, .leerwert = QVariant::fromValue(Prozent())},
        {.beschriftung = QStringLiteral("Bemerkungen:"), .spalte = QStringLiteral("Bemerkung"),
         .tooltip = QStringLiteral("Geben Sie hier Bemerkungen ein"), .mehrzeilig = true},
    };
    // The ID box is made active here, as for revenue accounts; the text lists and salutations
    // leave idAktiv false.
    k.idAktiv = true;
    k.nummernkreis = QStringLiteral("Zahlungsbedingung");
    // All six boxes, the ID box included, are listed for emptying after adding.
    k.nachHinzufuegenLeeren = {0, 1, 2, 3, 4, 5};
    k.benutzerBeimAendern = Listeneditor::Benutzerfeld::Keins;
    k.loeschen = Listeneditor::Loeschen::MitFrage;
    // The question ignores the box texts and is the same for every row.
    k.loeschfrage = [](const QStringList&) { return QStringLiteral("Zahlungsbedingung wirklich löschen?"); };
    // Both equal the defaults: only the box just left is checked, and a rejected number is shown
    // with the error symbol.
    k.zahlpruefung = Listeneditor::Zahlpruefung::EigenesFeld;
    k.zahlSymbol = Meldung::Symbol::Fehler;
    return k;
}

Konfiguration ErloeskontenKonfiguration()
{
    Konfiguration k;
    k.formular = QStringLiteral("Erloeskonten");
    k.titel = QStringLiteral("Erlöskonten");
    k.tabelle = QStringLiteral("Erloeskonten");
    k.praefix = QStringLiteral("txtErloeskonto");
    // The account number is a required whole number shown right-aligned; the remarks box is
    // optional.
    k.felder = {
        idFeld(QStringLiteral("Erlöskonto-ID:"), QStringLiteral("ErloeskontoID"), QStringLiteral("Erlöskonto-ID wird automatisch vergeben.")),
        {.beschriftung = QStringLiteral("Erlöskonto:"), .spalte = QStringLiteral("Erloeskonto"),
         .tooltip = QStringLiteral("Geben Sie hier die Nummer des Erlöskontos ein"), .rechtsbuendig = true, .pflicht = true,
         .zahl = Listeneditor::Zahl::Ganzzahl},
        {.beschriftung = QStringLiteral("Bemerkungen:"), .spalte = QStringLiteral("Bemerkung"),
         .tooltip = QStringLiteral("Geben Sie hier Bemerkungen ein"), .mehrzeilig = true},
    };
    k.idAktiv = true;
    // Revenue accounts use LetzteZeilePlusEins instead of a number range, so no nummernkreis is
    // set.
    k.schluessel = Listeneditor::Schluessel::LetzteZeilePlusEins;
    k.nachHinzufuegenLeeren = {0, 1, 2};
    k.benutzerBeimAendern = Listeneditor::Benutzerfeld::Keins;
    k.loeschen = Listeneditor::Loeschen::MitFrage;
    // Box 1 holds the account number, so with 8400 in it the question reads "Erlöskonto: 8400
    // wirklich löschen?". QList::value yields an empty text when the list has fewer than two
    // entries.
    k.loeschfrage = [](const QStringList& texte) {
        return QStringLiteral("Erlöskonto: ") + texte.value(1) + QStringLiteral(" wirklich löschen?");
    };
    // nachLoeschenLeeren is set, as it is for salutations.
    k.nachLoeschenLeeren = true;
    // Leaving any box checks every numeric box, and a rejected number is shown with the
    // information symbol instead of the error symbol.
    k.zahlpruefung = Listeneditor::Zahlpruefung::JedesFeld;
    k.zahlSymbol = Meldung::Symbol::Information;
    return k;
}
