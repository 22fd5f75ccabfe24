/*
 * Builds a DATEV booking batch file in the EXTF format for one company address and period, and
 * records the export. Erstellen reads and checks the DATEV settings of the address (Lesen,
 * Maengel). It then turns invoices into customer, reversal and payment rows and journal entries
 * into bank rows, sorts them by date, and encodes a header line, the column line and the rows as
 * Windows-1252 text. Schreiben needs a batch from Erstellen: it writes the file through a
 * QSaveFile and logs the export and the invoices in one transaction. Exportieren runs both in that
 * order. FruehererExport finds an earlier export that overlaps a period.
 */
#include "DatevExport.h"

#include "Datenbank.h"
#include "Recordset.h"
#include "Rechnungssummen.h"
#include "Speicherformat.h"
#include "Steuerbehandlung.h"
#include "Rechnungsprotokoll.h"
#include "Transaktion.h"

#include <QSaveFile>

#include <algorithm>
#include <array>

namespace Datev {

namespace {

// The 125 column headings of Formatversion 13, in DATEV's order and spelling.
const char* const kSpalten =
    "Umsatz (ohne Soll/Haben-Kz);Soll/Haben-Kennzeichen;WKZ Umsatz;Kurs;Basis-Umsatz;WKZ Basis-Umsatz;Konto;"
    "Gegenkonto (ohne BU-Schlüssel);BU-Schlüssel;Belegdatum;Belegfeld 1;Belegfeld 2;Skonto;Buchungstext;"
    "Postensperre;Diverse Adressnummer;Geschäftspartnerbank;Sachverhalt;Zinssperre;Beleglink;"
    "Beleginfo - Art 1;Beleginfo - Inhalt 1;Beleginfo - Art 2;Beleginfo - Inhalt 2;Beleginfo - Art 3;"
    "Beleginfo - Inhalt 3;Beleginfo - Art 4;Beleginfo - Inhalt 4;Beleginfo - Art 5;Beleginfo - Inhalt 5;"
    "Beleginfo - Art 6;Beleginfo - Inhalt 6;Beleginfo - Art 7;Beleginfo - Inhalt 7;Beleginfo - Art 8;"
    "Beleginfo - Inhalt 8;KOST1 - Kostenstelle;KOST2 - Kostenstelle;Kost-Menge;EU-Land u. UStID (Bestimmung);"
    "EU-Steuersatz (Bestimmung);Abw. Versteuerungsart;Sachverhalt L+L;Funktionsergänzung L+L;"
    "BU 49 Hauptfunktionstyp;BU 49 Hauptfunktionsnummer;BU 49 Funktionsergänzung;Zusatzinformation - Art 1;"
    "Zusatzinformation- Inhalt 1;Zusatzinformation - Art 2;Zusatzinformation- Inhalt 2;"
    "Zusatzinformation - Art 3;Zusatzinformation- Inhalt 3;Zusatzinformation - Art 4;"
    "Zusatzinformation- Inhalt 4;Zusatzinformation - Art 5;Zusatzinformation- Inhalt 5;"
    "Zusatzinformation - Art 6;Zusatzinformation- Inhalt 6;Zusatzinformation - Art 7;"
    "Zusatzinformation- Inhalt 7;Zusatzinformation - Art 8;Zusatzinformation- Inhalt 8;"
    "Zusatzinformation - Art 9;Zusatzinformation- Inhalt 9;Zusatzinformation - Art 10;"
    "Zusatzinformation- Inhalt 10;Zusatzinformation - Art 11;Zusatzinformation- Inhalt 11;"
    "Zusatzinformation - Art 12;Zusatzinformation- Inhalt 12;Zusatzinformation - Art 13;"
    "Zusatzinformation- Inhalt 13;Zusatzinformation - Art 14;Zusatzinformation- Inhalt 14;"
    "Zusatzinformation - Art 15;Zusatzinformation- Inhalt 15;Zusatzinformation - Art 16;"
    "Zusatzinformation- Inhalt 16;Zusatzinformation - Art 17;Zusatzinformation- Inhalt 17;"
    "Zusatzinformation - Art 18;Zusatzinformation- Inhalt 18;Zusatzinformation - Art 19;"
    "Zusatzinformation- Inhalt 19;Zusatzinformation - Art 20;Zusatzinformation- Inhalt 20;Stück;Gewicht;"
    "Zahlweise;Forderungsart;Veranlagungsjahr;Zugeordnete Fälligkeit;Skontotyp;Auftragsnummer;Buchungstyp;"
    "USt-Schlüssel (Anzahlungen);EU-Land (Anzahlungen);Sachverhalt L+L (Anzahlungen);"
    "EU-Steuersatz (Anzahlungen);Erlöskonto (Anzahlungen);Herkunft-Kz;Buchungs GUID;KOST-Datum;"
    "SEPA-Mandatsreferenz;Skontosperre;Gesellschaftername;Beteiligtennummer;Identifikationsnummer;"
    "Zeichnernummer;Postensperre bis;Bezeichnung SoBil-Sachverhalt;Kennzeichen SoBil-Buchung;Festschreibung;"
    "Leistungsdatum;Datum Zuord. Steuerperiode;Fälligkeit;Generalumkehr (GU);Steuersatz;Land;"
    "Abrechnungsreferenz;BVV-Position;EU-Land u. UStID (Ursprung);EU-Steuersatz (Ursprung);Abw. Skontokonto";
// Each row gets this many fields, so empty ones still yield separators: 125 fields join with 124
// semicolons.
constexpr int kSpaltenzahl = 125;

// Windows-1252 0x80–0x9F; 0 marks the five undefined bytes.
constexpr char16_t kObereTabelle[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Whitespace is simplified and the text is cut to hoechstens characters before quotes are doubled,
// so the result can be longer. For example, a "b" becomes "a ""b""" in outer quotes.
QByteArray Textfeld(const QString& text, int hoechstens)
{
    QByteArray roh = Cp1252(text.simplified().left(hoechstens));
    roh.replace('"', "\"\"");
    return '"' + roh + '"';
}

// Writes the absolute value with a comma and two decimals, so the sign must be carried by the
// Soll/Haben field. For example, -12345 units give 123,45, and 5 give 0,05.
QByteArray BetragText(Betrag betrag)
{
    const qint64 cent = betrag.einheiten() < 0 ? -betrag.einheiten() : betrag.einheiten();
    return QStringLiteral("%1,%2").arg(cent / 100).arg(cent % 100, 2, 10, QLatin1Char('0')).toLatin1();
}

// Belegfeld 1 takes only A–Z a–z 0–9 $ & % * + - /; anything else is dropped.
QString Belegfeld(const QString& text)
{
    QString rein;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
            || QStringLiteral("$&%*+-/").contains(c))
            rein.append(c);
    }
    // The 36-character cut happens after filtering. For example, "RE 12/7" becomes "RE12/7".
    return rein.left(36);
}

// One booking row before encoding. Konto is the account in field 6 and gegenkonto the one in field
// 7.
struct Buchungszeile {
    QDate datum;
    Betrag betrag;  // positive
    bool soll = true;
    qint64 konto = 0;
    qint64 gegenkonto = 0;
    QString beleg;
    QString text;
};

// Only the amount, side, currency, both accounts, the day, the document field and the text are
// filled. The date carries day and month only.
QByteArray Zeile(const Buchungszeile& z)
{
    QList<QByteArray> felder(kSpaltenzahl);
    felder[0] = BetragText(z.betrag);
    felder[1] = z.soll ? "\"S\"" : "\"H\"";
    felder[2] = "\"EUR\"";
    felder[6] = QByteArray::number(z.konto);
    felder[7] = QByteArray::number(z.gegenkonto);
    felder[9] = z.datum.toString(QStringLiteral("ddMM")).toLatin1();
    felder[10] = Textfeld(Belegfeld(z.beleg), 36);
    felder[13] = Textfeld(z.text, 60);
    return felder.join(';') + "\r\n";
}

// Non-positive accounts count as 0 digits, which never equals a valid length of 4 to 8 or one
// more.
int Stellen(qint64 konto) { return konto <= 0 ? 0 : QString::number(konto).size(); }

// A missing account lists just its name. A wrong length adds detail, for example "Bankkonto (12345
// hat nicht 4 Stellen)".
void KontoPruefen(QStringList& maengel, const QString& name, qint64 konto, int laenge)
{
    if (konto <= 0)
        maengel << name;
    else if (Stellen(konto) != laenge)
        maengel << QStringLiteral("%1 (%2 hat nicht %3 Stellen)").arg(name).arg(konto).arg(laenge);
}

// Gives "Name, Vorname", or only the name when the first name is blank.
QString Name(const QString& name, const QString& vorname)
{
    return vorname.trimmed().isEmpty() ? name.trimmed() : name.trimmed() + QStringLiteral(", ") + vorname.trimmed();
}

QString DatumBereich(const QDate& von, const QDate& bis)
{
    return von.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("–") + bis.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Line breaks and tabs become spaces. Other control characters and the 0x7F to 0x9F range become
// '?'. The rest below 0x100 is copied as one byte. Higher code points are searched in
// kObereTabelle, and table index k becomes byte 0x80 + k. The zero entries can never match here,
// because u is at least 0x100 in that branch. Anything not found becomes '?'.
QByteArray Cp1252(const QString& text)
{
    QByteArray roh;
    roh.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\r' || u == '\n' || u == '\t') {
            roh.append(' ');
        } else if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
            roh.append('?');
        } else if (u < 0x100) {
            roh.append(static_cast<char>(u));
        } else {
            const auto* stelle = std::find(std::begin(kObereTabelle), std::end(kObereTabelle), u);
            roh.append(stelle == std::end(kObereTabelle) ? '?'
                                                          : static_cast<char>(0x80 + (stelle - std::begin(kObereTabelle))));
        }
    }
    return roh;
}

