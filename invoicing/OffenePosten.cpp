/*
 * Lists the open items of printed invoices and credit notes with their payment state and due
 * dates. Lesen builds one filter condition and uses it twice: once for the payment states from
 * Zahlungsbestand and once for the invoice rows. It takes each item's payment term from one table
 * read in advance. Summieren totals a list, with credit notes counted against the invoices.
 */
#include "OffenePosten.h"

#include "Datenbank.h"
#include "Speicherformat.h"
#include "Zahlungsbestand.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace OffenePosten {

namespace {

struct Bedingung {
    int nettotage = 0;
    int skontotage = 0;
    Prozent skonto1;
    Prozent skonto2;
};

// Loads every payment term once, keyed by its id, with the net days worked out by Nettotage from
// the term's text and its stored days.
QHash<qint64, Bedingung> bedingungenLesen(Datenbank& db)
{
    QHash<qint64, Bedingung> bedingungen;
    QSqlQuery zeilen = db.abfragen(
        QStringLiteral("SELECT ZahlungsbedingungID, Zahlungsbedingung, Skontotage, Skonto1, Skonto2 FROM Zahlungsbedingungen"));
    while (zeilen.next()) {
        const int tage = zeilen.value(2).toInt();
        bedingungen.insert(zeilen.value(0).toLongLong(),
                           {Nettotage(zeilen.value(1).toString(), tage), tage,
                            Speicherformat::zuProzent(zeilen.value(3), QStringLiteral("Skonto1")),
                            Speicherformat::zuProzent(zeilen.value(4), QStringLiteral("Skonto2"))});
    }
    return bedingungen;
}

} // namespace

// The first match of a number followed by "Tag" or "Tagen" and "netto", in any letter case, wins:
// "8 Tage netto" gives 8. A text without such a match, such as "sofort", gives the stored days.
int Nettotage(const QString& bedingung, int skontotage)
{
    static const QRegularExpression netto(QStringLiteral("(\\d+)\\s*Tagen?\\s+netto"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch treffer = netto.match(bedingung);
    return treffer.hasMatch() ? treffer.captured(1).toInt() : skontotage;
}

QList<Posten> Lesen(Datenbank& db, const Filter& filter, const QDate& heute)
{
    // The same condition text and values go into StaendeLesen and into the row query, so both
    // cover the same invoices. The extra filters are appended only for a non-zero Mandant or
    // customer.
    QString bedingung = QStringLiteral("k.Verarbeitungsstatus = ? AND k.GebuchtJN = 0");
    QVariantList werte{Verarbeitungsstatus::Gedruckt};
    if (filter.mandant != 0) {
        bedingung += QStringLiteral(" AND k.AdressenID = ?");
        werte << filter.mandant;
    }
    if (filter.kundenNr != 0) {
        bedingung += QStringLiteral(" AND k.KundenNr = ?");
        werte << filter.kundenNr;
    }
    const QHash<QString, Zahlungsbestand::Stand> staende = Zahlungsbestand::StaendeLesen(db, bedingung, werte);
    const QHash<qint64, Bedingung> bedingungen = bedingungenLesen(db);

    QSqlQuery zeilen = db.abfragen(
        QStringLiteral("SELECT k.RechnungsNr, k.RechnungsJahr, k.GutschriftJN, k.AdressenID, k.KundenNr, c.Name, c.Vorname, "
                       "k.DatumAnlage, k.ZahlungsbedingungID, "
                       "(SELECT MAX(v.MahnstufenID) FROM Mahnvorschlag v WHERE v.RechnungsNr = k.RechnungsNr "
                       " AND v.RechnungsJahr = k.RechnungsJahr AND v.GedrucktJN <> 0) "
                       "FROM RechnungsKopf k LEFT JOIN Kunden c ON c.KundenNr = k.KundenNr "
                       "WHERE %1 ORDER BY k.RechnungsJahr, k.RechnungsNr")
            .arg(bedingung),
        werte);
    QList<Posten> posten;
    posten.reserve(staende.size());
    while (zeilen.next()) {
        Posten p;
        p.rechnung = {zeilen.value(0).toInt(), static_cast<qint16>(zeilen.value(1).toInt())};
        p.gutschrift = zeilen.value(2).toInt() != 0;
        p.mandant = zeilen.value(3).toInt();
        p.kundenNr = zeilen.value(4).toInt();
        const QString name = zeilen.value(5).toString().trimmed();
        const QString vorname = zeilen.value(6).toString().trimmed();
        p.kunde = vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
        p.datum = Speicherformat::zuDatum(zeilen.value(7));
        // Payment states are keyed by the invoice key text; an invoice missing from them gets a
        // default Stand.
        const Zahlungsbestand::Stand stand = staende.value(p.rechnung.text());
        p.brutto = stand.brutto;
        p.gebuehren = stand.gebuehren;
        p.bezahlt = stand.bezahlt;
        // Credit notes keep their gross and paid amounts positive, but their open amount is
        // negated, so the open amounts of a list can be added directly.
        p.offen = p.gutschrift ? -stand.offen : stand.offen;
        if (!p.gutschrift) {
            // No term: due at once.
            const Bedingung b = bedingungen.value(zeilen.value(8).toLongLong());
            p.skontotage = b.skontotage;
            p.skonto1 = b.skonto1;
            p.skonto2 = b.skonto2;
            if (p.datum.isValid()) {
                p.faellig = p.datum.addDays(b.nettotage);
                // Overdue days never go negative: a due date after `heute` gives 0, and a due date
                // ten days before it gives 10.
                p.tageUeberfaellig = std::max<qint64>(0, p.faellig.daysTo(heute));
            }
            // Highest printed reminder id. The subquery is NULL when there is none, which toInt
            // reads as 0.
            p.mahnstufe = zeilen.value(9).toInt();
        }
        posten.append(p);
    }
    return posten;
}

// The gross and paid amounts of credit notes are subtracted here, while their open amounts are
// already negative and are added as they are. Only invoices can count as overdue, because credit
// notes keep zero overdue days.
Summen Summieren(const QList<Posten>& posten)
{
    Summen s;
    for (const Posten& p : posten) {
        ++s.anzahl;
        s.brutto += p.gutschrift ? -p.brutto : p.brutto;
        s.bezahlt += p.gutschrift ? -p.bezahlt : p.bezahlt;
        s.offen += p.offen;
        if (p.tageUeberfaellig > 0)
            s.ueberfaellig += p.offen;
    }
    return s;
}

} // namespace OffenePosten
