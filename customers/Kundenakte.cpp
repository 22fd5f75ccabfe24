/*
 * Small helpers for the customer record: reporting data errors, turning null texts into empty
 * ones, clearing lists, looking up country codes and IDs, guarding new rows and choosing the
 * refusal text for a delete. They keep no state; the country lookups run on the connection passed
 * in.
 */
#include "Kundenakte.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Formulardienste.h"
#include "Meldung.h"
#include "Recordset.h"

#include <QComboBox>

namespace Kundenakte {

void FehlerMelden(const DatenFehler& fehler)
{
    // A change conflict is reported there; only other errors get the general message.
    if (AenderungskonfliktMelden(fehler))
        return;
    Meldung::zeigen(QStringLiteral("Fehler ist aufgetreten: \r\n") + fehler.beschreibung(), Meldung::Symbol::Fehler,
                    QStringLiteral("FEHLER"));
}

QString Eingabe(const QString& text)
{
    // The driver binds a null text as a missing value.
    return text.isNull() ? QStringLiteral("") : text;
}

void ListeLeeren(QComboBox* liste)
{
    liste->setCurrentIndex(-1);
    // An editable list keeps its typed text after setCurrentIndex(-1), so that text is cleared
    // too.
    if (liste->isEditable())
        liste->clearEditText();
}

QString Laendercode(Datenbank& db, const QString& abfrage, const QVariant& laenderID)
{
    const Recordset land = Recordset::abfrage(db, abfrage, {{QStringLiteral("prmLaenderID"), laenderID}});
    return land.istLeer() ? QString() : land.text(QStringLiteral("Laendercode"));
}

QVariant LaenderID(Datenbank& db, const QString& laendercode)
{
    const Recordset land =
        Recordset::abfrage(db, QStringLiteral("qryprmLaenderCode"), {{QStringLiteral("prmLaenderCode"), laendercode}});
    return land.istLeer() ? QVariant() : land.feld(QStringLiteral("LaenderID"));
}

QVariant KundenNrFuerNeueZeile(const QVariant& kundenNr)
{
    // Without a current customer number no new row may be made; the error is thrown instead.
    if (kundenNr.isNull())
        throw DatenFehler::mitNummer(Fehlernummer::KeinAktuellerDatensatz);
    return kundenNr;
}

QString Loeschverweigerung(int reiter)
{
    // Tab 1 is delivery addresses and 2 contacts; any other value gives the customer text.
    switch (reiter) {
    case 1: return QStringLiteral("Diese Lieferadresse konnte nicht gelöscht werden!");
    case 2: return QStringLiteral("Dieser Ansprechpartner konnte nicht gelöscht werden!");
    default: return QStringLiteral("Dieser Kunde kann nicht gelöscht werden, da er Bestandteil vorhandener Rechnungen ist!");
    }
}

} // namespace Kundenakte