// Any value other than exactly "SKR04" yields the SKR03 accounts. Export and tax-free share one
// account.
Einstellungen Standard(const QString& kontenrahmen)
{
    // 19 %, 7 %, 16 %, reverse charge, export and tax-free, not taxable, bank.
    const bool skr04 = kontenrahmen == QLatin1String("SKR04");
    const std::array<qint64, 7> konten = skr04 ? std::array<qint64, 7>{4400, 4300, 4340, 4337, 4120, 4100, 1800}
                                               : std::array<qint64, 7>{8400, 8300, 8340, 8338, 8120, 8100, 1200};
    Einstellungen e;
    e.kontenrahmen = skr04 ? QStringLiteral("SKR04") : QStringLiteral("SKR03");
    e.konto19 = konten[0];
    e.konto7 = konten[1];
    e.konto16 = konten[2];
    e.kontoReverseCharge = konten[3];
    e.kontoAusfuhr = konten[4];
    e.kontoSteuerfrei = konten[4];
    e.kontoNichtSteuerbar = konten[5];
    e.bankkonto = konten[6];
    return e;
}

// Without a row the result is empty. Null columns become 0 through toLongLong, which Maengel then
// reports as missing.
std::optional<Einstellungen> Lesen(Datenbank& db, qint32 adressenID)
{
    const Recordset satz = Recordset::sql(db, QStringLiteral("SELECT * FROM DatevEinstellungen WHERE AdressenID = ?"),
                                          {adressenID});
    if (satz.istLeer())
        return std::nullopt;
    const auto zahl = [&](const char* feld) { return satz.feld(QLatin1String(feld)).toLongLong(); };
    Einstellungen e;
    e.beraternummer = zahl("Beraternummer");
    e.mandantennummer = zahl("Mandantennummer");
    e.wjBeginnMonat = static_cast<int>(zahl("WJBeginnMonat"));
    e.kontenlaenge = static_cast<int>(zahl("Kontenlaenge"));
    e.kontenrahmen = satz.feld(QStringLiteral("Kontenrahmen")).toString();
    e.konto19 = zahl("Konto19");
    e.konto16 = zahl("Konto16");
    e.konto7 = zahl("Konto7");
    e.kontoReverseCharge = zahl("KontoReverseCharge");
    e.kontoAusfuhr = zahl("KontoAusfuhr");
    e.kontoNichtSteuerbar = zahl("KontoNichtSteuerbar");
    e.kontoSteuerfrei = zahl("KontoSteuerfrei");
    e.debitorenOffset = zahl("DebitorenOffset");
    e.bankkonto = zahl("Bankkonto");
    return e;
}

