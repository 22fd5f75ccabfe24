/*
 * Matches bank-statement transactions to open invoices and books the match the user accepts as
 * payments. Vorschlagen reads the open items, known IBANs, earlier direct debits and already-taken
 * transaction keys into a Bestand once. It then classifies each transaction; for ordinary credits
 * it scores candidate invoices by an invoice key in the text, the amount (with or without cash
 * discount), a known IBAN and name similarity. Uebernehmen stores the statement and transaction
 * under the same keys before booking the payment, so a transaction already taken in is flagged on
 * later runs and refused when booked again.
 */
#include "Zahlungsabgleich.h"

#include "Datenbank.h"
#include "Iban.h"
#include "Laufzeit.h"
#include "Speicherformat.h"
#include "Uhr.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace Zahlungsabgleich {

namespace {

using Kontoauszug::Richtung;
using Kontoauszug::Umsatz;

// Weights used by bewerten. A key match alone (50) passes kGrenzeVorschlag, and an exact amount
// alone (30) just reaches it. A cash-discount amount alone (25), or an IBAN plus a name (15 + 10 =
// 25), stays below it.
constexpr int kPunkteSchluessel = 50;
constexpr int kPunkteBetrag = 30;
constexpr int kPunkteSkonto = 25;
constexpr int kPunkteIban = 15;
constexpr int kPunkteName = 10;
constexpr int kGrenzeVorschlag = 30;  // below this the line waits for the user's choice

QString schluesselText(qint64 nummer, qint64 jahr)
{
    // Narrows the database integers to the widths of the key's fields.
    return Rechnungsschluessel{static_cast<qint32>(nummer), static_cast<qint16>(jahr)}.text();
}

QStringList namensteile(const QString& name)
{
    // Legal-form words and "und" are dropped, so two firms do not count as similar just because
    // both are a GmbH.
    static const QStringList fuellwoerter{QStringLiteral("gmbh"), QStringLiteral("kg"), QStringLiteral("ag"),
                                          QStringLiteral("co"), QStringLiteral("ohg"), QStringLiteral("ug"),
                                          QStringLiteral("mbh"), QStringLiteral("und"), QStringLiteral("e.k")};
    // Case folding comes first so that the umlaut replacements also cover capitals; for example,
    // "Müller Bau GmbH" yields the parts "mueller" and "bau".
    QString gefaltet = name.toCaseFolded();
    gefaltet.replace(QStringLiteral("ä"), QStringLiteral("ae"))
        .replace(QStringLiteral("ö"), QStringLiteral("oe"))
        .replace(QStringLiteral("ü"), QStringLiteral("ue"))
        .replace(QStringLiteral("ß"), QStringLiteral("ss"));
    // Anything other than ASCII letters and digits separates parts, so a letter with another
    // accent splits the word it stands in.
    static const QRegularExpression trenner(QStringLiteral("[^a-z0-9]+"));
    QStringList teile;
    for (const QString& teil : gefaltet.split(trenner, Qt::SkipEmptyParts))
        if (teil.size() >= 3 && !fuellwoerter.contains(teil))
            teile << teil;
    return teile;
}

// At least half of the customer's name parts appear in the counterparty's name.
bool namenAehnlich(const QStringList& kunde, const QStringList& gegenseite)
{
    // An empty list on either side never matches, which also covers a name made only of filler
    // words or short parts.
    if (kunde.isEmpty() || gegenseite.isEmpty())
        return false;
    qsizetype gleich = 0;
    for (const QString& teil : kunde)
        if (gegenseite.contains(teil))
            ++gleich;
    // Half is rounded in favour of a match: three customer parts need two hits (2·2 ≥ 3), two
    // parts need one.
    return gleich * 2 >= kunde.size();
}

QString hash(const QStringList& teile)
{
    // The parts are joined with the unit-separator character, so different splits of the same text
    // give different hashes.
    return QString::fromLatin1(
        QCryptographicHash::hash(teile.join(QChar(0x1F)).toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString auszugSchluessel(const Kontoauszug::Auszug& a)
{
    // A statement with its own ID is keyed by account and ID. Otherwise the key is a hash over the
    // account and each entry's reference, amount and booking date, so reading the same file twice
    // gives the same key.
    if (!a.id.isEmpty())
        return QStringLiteral("A:") + Iban::normalisiert(a.kontoIban) + QLatin1Char(':') + a.id;
    QStringList teile{Iban::normalisiert(a.kontoIban)};
    for (const Kontoauszug::Eintrag& e : a.eintraege)
        teile << e.bankreferenz << QString::number(e.betrag.einheiten()) << Speicherformat::datumText(e.buchungsdatum);
    return QStringLiteral("H:") + hash(teile);
}

// The bank's reference with the place in a batch; without one the values.
QString umsatzSchluessel(const Kontoauszug::Auszug& a, const Umsatz& u, qsizetype stelle, qsizetype anzahl)
{
    const QString konto = Iban::normalisiert(a.kontoIban);
    // With a bank reference the key is account plus reference, and the 1-based place is added only
    // when the entry holds several transactions, e.g. ".../2" for the second of a batch. Without a
    // reference, all the transaction's values and its place are hashed, so two otherwise equal
    // transactions in one entry still get different keys.
    if (!u.bankreferenz.isEmpty())
        return QStringLiteral("R:") + konto + QLatin1Char(':') + u.bankreferenz
               + (anzahl > 1 ? QLatin1Char('/') + QString::number(stelle + 1) : QString());
    return QStringLiteral("H:")
           + hash({konto, Speicherformat::datumText(u.buchungsdatum), Speicherformat::datumText(u.valuta),
                   u.richtung == Richtung::Gutschrift ? QStringLiteral("C") : QStringLiteral("D"),
                   QString::number(u.betrag.einheiten()), u.waehrung, u.name, Iban::normalisiert(u.iban),
                   u.verwendungszweck, u.endToEndId, QString::number(stelle)});
}

// Everything the matching needs, read once per run. The index lists hold positions in posten, so
// posten must not be reordered once the indexes are built.
struct Bestand {
    QList<OffenePosten::Posten> posten;
    QHash<QString, int> nachSchluessel;
    QHash<qint64, QList<int>> nachBetrag;  // open amount, and open amount less each cash discount
    QHash<qint32, QList<int>> nachKunde;
    QHash<QString, QSet<qint32>> mandatsIbans;   // IBAN → customers
    QHash<QString, QSet<qint32>> zahlerIbans;    // IBAN → customers who paid from it before
    QHash<qint32, QStringList> kundennamen;
    QSet<QString> eingezogen;                    // invoice keys with a direct-debit payment
    QSet<QString> uebernommen;                   // transactions taken in before
};

Betrag skontoBetrag(const OffenePosten::Posten& p, Prozent satz)
{
    // A zero rate gives a zero discount instead of computing a share; the discount is taken from
    // the gross amount, not from what is still open.
    return satz.istNull() ? Betrag() : Anteil(p.brutto, satz);
}

Bestand bestandLesen(Datenbank& db)
{
    Bestand b;
    // Open items as of today. Credit notes and items with nothing open stay in posten but are left
    // out of every index, so they never become candidates.
    b.posten = OffenePosten::Lesen(db, {}, Uhr::jetzt().date());
    for (int i = 0; i < b.posten.size(); ++i) {
        const OffenePosten::Posten& p = b.posten.at(i);
        if (p.gutschrift || p.offen <= Betrag())
            continue;
        b.nachSchluessel.insert(p.rechnung.text(), i);
        b.nachBetrag[p.offen.einheiten()].append(i);
        // Each cash-discount rate files the item under one more amount; for example, 119.00 open
        // with 2 % of a 119.00 gross is also filed under 116.62.
        for (const Prozent satz : {p.skonto1, p.skonto2})
            if (!satz.istNull())
                b.nachBetrag[(p.offen - skontoBetrag(p, satz)).einheiten()].append(i);
        b.nachKunde[p.kundenNr].append(i);
        // A customer's name is split once, from the first of their items.
        if (!b.kundennamen.contains(p.kundenNr))
            b.kundennamen.insert(p.kundenNr, namensteile(p.kunde));
    }
    QSqlQuery mandate = db.abfragen(QStringLiteral("SELECT KundenNr, MandatIBAN FROM Kunden WHERE MandatIBAN IS NOT NULL"));
    while (mandate.next())
        b.mandatsIbans[Iban::normalisiert(mandate.value(1).toString())].insert(mandate.value(0).toInt());
    // The IBANs each customer paid from before, found through the invoice that each recorded
    // payment belongs to.
    QSqlQuery zahler = db.abfragen(QStringLiteral(
        "SELECT DISTINCT k.KundenNr, z.GegenIBAN FROM Zahlungen z JOIN RechnungsKopf k "
        "ON k.RechnungsNr = z.RechnungsNr AND k.RechnungsJahr = z.RechnungsJahr WHERE z.GegenIBAN IS NOT NULL"));
    while (zahler.next())
        b.zahlerIbans[Iban::normalisiert(zahler.value(1).toString())].insert(zahler.value(0).toInt());
    // Invoices whose direct-debit payments still add up to more than zero, that is, a collection
    // not cancelled by a booked return. A credit carrying such an invoice's key is flagged instead
    // of being booked twice.
    QSqlQuery lastschriften = db.abfragen(
        QStringLiteral("SELECT RechnungsNr, RechnungsJahr FROM Zahlungen WHERE Herkunft = ? GROUP BY RechnungsNr, RechnungsJahr "
                       "HAVING SUM(Betrag) > 0"),
        {static_cast<int>(Zahlungsbestand::Herkunft::Lastschrift)});
    while (lastschriften.next())
        b.eingezogen.insert(schluesselText(lastschriften.value(0).toLongLong(), lastschriften.value(1).toLongLong()));
    // The keys of every transaction taken in so far, so repeats are caught before any scoring.
    QSqlQuery uebernommen = db.abfragen(QStringLiteral("SELECT UmsatzSchluessel FROM KontoauszugUmsaetze"));
    while (uebernommen.next())
        b.uebernommen.insert(uebernommen.value(0).toString());
    return b;
}

// The key of the end-to-end ID: our own direct debits carry "2026-17".
std::optional<Rechnungsschluessel> schluesselDerReferenz(const QString& endToEndId)
{
    // An end-to-end ID that is itself a key wins. Otherwise a key found in its text counts only if
    // it is the only one, since two keys leave the invoice open.
    if (const std::optional<Rechnungsschluessel> s = Rechnungsschluessel::lesen(endToEndId))
        return s;
    const QList<Rechnungsschluessel> imText = SchluesselImText(endToEndId);
    return imText.size() == 1 ? std::optional(imText.first()) : std::nullopt;
}

// Scores one open item against a transaction. The points add up independently, so a key, an exact
// amount, a known IBAN and a similar name together make 105 (50 + 30 + 15 + 10).
Kandidat bewerten(const Bestand& b, int index, const Umsatz& u, bool schluessel, const QStringList& gegenname)
{
    const OffenePosten::Posten& p = b.posten.at(index);
    Kandidat k;
    k.rechnung = p.rechnung;
    k.betrag = u.betrag;
    if (schluessel) {
        k.schluessel = true;
        k.punkte += kPunkteSchluessel;
        k.gruende << QStringLiteral("Rechnungsnummer %1 im Verwendungszweck").arg(p.rechnung.text());
    }
    // An exact open amount scores 30. Only otherwise are cash-discount amounts tried, worth 25 for
    // the first rate that fits. That discount is kept in k.skonto so that Uebernehmen can book it.
    if (u.betrag == p.offen) {
        k.betragGleich = true;
        k.punkte += kPunkteBetrag;
        k.gruende << QStringLiteral("Betrag gleich offenem Betrag");
    } else {
        for (const Prozent satz : {p.skonto1, p.skonto2}) {
            const Betrag skonto = skontoBetrag(p, satz);
            if (!skonto.istNull() && u.betrag == p.offen - skonto) {
                k.betragGleich = true;
                k.skonto = skonto;
                k.punkte += kPunkteSkonto;
                k.gruende << QStringLiteral("Betrag gleich offenem Betrag abzüglich %1 % Skonto").arg(satz.textKurz());
                break;
            }
        }
        // A smaller amount earns no points; it only gets a note, and only when the invoice key was
        // named.
        if (!k.betragGleich && schluessel && u.betrag < p.offen)
            k.gruende << QStringLiteral("Teilzahlung, offen bleiben %1 EUR").arg((p.offen - u.betrag).text());
    }
    const QString iban = Iban::normalisiert(u.iban);
    if (!iban.isEmpty()) {
        // A mandate IBAN is preferred for the reason text, but either source is worth the same 15,
        // and the two are never counted together.
        if (b.mandatsIbans.value(iban).contains(p.kundenNr)) {
            k.punkte += kPunkteIban;
            k.gruende << QStringLiteral("IBAN aus dem Lastschriftmandat des Kunden");
        } else if (b.zahlerIbans.value(iban).contains(p.kundenNr)) {
            k.punkte += kPunkteIban;
            k.gruende << QStringLiteral("IBAN aus früheren Zahlungen des Kunden");
        }
    }
    if (namenAehnlich(b.kundennamen.value(p.kundenNr), gegenname)) {
        k.punkte += kPunkteName;
        k.gruende << QStringLiteral("Name ähnlich");
    }
    return k;
}

void zahlungVorschlagen(const Bestand& b, Vorschlag& v)
{
    const Umsatz& u = v.umsatz;
    QSet<int> mitSchluessel;
    // Keys from the purpose text, with the end-to-end key put in front. Only keys of indexed open
    // items mark a candidate as named by key.
    QList<Rechnungsschluessel> genannt = SchluesselImText(u.verwendungszweck);
    if (const std::optional<Rechnungsschluessel> e2e = schluesselDerReferenz(u.endToEndId))
        genannt.prepend(*e2e);
    for (const Rechnungsschluessel& s : std::as_const(genannt))
        if (const auto it = b.nachSchluessel.constFind(s.text()); it != b.nachSchluessel.constEnd())
            mitSchluessel.insert(it.value());
    // The candidates are the union of the items found by key, by exact amount (including
    // cash-discount amounts) and through customers known by the payer's IBAN. Each one is then
    // scored on every criterion, so an item found one way still gains points for the others.
    QSet<int> kandidaten = mitSchluessel;
    for (const int i : b.nachBetrag.value(u.betrag.einheiten()))
        kandidaten.insert(i);
    const QString iban = Iban::normalisiert(u.iban);
    if (!iban.isEmpty())
        for (const QHash<QString, QSet<qint32>>* ibans : {&b.mandatsIbans, &b.zahlerIbans})
            for (const qint32 kunde : ibans->value(iban))
                for (const int i : b.nachKunde.value(kunde))
                    kandidaten.insert(i);
    const QStringList gegenname = namensteile(u.name);
    for (const int i : std::as_const(kandidaten))
        v.kandidaten.append(bewerten(b, i, u, mitSchluessel.contains(i), gegenname));
    // Highest score first; a tie goes to the older invoice by year, then number, so the result
    // does not depend on the order of the set.
    std::sort(v.kandidaten.begin(), v.kandidaten.end(), [](const Kandidat& a, const Kandidat& c) {
        return a.punkte != c.punkte ? a.punkte > c.punkte
                                    : std::pair(a.rechnung.jahr, a.rechnung.nummer) < std::pair(c.rechnung.jahr, c.rechnung.nummer);
    });
    // No candidate, a tie or too few points leave vorschlag unset, and the hint asks the user to
    // choose.
    if (v.kandidaten.isEmpty()) {
        v.hinweis = QStringLiteral("Keine passende offene Rechnung gefunden.");
        return;
    }
    const Kandidat& bester = v.kandidaten.first();
    // An equal second score blocks any proposal, even above the threshold; for example, two
    // invoices of 100.00 found only by amount both score 30.
    if (v.kandidaten.size() > 1 && v.kandidaten.at(1).punkte == bester.punkte) {
        v.hinweis = QStringLiteral("Mehrere Rechnungen passen gleich gut: bitte selbst wählen.");
        return;
    }
    if (bester.punkte < kGrenzeVorschlag) {
        v.hinweis = QStringLiteral("Zu wenig Übereinstimmung: bitte selbst wählen.");
        return;
    }
    v.vorschlag = bester;
}

void rueckgabeVorschlagen(Datenbank& db, Vorschlag& v)
{
    // The key comes from the end-to-end ID or from a single key in the purpose text, the same way
    // as for payments.
    std::optional<Rechnungsschluessel> s = schluesselDerReferenz(v.umsatz.endToEndId);
    if (!s) {
        const QList<Rechnungsschluessel> imText = SchluesselImText(v.umsatz.verwendungszweck);
        if (imText.size() == 1)
            s = imText.first();
    }
    v.hinweis = QStringLiteral("Rücklastschrift (%1)").arg(v.umsatz.rueckgabegrund);
    // Only a printed or booked invoice can be reopened; an unknown key or any other status leaves
    // the return without a proposal.
    if (!s || !db.wert(QStringLiteral("SELECT 1 FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ? "
                                      "AND Verarbeitungsstatus IN (?, ?)"),
                       {s->nummer, s->jahr, Verarbeitungsstatus::Gedruckt, Verarbeitungsstatus::Gebucht})
                   .isValid()) {
        v.hinweis += QStringLiteral(": keine Rechnung zur Referenz gefunden.");
        return;
    }
    Kandidat k;
    k.rechnung = *s;
    k.schluessel = true;
    k.betragGleich = true;
    // A return that is found is proposed outright with the key and amount scores, without passing
    // through the threshold.
    k.punkte = kPunkteSchluessel + kPunkteBetrag;
    // The reversal takes back what was collected, not the bank's charges.
    const Betrag eingezogen = Betrag::ausEinheiten(
        db.wert(QStringLiteral("SELECT COALESCE(SUM(Betrag), 0) FROM Zahlungen WHERE RechnungsNr = ? AND RechnungsJahr = ? "
                               "AND Herkunft = ?"),
                {s->nummer, s->jahr, static_cast<int>(Zahlungsbestand::Herkunft::Lastschrift)})
            .toLongLong());
    // The booked amount is negative. For example, 100.00 collected and 103.50 returned gives
    // −100.00; when nothing was collected, or the return is not larger than the collection, the
    // returned amount is booked.
    k.betrag = eingezogen > Betrag() && eingezogen < v.umsatz.betrag ? -eingezogen : -v.umsatz.betrag;
    k.gruende << QStringLiteral("Rechnungsnummer %1 als Referenz der Lastschrift").arg(s->text())
              << QStringLiteral("Rechnung wird wieder geöffnet");
    v.kandidaten.append(k);
    v.vorschlag = k;
}

} // namespace

QList<Rechnungsschluessel> SchluesselImText(const QString& text)
{
    // A letter O among digits is read as a zero.
    static const QRegularExpression null(QStringLiteral("(?<=\\d)[oO]|[oO](?=\\d)"));
    QString t = text;
    // For example, "RE 2O26-17" becomes "RE 2026-17".
    t.replace(null, QStringLiteral("0"));
    // Year first ("2026-17", "RE 2026 17", "RE-2026-0017") or number first ("17/2026"),
    // not part of a longer number, a date or an amount.
    static const QRegularExpression jahrZuerst(
        QStringLiteral("(?<![\\d.,])(20\\d\\d)\\s*[-/ ]\\s*(\\d{1,6})(?![.,]?\\d|[-/]\\d)"));
    // Years are only 2000 to 2099, and numbers have one to six digits. Number first needs a slash,
    // so "17 2026" is not read, and the lookbehind rejects a number that continues a date such as
    // "01.17/2026".
    static const QRegularExpression nummerZuerst(QStringLiteral("(?<![\\d.,/-])(\\d{1,6})\\s*/\\s*(20\\d\\d)(?![\\d.,]\\d|\\d)"));
    QList<Rechnungsschluessel> schluessel;
    const auto aufnehmen = [&](qint64 nummer, qint64 jahr) {
        // A zero number is dropped, and a repeated key keeps only its first place, so keys read
        // year first come before those read number first.
        if (nummer <= 0)
            return;
        const Rechnungsschluessel s{static_cast<qint32>(nummer), static_cast<qint16>(jahr)};
        if (!schluessel.contains(s))
            schluessel.append(s);
    };
    for (auto it = jahrZuerst.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        aufnehmen(m.captured(2).toLongLong(), m.captured(1).toLongLong());
    }
    for (auto it = nummerZuerst.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        aufnehmen(m.captured(1).toLongLong(), m.captured(2).toLongLong());
    }
    return schluessel;
}

QList<Vorschlag> Vorschlagen(Datenbank& db, const QList<Kontoauszug::Auszug>& auszuege)
{
    // The Bestand is read once for all statements, so two transactions in one run can both be
    // proposed for the same invoice.
    const Bestand b = bestandLesen(db);
    QList<Vorschlag> vorschlaege;
    for (const Kontoauszug::Auszug& a : auszuege) {
        const QString auszug = auszugSchluessel(a);
        for (const Kontoauszug::Eintrag& e : a.eintraege)
            for (qsizetype i = 0; i < e.umsaetze.size(); ++i) {
                Vorschlag v;
                v.umsatz = e.umsaetze.at(i);
                v.datei = a.datei;
                v.kontoIban = a.kontoIban;
                v.auszugId = a.id;
                v.auszugSchluessel = auszug;
                // The place i counts within the entry, and the entry's number of transactions
                // decides whether the reference key gets a suffix.
                v.umsatzSchluessel = umsatzSchluessel(a, v.umsatz, i, e.umsaetze.size());
                const Umsatz& u = v.umsatz;
                const std::optional<Rechnungsschluessel> e2e = schluesselDerReferenz(u.endToEndId);
                // The order of the checks decides the kind. A transaction already taken in comes
                // first, then foreign currency, then debits (a return when a reason is given).
                // Next come credits that repeat one of our own collected debits; only the rest are
                // scored as payments.
                if (b.uebernommen.contains(v.umsatzSchluessel)) {
                    v.art = Art::BereitsUebernommen;
                    v.hinweis = QStringLiteral("Bereits übernommen (aus einem früheren Kontoauszug).");
                } else if (u.waehrung != QLatin1String("EUR")) {
                    v.art = Art::Fremdwaehrung;
                    v.hinweis = QStringLiteral("Betrag in %1: nicht zugeordnet.").arg(u.waehrung);
                } else if (u.richtung == Richtung::Lastschrift && !u.rueckgabegrund.isEmpty()) {
                    v.art = Art::Rueckgabe;
                    rueckgabeVorschlagen(db, v);
                } else if (u.richtung == Richtung::Lastschrift) {
                    v.art = Art::Abbuchung;
                } else if (e2e && b.eingezogen.contains(e2e->text())) {
                    v.art = Art::BereitsEingezogen;
                    v.hinweis = QStringLiteral("Die Lastschrift der Rechnung %1 ist bereits als Zahlung erfasst.").arg(e2e->text());
                } else {
                    zahlungVorschlagen(b, v);
                }
                vorschlaege.append(v);
            }
    }
    return vorschlaege;
}

QStringList BekannteAuszuege(Datenbank& db, const QList<Kontoauszug::Auszug>& auszuege)
{
    QStringList bekannt;
    for (const Kontoauszug::Auszug& a : auszuege) {
        // Each statement is looked up by the same key that Uebernehmen stores, so a statement
        // counts as known once any of its transactions has been taken in.
        const QVariant am = db.wert(QStringLiteral("SELECT DatumAnlage FROM Kontoauszuege WHERE AuszugSchluessel = ?"),
                                    {auszugSchluessel(a)});
        if (am.isValid())
            bekannt << QStringLiteral("Der Kontoauszug %1 wurde am %2 schon eingelesen.")
                           .arg(a.id.isEmpty() ? a.datei : a.id, Speicherformat::zuZeitpunkt(am).toString(QStringLiteral("dd.MM.yyyy")));
    }
    return bekannt;
}

Zahlungsbestand::Folge Uebernehmen(Datenbank& db, const Vorschlag& v, const Kandidat& k)
{
    if (!v.uebernehmbar())
        throw Zahlungsbestand::ZahlungAbgelehnt(QStringLiteral("Dieser Umsatz wird keiner Rechnung zugeordnet."));
    // The check Vorschlagen made is repeated at booking time, since the transaction may have been
    // taken in after the proposals were built.
    if (db.wert(QStringLiteral("SELECT 1 FROM KontoauszugUmsaetze WHERE UmsatzSchluessel = ?"), {v.umsatzSchluessel}).isValid())
        throw Zahlungsbestand::ZahlungAbgelehnt(QStringLiteral("Dieser Umsatz wurde bereits übernommen."));
    const QString jetzt = Speicherformat::zeitpunktText(Uhr::jetzt());
    // The statement row is written only once, together with the first transaction taken from it.
    if (!db.wert(QStringLiteral("SELECT 1 FROM Kontoauszuege WHERE AuszugSchluessel = ?"), {v.auszugSchluessel}).isValid())
        db.ausfuehren(QStringLiteral("INSERT INTO Kontoauszuege (AuszugSchluessel, KontoIBAN, AuszugID, Datei, DatumAnlage, Anwender) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {v.auszugSchluessel, Iban::normalisiert(v.kontoIban), v.auszugId, v.datei, jetzt,
                       Laufzeit::AktuellerAnwender});
    // The transaction row records which invoice it went to, and its key is what later runs find in
    // uebernommen.
    db.ausfuehren(QStringLiteral("INSERT INTO KontoauszugUmsaetze (UmsatzSchluessel, AuszugSchluessel, Bankreferenz, Valuta, "
                                 "Betrag, RechnungsNr, RechnungsJahr, DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {v.umsatzSchluessel, v.auszugSchluessel, v.umsatz.bankreferenz, Speicherformat::datumText(v.umsatz.valuta),
                   QVariant::fromValue(v.umsatz.betrag.einheiten()), k.rechnung.nummer, k.rechnung.jahr, jetzt,
                   Laufzeit::AktuellerAnwender});
    const bool rueckgabe = v.art == Art::Rueckgabe;
    // A return books the candidate's negative amount as a direct-debit payment, which lowers the
    // invoice's debit sum so it drops out of eingezogen. Every other transaction books the bank
    // amount as a statement payment.
    const Zahlungsbestand::Zahlung zahlung{v.umsatz.valuta, rueckgabe ? k.betrag : v.umsatz.betrag,
                                           rueckgabe ? Zahlungsbestand::Herkunft::Lastschrift
                                                     : Zahlungsbestand::Herkunft::Kontoauszug,
                                           v.umsatz.bankreferenz, Iban::normalisiert(v.umsatz.iban)};
    // Without a cash discount one payment is booked and its result returned. With one, the
    // transaction is booked first and the result of the discount booking is returned.
    if (k.skonto.istNull())
        return Zahlungsbestand::ZahlungErfassen(db, k.rechnung, zahlung);
    Zahlungsbestand::ZahlungErfassen(db, k.rechnung, zahlung);
    // The cash discount settles the rest: recorded as its own payment.
    return Zahlungsbestand::ZahlungErfassen(db, k.rechnung,
                                            {v.umsatz.valuta, k.skonto, Zahlungsbestand::Herkunft::Hand,
                                             QStringLiteral("Skonto"), {}});
}

QString Artname(Art art)
{
    // Each kind has a German label; a value outside the switch gives an empty string.
    switch (art) {
    case Art::Zahlung: return QStringLiteral("Zahlung");
    case Art::Rueckgabe: return QStringLiteral("Rücklastschrift");
    case Art::BereitsEingezogen: return QStringLiteral("bereits eingezogen");
    case Art::BereitsUebernommen: return QStringLiteral("bereits übernommen");
    case Art::Fremdwaehrung: return QStringLiteral("Fremdwährung");
    case Art::Abbuchung: return QStringLiteral("Abbuchung");
    }
    return {};
}

} // namespace Zahlungsabgleich