// Delete and insert run in one transaction, so an address never ends up with two rows.
// Non-positive numbers are stored as NULL, while the month and account length are stored as given.
void Speichern(Datenbank& db, qint32 adressenID, const Einstellungen& e)
{
    const auto wert = [](qint64 zahl) { return zahl > 0 ? QVariant(zahl) : QVariant(); };
    Transaktion transaktion(db);
    db.ausfuehren(QStringLiteral("DELETE FROM DatevEinstellungen WHERE AdressenID = ?"), {adressenID});
    db.ausfuehren(QStringLiteral("INSERT INTO DatevEinstellungen (AdressenID, Beraternummer, Mandantennummer, "
                                 "WJBeginnMonat, Kontenlaenge, Kontenrahmen, Konto19, Konto16, Konto7, "
                                 "KontoReverseCharge, KontoAusfuhr, KontoNichtSteuerbar, KontoSteuerfrei, "
                                 "DebitorenOffset, Bankkonto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {adressenID, wert(e.beraternummer), wert(e.mandantennummer), e.wjBeginnMonat, e.kontenlaenge,
                   e.kontenrahmen, wert(e.konto19), wert(e.konto16), wert(e.konto7), wert(e.kontoReverseCharge),
                   wert(e.kontoAusfuhr), wert(e.kontoNichtSteuerbar), wert(e.kontoSteuerfrei), wert(e.debitorenOffset),
                   wert(e.bankkonto)});
    transaktion.bestaetigen();
}

// Each faulty setting is listed by name so all problems appear in one message.
QStringList Maengel(const Einstellungen& e)
{
    QStringList maengel;
    if (e.beraternummer < 1001 || e.beraternummer > 9999999)
        maengel << QStringLiteral("Beraternummer");
    if (e.mandantennummer < 1 || e.mandantennummer > 99999)
        maengel << QStringLiteral("Mandantennummer");
    if (e.wjBeginnMonat < 1 || e.wjBeginnMonat > 12)
        maengel << QStringLiteral("Beginn des Wirtschaftsjahres");
    if (e.kontenrahmen != QLatin1String("SKR03") && e.kontenrahmen != QLatin1String("SKR04"))
        maengel << QStringLiteral("Kontenrahmen");
    // The account checks depend on the length, so an invalid length stops here and only that entry
    // is reported.
    if (e.kontenlaenge < 4 || e.kontenlaenge > 8) {
        maengel << QStringLiteral("Sachkontenlänge");
        return maengel;
    }
    const int n = e.kontenlaenge;
    KontoPruefen(maengel, QStringLiteral("Erlöskonto 19 %"), e.konto19, n);
    KontoPruefen(maengel, QStringLiteral("Erlöskonto 16 %"), e.konto16, n);
    KontoPruefen(maengel, QStringLiteral("Erlöskonto 7 %"), e.konto7, n);
    KontoPruefen(maengel, QStringLiteral("Erlöskonto Reverse Charge"), e.kontoReverseCharge, n);
    KontoPruefen(maengel, QStringLiteral("Erlöskonto Ausfuhr"), e.kontoAusfuhr, n);
    KontoPruefen(maengel, QStringLiteral("Erlöskonto nicht steuerbar"), e.kontoNichtSteuerbar, n);
    KontoPruefen(maengel, QStringLiteral("Erlöskonto steuerfrei"), e.kontoSteuerfrei, n);
    // Customer accounts are one digit longer than ledger accounts. For example, with a length of 4
    // the offset needs 5 digits.
    KontoPruefen(maengel, QStringLiteral("Debitoren ab"), e.debitorenOffset, n + 1);
    KontoPruefen(maengel, QStringLiteral("Bankkonto"), e.bankkonto, n);
    return maengel;
}

QDate WirtschaftsjahrBeginn(const Einstellungen& e, const QDate& tag)
{
    // With a begin month of 7, a day in March gives the first of July of the previous year, and a
    // day in August gives the first of July of the same year.
    const QDate beginn(tag.year(), e.wjBeginnMonat, 1);
    return beginn <= tag ? beginn : beginn.addYears(-1);
}

QString Dateiname(const QDate& von, const QDate& bis)
{
    return QStringLiteral("EXTF_Buchungsstapel_%1_%2.csv")
        .arg(von.toString(QStringLiteral("yyyyMMdd")), bis.toString(QStringLiteral("yyyyMMdd")));
}

Stapel Erstellen(Datenbank& db, const Auftrag& auftrag)
{
    const QString nichtMoeglich = QStringLiteral("Der DATEV-Export ist nicht möglich. ");
    if (!auftrag.von.isValid() || !auftrag.bis.isValid() || auftrag.von > auftrag.bis)
        throw Abgelehnt(nichtMoeglich + QStringLiteral("Der Zeitraum ist ungültig."));
    const std::optional<Einstellungen> gelesen = Lesen(db, auftrag.adressenID);
    // Missing settings become all zeros, so the same list of faults is shown as for an empty row.
    const Einstellungen e = gelesen.value_or(Einstellungen{0, 0, 0, 0, QString(), 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const QStringList maengel = Maengel(e);
    if (!maengel.isEmpty())
        throw Abgelehnt(nichtMoeglich + QStringLiteral("In den Firmendaten (Reiter DATEV) fehlt oder stimmt nicht: ")
                        + maengel.join(QStringLiteral(", ")) + QLatin1Char('.'));
    const QDate wjBeginn = WirtschaftsjahrBeginn(e, auftrag.von);
    // The whole period must lie inside the fiscal year that contains its first day.
    if (auftrag.bis >= wjBeginn.addYears(1))
        throw Abgelehnt(nichtMoeglich
                        + QStringLiteral("Der Zeitraum %1 reicht über zwei Wirtschaftsjahre; bitte je Wirtschaftsjahr "
                                         "exportieren.")
                              .arg(DatumBereich(auftrag.von, auftrag.bis)));

    const QString von = Speicherformat::datumText(auftrag.von);
    // The upper bound is the day after bis and is exclusive, so values later on the last day still
    // fall in the range.
    const QString nachBis = Speicherformat::datumText(auftrag.bis.addDays(1));
    // Invalid dates never count, so a row with a missing date is left out.
    const auto imZeitraum = [&](const QDate& tag) { return tag.isValid() && tag >= auftrag.von && tag <= auftrag.bis; };
    QList<Buchungszeile> zeilen;
    // Collects every selected invoice, including those with a zero total or with no row inside the
    // period. All of them go to Stapel::rechnungen and the invoice log.
    QList<Rechnungsschluessel> enthalten;

    // Printed, booked and cancelled invoices whose creation, booking or cancellation falls in the period.
    const QString auswahl = QStringLiteral(
        "k.AdressenID = ? AND k.Verarbeitungsstatus IN (?, ?, ?) AND ((k.DatumAnlage >= ? AND k.DatumAnlage < ?) "
        "OR (k.Buchungsdatum >= ? AND k.Buchungsdatum < ?) OR (k.StornoDatum >= ? AND k.StornoDatum < ?))");
    const Werte werte{auftrag.adressenID, Verarbeitungsstatus::Gedruckt, Verarbeitungsstatus::Gebucht,
                      Verarbeitungsstatus::Storniert, von, nachBis, von, nachBis, von, nachBis};
    // Totals keyed by the invoice key text, read with the same filter as the query below.
    const QHash<QString, Rechnungssummen> summen = RechnungssummenLesen(db, auswahl, werte, Fahrtkosten::WiePapier);
    QSqlQuery rechnungen = db.abfragen(
        QStringLiteral("SELECT k.RechnungsNr, k.RechnungsJahr, k.KundenNr, k.GutschriftJN, k.Verarbeitungsstatus, "
                       "k.DatumAnlage, k.Buchungsdatum, k.StornoDatum, k.Steuerbehandlung, k.Befreiungsgrund, k.MwStJN, "
                       "k.MwStSatz, c.Name, c.Vorname FROM RechnungsKopf k LEFT JOIN Kunden c ON c.KundenNr = k.KundenNr "
                       "WHERE ")
            + auswahl + QStringLiteral(" ORDER BY k.RechnungsJahr, k.RechnungsNr"),
        werte);
    while (rechnungen.next()) {
        const Rechnungsschluessel schluessel{rechnungen.value(0).toInt(), static_cast<qint16>(rechnungen.value(1).toInt())};
        enthalten.append(schluessel);
        const qint64 kundenNr = rechnungen.value(2).toLongLong();
        const bool gutschrift = rechnungen.value(3).toInt() != 0;
        const int status = rechnungen.value(4).toInt();
        // For example, offset 10000 and customer 42 give account 10042, which has the required 5
        // digits at length 4.
        const qint64 debitor = e.debitorenOffset + kundenNr;
        const QString kunde = Name(rechnungen.value(12).toString(), rechnungen.value(13).toString());
        if (Stellen(debitor) != e.kontenlaenge + 1)
            throw Abgelehnt(nichtMoeglich
                            + QStringLiteral("Das Debitorenkonto %1 des Kunden %2 (%3) hat nicht %4 Stellen.")
                                  .arg(debitor)
                                  .arg(kundenNr)
                                  .arg(kunde)
                                  .arg(e.kontenlaenge + 1));
        const Steuerbehandlungen::GespeicherteSteuer steuer =
            Steuerbehandlungen::ausSpalten(rechnungen.value(8), rechnungen.value(9), rechnungen.value(10).toInt() != 0);
        qint64 erloes = 0;
        switch (steuer.behandlung) {
        case Steuerbehandlung::Steuerpflichtig: {
            const qint64 satz = rechnungen.value(11).toLongLong();
            // The rate is in hundredths of a percent. Only 1900, 1600 and 700 have accounts, and
            // any other taxable rate rejects the whole export.
            erloes = satz == 1900 ? e.konto19 : satz == 1600 ? e.konto16 : satz == 700 ? e.konto7 : 0;
            if (erloes == 0)
                throw Abgelehnt(nichtMoeglich
                                + QStringLiteral("Für den Steuersatz %1 % der Rechnung %2 gibt es kein Erlöskonto.")
                                      .arg(Prozent::ausEinheiten(satz).textKurz(), schluessel.text()));
            break;
        }
        case Steuerbehandlung::ReverseCharge: erloes = e.kontoReverseCharge; break;
        case Steuerbehandlung::Ausfuhr: erloes = e.kontoAusfuhr; break;
        case Steuerbehandlung::NichtSteuerbar: erloes = e.kontoNichtSteuerbar; break;
        case Steuerbehandlung::Steuerfrei: erloes = e.kontoSteuerfrei; break;
        }
        const Betrag brutto = summen.value(schluessel.text()).brutto;
        if (brutto.istNull())
            continue;
        // An invoice debits the customer, a credit note credits him; a negative total turns the side.
        const bool soll = gutschrift == brutto.istNegativ();
        const QString art = gutschrift ? QStringLiteral("Gutschrift ") : QStringLiteral("Rechnung ");
        const Buchungszeile beleg{Speicherformat::zuDatum(rechnungen.value(5)), brutto, soll, debitor, erloes,
                                  schluessel.text(), art + kunde};
        // An invoice created before the period is selected only because of its cancellation or
        // booking day, so it adds only those rows.
        if (imZeitraum(beleg.datum))
            zeilen.append(beleg);
        if (status == Verarbeitungsstatus::Storniert) {
            // The reversal: the same booking on the other side, on the day of the cancellation.
            // Rows cancelled before the day was kept reverse on the invoice's own day.
            const QDate storno = rechnungen.value(7).isNull() ? beleg.datum
                                                                : Speicherformat::zuZeitpunkt(rechnungen.value(7)).date();
            if (imZeitraum(storno))
                zeilen.append({storno, brutto, !soll, debitor, erloes, schluessel.text(),
                               QStringLiteral("Storno ") + art + kunde});
        }
        // The payment debits or credits the bank account against the customer account on the same
        // side as the invoice row.
        if (status == Verarbeitungsstatus::Gebucht) {
            const QDate gebucht = Speicherformat::zuDatum(rechnungen.value(6));
            if (imZeitraum(gebucht))
                zeilen.append({gebucht, brutto, soll, e.bankkonto, debitor, schluessel.text(),
                               QStringLiteral("Zahlung ") + art + kunde});
        }
    }

    QSqlQuery journal = db.abfragen(
        QStringLiteral("SELECT j.RechnungsNr, j.RechnungsJahr, j.BelegNr, j.BelegDatum, j.Verwendungszweck1, j.Betrag, "
                       "j.SollHaben, e.Erloeskonto FROM Buchungsjournal j "
                       "LEFT JOIN Erloeskonten e ON e.ErloeskontoID = j.ErloeskontoID "
                       "WHERE j.BelegDatum >= ? AND j.BelegDatum < ? ORDER BY j.RechnungsJahr, j.RechnungsNr"),
        {von, nachBis});
    while (journal.next()) {
        // Identifies the entry as year-number in messages and when no document number survives
        // filtering.
        const QString eintrag = journal.value(1).toString() + QLatin1Char('-') + journal.value(0).toString();
        const Betrag betrag = Speicherformat::zuBetrag(journal.value(5), QStringLiteral("Betrag"));
        if (betrag.istNull())
            continue;
        const qint64 konto = journal.value(7).toLongLong();
        // A missing revenue account reads as 0, which has 0 digits. It is therefore rejected and
        // shown as "(keines)".
        if (Stellen(konto) != e.kontenlaenge)
            throw Abgelehnt(nichtMoeglich
                            + QStringLiteral("Das Erlöskonto %1 des Buchungsjournal-Eintrags %2 hat nicht %3 Stellen.")
                                  .arg(journal.value(7).isNull() ? QStringLiteral("(keines)") : QString::number(konto),
                                       eintrag)
                                  .arg(e.kontenlaenge));
        const QString seite = journal.value(6).toString().trimmed().toUpper();
        // "S" in any case or padding means Soll, and any other non-empty value means Haben. An
        // empty side falls back to the sign, so negative amounts become Soll.
        const bool soll = seite.isEmpty() ? betrag.istNegativ() : seite == QLatin1String("S");
        const QString beleg = Belegfeld(journal.value(2).toString());
        // The year-number fallback contains only digits and '-', so it passes the filter in Zeile
        // unchanged.
        zeilen.append({Speicherformat::zuDatum(journal.value(3)), betrag, soll, konto, e.bankkonto,
                       beleg.isEmpty() ? eintrag : beleg, journal.value(4).toString()});
    }
    if (zeilen.isEmpty())
        throw Abgelehnt(nichtMoeglich
                        + QStringLiteral("Im Zeitraum %1 gibt es keine Buchungen.").arg(DatumBereich(auftrag.von, auftrag.bis)));
    // DATEV takes at most 99,999 bookings in one batch.
    if (zeilen.size() > 99999)
        throw Abgelehnt(nichtMoeglich
                        + QStringLiteral("Der Zeitraum %1 hat %2 Buchungen, ein Stapel höchstens 99.999; bitte kürzere "
                                         "Zeiträume exportieren.")
                              .arg(DatumBereich(auftrag.von, auftrag.bis))
                              .arg(zeilen.size()));
    // The sort is stable, so rows of the same day keep query order: invoice rows before journal
    // rows, and each invoice before its reversal or payment.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const Buchungszeile& a, const Buchungszeile& b) { return a.datum < b.datum; });

    Stapel stapel;
    QByteArray& aus = stapel.inhalt;
    // A rough allowance of 256 bytes per row, plus two for the header and the column line.
    aus.reserve(256 * (zeilen.size() + 2));
    const QString bezeichnung = QStringLiteral("Export ") + auftrag.von.toString(QStringLiteral("dd.MM.yyyy"))
                                + QLatin1Char('-') + auftrag.bis.toString(QStringLiteral("dd.MM.yyyy"));
    // Header line: the job timestamp, the user name cut to 25 characters, the advisor and client
    // numbers, the fiscal-year start, the account length, the period and a label cut to 30
    // characters. The chart field is "04" for SKR04 and "03" otherwise.
    const QList<QByteArray> kopf = {
        "\"EXTF\"", "700", "21", "\"Buchungsstapel\"", "13",
        auftrag.jetzt.toString(QStringLiteral("yyyyMMddHHmmsszzz")).toLatin1(), "", "\"RE\"",
        Textfeld(auftrag.anwender, 25), "\"\"", QByteArray::number(e.beraternummer), QByteArray::number(e.mandantennummer),
        wjBeginn.toString(QStringLiteral("yyyyMMdd")).toLatin1(), QByteArray::number(e.kontenlaenge),
        auftrag.von.toString(QStringLiteral("yyyyMMdd")).toLatin1(), auftrag.bis.toString(QStringLiteral("yyyyMMdd")).toLatin1(),
        Textfeld(bezeichnung, 30), "\"\"", "1", "0", "0", "\"EUR\"", "", "\"\"", "", "",
        e.kontenrahmen == QLatin1String("SKR04") ? "\"04\"" : "\"03\"", "", "", "\"\"", "\"\""};
    aus += kopf.join(';') + "\r\n";
    // The headings are stored as UTF-8 and re-encoded like every other line.
    aus += Cp1252(QString::fromUtf8(kSpalten)) + "\r\n";
    for (const Buchungszeile& z : std::as_const(zeilen)) {
        aus += Zeile(z);
        // The sum adds each row's amount as held, with its sign, although the file shows absolute
        // values.
        stapel.summe += z.betrag;
    }
    stapel.anzahl = static_cast<int>(zeilen.size());
    stapel.rechnungen = enthalten;
    return stapel;
}

std::optional<QString> FruehererExport(Datenbank& db, qint32 adressenID, const QDate& von, const QDate& bis)
{
    // Finds overlap: an earlier export starting no later than bis and ending no earlier than von.
    // Only the newest such export is reported.
    const Recordset satz = Recordset::sql(
        db,
        QStringLiteral("SELECT DatumVon, DatumBis, Zeitpunkt, Anwender FROM DatevExporte "
                       "WHERE AdressenID = ? AND DatumVon <= ? AND DatumBis >= ? ORDER BY Zeitpunkt DESC"),
        {adressenID, Speicherformat::datumText(bis), Speicherformat::datumText(von)});
    if (satz.istLeer())
        return std::nullopt;
    const QDateTime wann = Speicherformat::zuZeitpunkt(satz.feld(QStringLiteral("Zeitpunkt")));
    return QStringLiteral("Der Zeitraum %1 wurde am %2 um %3 Uhr von %4 bereits exportiert (%5).")
        .arg(DatumBereich(von, bis), wann.toString(QStringLiteral("dd.MM.yyyy")), wann.toString(QStringLiteral("HH:mm")),
             satz.feld(QStringLiteral("Anwender")).toString(),
             DatumBereich(Speicherformat::zuDatum(satz.feld(QStringLiteral("DatumVon"))),
                          Speicherformat::zuDatum(satz.feld(QStringLiteral("DatumBis")))));
}

Stapel Exportieren(Datenbank& db, const Auftrag& auftrag, const QString& ziel)
{
    // Erstellen throws before anything is written, so a rejected batch leaves neither a file nor a
    // database entry.
    const Stapel stapel = Erstellen(db, auftrag);
    Schreiben(db, auftrag, stapel, ziel);
    return stapel;
}

void Schreiben(Datenbank& db, const Auftrag& auftrag, const Stapel& stapel, const QString& ziel)
{
    // The temporary file first: a full disk or a folder without rights leaves the database untouched.
    QSaveFile datei(ziel);
    const auto fehlgeschlagen = [&] {
        return Abgelehnt(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(ziel, datei.errorString()));
    };
    // A failure in open, write or flush throws before the transaction starts.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(stapel.inhalt) != stapel.inhalt.size() || !datei.flush())
        throw fehlgeschlagen();
    Transaktion transaktion(db);
    // The next ExportID is computed as the highest existing one plus 1 inside the insert, so an
    // empty table starts at 1.
    db.ausfuehren(QStringLiteral("INSERT INTO DatevExporte (ExportID, AdressenID, DatumVon, DatumBis, Anzahl, Summe, "
                                 "Zeitpunkt, Anwender, Datei) VALUES ((SELECT COALESCE(MAX(ExportID), 0) + 1 FROM "
                                 "DatevExporte), ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {auftrag.adressenID, Speicherformat::datumText(auftrag.von), Speicherformat::datumText(auftrag.bis),
                   stapel.anzahl, stapel.summe.einheiten(), Speicherformat::zeitpunktText(auftrag.jetzt), auftrag.anwender,
                   ziel});
    // The invoice log records the export in the same transaction.
    Rechnungsprotokoll::DatevExportiert(db, stapel.rechnungen, DatumBereich(auftrag.von, auftrag.bis));
    // The file is moved into place only after both database writes succeed. If moving fails, the
    // exception skips bestaetigen.
    if (!datei.commit())
        throw fehlgeschlagen();
    // Confirmed last, after the file is in place.
    transaktion.bestaetigen();
}

} // namespace Datev
