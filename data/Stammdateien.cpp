/*
 * Reads reference lists into rows: the Bundesbank's bank-code file of fixed-width Windows-1252
 * lines, a semicolon-separated list of postcode, place and dialling code in UTF-8 or Windows-1252,
 * and the two lists shipped as resources. Each reader checks its whole input before it returns and
 * throws DatenFehler at the first fault, naming a 1-based line and column, so a bad file never
 * yields a partial result. The bank-code reader first rejects UTF-8 and undefined bytes, then
 * checks every line against the field table and keeps only the lines of main offices.
 */
#include "Stammdateien.h"

#include "DatenFehler.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

[[noreturn]] void formatfehler(qsizetype zeile, qsizetype spalte, const QString& text)
{
    throw DatenFehler(Fehlernummer::UnbekanntesFormat, QStringLiteral("Zeile %1, Spalte %2: %3").arg(zeile).arg(spalte).arg(text));
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five bytes it leaves undefined.
constexpr std::array<char16_t, 32> kWindows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool definiertIn1252(unsigned char byte)
{
    // Bytes below 0x80 and above 0x9F are always defined; only the 32 bytes in between are looked
    // up in the table.
    return byte < 0x80 || byte > 0x9F || kWindows1252[byte - 0x80] != 0;
}

QChar aus1252(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? QChar(kWindows1252[byte - 0x80]) : QChar(byte);
}

QString windows1252(QByteArrayView bytes)
{
    // Windows-1252 is a single-byte encoding, so the text gets exactly one character per input
    // byte.
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = aus1252(static_cast<unsigned char>(bytes[i]));
    return text;
}

// Line and column (1-based) of a byte of a text file.
std::pair<qsizetype, qsizetype> stelle(QByteArrayView inhalt, qsizetype position)
{
    const QByteArrayView davor = inhalt.first(position);
    const qsizetype zeilenanfang = davor.lastIndexOf('\n') + 1;
    return {davor.count('\n') + 1, position - zeilenanfang + 1};
}

// The first byte that Windows-1252 leaves undefined gives a fault.
void nur1252(QByteArrayView inhalt)
{
    for (qsizetype i = 0; i < inhalt.size(); ++i) {
        const auto byte = static_cast<unsigned char>(inhalt[i]);
        if (!definiertIn1252(byte)) {
            const auto [zeile, spalte] = stelle(inhalt, i);
            formatfehler(zeile, spalte, QStringLiteral("Das Byte 0x%1 ist weder UTF-8 noch Windows-1252.").arg(byte, 2, 16, QLatin1Char('0')));
        }
    }
}

// UTF-8 text beyond plain ASCII; a Windows-1252 file with umlauts is never valid UTF-8.
bool istUtf8MitUmlauten(QByteArrayView inhalt)
{
    auto dekodierer = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = dekodierer(inhalt);
    // Pure ASCII decodes to as many characters as there are bytes, so a size difference shows that
    // multi-byte sequences were present; a decoding error means the bytes are not UTF-8 at all.
    return !dekodierer.hasError() && text.size() != inhalt.size();
}

QList<QByteArrayView> zeilen(QByteArrayView inhalt)
{
    QList<QByteArrayView> ergebnis;
    qsizetype anfang = 0;
    while (anfang < inhalt.size()) {
        qsizetype ende = inhalt.indexOf('\n', anfang);
        if (ende < 0)
            ende = inhalt.size();
        QByteArrayView zeile = inhalt.sliced(anfang, ende - anfang);
        // Dropping a trailing CR makes CRLF files read like LF files.
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        ergebnis << zeile;
        anfang = ende + 1;
    }
    // Only trailing blank lines are dropped, so a file that ends in empty lines passes. A blank
    // line in the middle stays and fails the length check.
    while (!ergebnis.isEmpty() && ergebnis.last().trimmed().isEmpty())
        ergebnis.removeLast();
    return ergebnis;
}

// --- The Bundesbank's bank-code file ------------------------------------------

constexpr qsizetype kZeilenlaenge = 174;
// Older lines lack the last field (columns 169 to 174); zeilePruefen skips every field that ends
// beyond the length in use.
constexpr qsizetype kAlteZeilenlaenge = 168;

// Text must not be blank; Frei may be. Fields the tables do not keep are checked
// only as far as a shifted or foreign line shows.
enum class Art { Ziffern, ZiffernOderLeer, BuchstabenZiffernOderLeer, BuchstabenZiffern, Text, Frei, Auswahl };

struct Feld {
    qsizetype spalte;  // 1-based
    qsizetype laenge;
    Art art;
    // The characters an Auswahl field accepts; other kinds ignore it.
    const char* auswahl = "";
};

// The fields of one line, in the Bundesbank's order.
const Feld kBLZ{1, 8, Art::Ziffern};
// Merkmal '1' marks a main office, and only those lines become rows.
const Feld kMerkmal{9, 1, Art::Auswahl, "12"};
const Feld kBezeichnung{10, 58, Art::Text};
const Feld kKurzbezeichnung{108, 27, Art::Text};
const Feld kBIC{140, 11, Art::BuchstabenZiffernOderLeer};
const std::array<Feld, 14> kFelder = {
    kBLZ,
    kMerkmal,
    kBezeichnung,
    Feld{68, 5, Art::ZiffernOderLeer},               // postcode
    Feld{73, 35, Art::Frei},                         // place
    kKurzbezeichnung,
    Feld{135, 5, Art::ZiffernOderLeer},              // PAN
    kBIC,
    Feld{151, 2, Art::BuchstabenZiffern},            // check-digit method
    Feld{153, 6, Art::Ziffern},                      // record number
    Feld{159, 1, Art::Auswahl, "ADUM"},              // change flag
    Feld{160, 1, Art::Auswahl, "01"},                // deletion flag
    Feld{161, 8, Art::Ziffern},                      // successor code
    Feld{169, 6, Art::Ziffern},                      // IBAN rule, since 2013
};

bool zeichenPasst(Art art, char zeichen, const char* auswahl)
{
    const bool ziffer = zeichen >= '0' && zeichen <= '9';
    const bool buchstabeZiffer = ziffer || (zeichen >= 'A' && zeichen <= 'Z') || (zeichen >= 'a' && zeichen <= 'z');
    switch (art) {
    case Art::Ziffern: return ziffer;
    case Art::ZiffernOderLeer: return ziffer || zeichen == ' ';
    case Art::BuchstabenZiffern: return buchstabeZiffer;
    case Art::BuchstabenZiffernOderLeer: return buchstabeZiffer || zeichen == ' ';
    case Art::Text:
    case Art::Frei: return true;
    case Art::Auswahl: return std::string_view(auswahl).find(zeichen) != std::string_view::npos;
    }
    return false;
}

QString erwartung(const Feld& feld)
{
    switch (feld.art) {
    case Art::Ziffern: return QStringLiteral("erwartet werden %1 Ziffern").arg(feld.laenge);
    case Art::ZiffernOderLeer: return QStringLiteral("erwartet werden Ziffern oder Leerzeichen");
    case Art::BuchstabenZiffern: return QStringLiteral("erwartet werden Buchstaben oder Ziffern");
    case Art::BuchstabenZiffernOderLeer: return QStringLiteral("erwartet werden Buchstaben, Ziffern oder Leerzeichen");
    case Art::Text: return QStringLiteral("das Feld darf nicht leer sein");
    case Art::Frei: return {};
    case Art::Auswahl: return QStringLiteral("erwartet wird eines von \"%1\"").arg(QLatin1String(feld.auswahl));
    }
    return {};
}

void feldPruefen(QByteArrayView zeile, qsizetype nummer, const Feld& feld)
{
    // spalte is 1-based, hence the -1. zeilePruefen has already checked that the line has the full
    // length, so the slice stays inside it.
    const QByteArrayView wert = zeile.sliced(feld.spalte - 1, feld.laenge);
    if (feld.art == Art::Text && wert.trimmed().isEmpty())
        formatfehler(nummer, feld.spalte, erwartung(feld) + QLatin1Char('.'));
    for (qsizetype i = 0; i < wert.size(); ++i) {
        // The column reported is that of the offending character: a letter at the third place of
        // the BLZ gives column 3.
        if (!zeichenPasst(feld.art, wert[i], feld.auswahl))
            formatfehler(nummer, feld.spalte + i,
                         QStringLiteral("\"%1\" passt nicht, %2.").arg(aus1252(static_cast<unsigned char>(wert[i]))).arg(erwartung(feld)));
    }
}

// `laenge` is the length of the file's first line, so every line must have the same format as the
// first.
void zeilePruefen(QByteArrayView zeile, qsizetype nummer, qsizetype laenge)
{
    if (zeile.size() < laenge)
        formatfehler(nummer, zeile.size() + 1, QStringLiteral("Die Zeile endet nach %1 von %2 Zeichen.").arg(zeile.size()).arg(laenge));
    if (zeile.size() > laenge)
        formatfehler(nummer, laenge + 1, QStringLiteral("Die Zeile ist länger als %1 Zeichen.").arg(laenge));
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const auto byte = static_cast<unsigned char>(zeile[i]);
        // This refuses every control character, tabs included, and DEL.
        if (byte < 0x20 || byte == 0x7F)
            formatfehler(nummer, i + 1, QStringLiteral("Steuerzeichen 0x%1 in der Zeile.").arg(byte, 2, 16, QLatin1Char('0')));
    }
    for (const Feld& feld : kFelder) {
        // In a 168-character file the IBAN-rule field ends at 174 and is skipped.
        if (feld.spalte + feld.laenge - 1 <= laenge)
            feldPruefen(zeile, nummer, feld);
    }
}

QString feldtext(QByteArrayView zeile, const Feld& feld)
{
    // trimmed drops the padding spaces that fill each fixed-width field.
    return windows1252(zeile.sliced(feld.spalte - 1, feld.laenge)).trimmed();
}

// --- CSV ----------------------------------------------------------------------

const QStringList kSpalten = {QStringLiteral("PLZ"), QStringLiteral("Ort"), QStringLiteral("Vorwahl")};

[[noreturn]] void spaltenfehler(qsizetype zeile, qsizetype spalte, const QString& text)
{
    // Only the three known columns get a name in the message; a fourth or later column is named by
    // its number alone.
    const QString name = spalte <= kSpalten.size() ? QStringLiteral(" (%1)").arg(kSpalten.at(spalte - 1)) : QString();
    throw DatenFehler(Fehlernummer::UnbekanntesFormat, QStringLiteral("Zeile %1, Spalte %2%3: %4").arg(zeile).arg(spalte).arg(name, text));
}

QString csvText(QByteArrayView inhalt)
{
    if (inhalt.startsWith("\xEF\xBB\xBF"))
        inhalt = inhalt.sliced(3);
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(inhalt);
    // UTF-8 is tried first, so a valid UTF-8 file is never misread. Only when that fails must
    // every byte be defined in Windows-1252.
    if (!utf8.hasError())
        return text;
    nur1252(inhalt);
    return windows1252(inhalt);
}

// The fields of one line: separated by ";", each optionally in double quotes
// with "" for a quote inside.
QStringList csvFelder(QStringView zeile, qsizetype nummer)
{
    QStringList felder;
    qsizetype i = 0;
    const qsizetype n = zeile.size();
    for (;;) {
        // Leading spaces are skipped, so a quote that comes after them still opens a quoted field.
        while (i < n && zeile[i] == QLatin1Char(' '))
            ++i;
        QString feld;
        if (i < n && zeile[i] == QLatin1Char('"')) {
            const qsizetype spalte = felder.size() + 1;
            bool geschlossen = false;
            for (++i; i < n; ++i) {
                if (zeile[i] != QLatin1Char('"')) {
                    feld += zeile[i];
                } else if (i + 1 < n && zeile[i + 1] == QLatin1Char('"')) {
                    feld += QLatin1Char('"');
                    ++i;
                } else {
                    geschlossen = true;
                    ++i;
                    break;
                }
            }
            if (!geschlossen)
                spaltenfehler(nummer, spalte, QStringLiteral("Das Anführungszeichen wird nicht geschlossen."));
            while (i < n && zeile[i] == QLatin1Char(' '))
                ++i;
            // After the closing quote only spaces may come before the next ";" or the end of the
            // line.
            if (i < n && zeile[i] != QLatin1Char(';'))
                spaltenfehler(nummer, spalte, QStringLiteral("Text nach dem schließenden Anführungszeichen."));
        } else {
            qsizetype ende = zeile.indexOf(QLatin1Char(';'), i);
            if (ende < 0)
                ende = n;
            feld = zeile.sliced(i, ende - i).toString();
            i = ende;
        }
        felder << feld.trimmed();
        // A line ending in ";" gives an empty last field: after that ";" i equals n, the loop runs
        // once more and adds "". So "a;b;" yields three fields.
        if (i >= n)
            return felder;
        ++i;
    }
}

bool nurZiffern(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar zeichen) { return zeichen >= QLatin1Char('0') && zeichen <= QLatin1Char('9'); });
}

Ortszeile ortszeile(const QStringList& felder, qsizetype nummer)
{
    if (felder.size() != kSpalten.size())
        throw DatenFehler(Fehlernummer::UnbekanntesFormat,
                          QStringLiteral("Zeile %1: %2 Spalten statt 3 (PLZ;Ort;Vorwahl).").arg(nummer).arg(felder.size()));
    const Ortszeile zeile{felder.at(0), felder.at(1), felder.at(2)};
    // The postcode is kept as text, so leading zeros survive.
    if (zeile.plz.size() != 5 || !nurZiffern(zeile.plz))
        spaltenfehler(nummer, 1, QStringLiteral("\"%1\" ist keine fünfstellige Postleitzahl.").arg(zeile.plz));
    if (zeile.ort.isEmpty())
        spaltenfehler(nummer, 2, QStringLiteral("Der Ort fehlt."));
    // An empty dialling code passes: nurZiffern is true for empty text, and a size of 0 is within
    // 6.
    if (zeile.vorwahl.size() > 6 || !nurZiffern(zeile.vorwahl))
        spaltenfehler(nummer, 3, QStringLiteral("\"%1\" ist keine Vorwahl (bis zu 6 Ziffern).").arg(zeile.vorwahl));
    return zeile;
}

// --- Shipped lists ---------------------------------------------------------------

// The rows of a shipped tab-separated list, without its header line.
QList<QStringList> mitgelieferteListe(const QString& name, qsizetype spalten)
{
    const QString pfad = QStringLiteral(":/stammlisten/") + name;
    const QString text = QString::fromUtf8(DateiLesen(pfad));
    QList<QStringList> ergebnis;
    const QList<QStringView> zeilen = QStringView(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        QStringList felder;
        for (const QStringView feld : zeilen.at(i).split(QLatin1Char('\t')))
            felder << feld.toString();
        if (felder.size() != spalten)
            throw DatenFehler(Fehlernummer::UnbekanntesFormat, QStringLiteral("%1: Zeile %2 ist fehlerhaft.").arg(name).arg(i + 1), pfad);
        ergebnis << felder;
    }
    return ergebnis;
}

} // namespace

QByteArray DateiLesen(const QString& pfad)
{
    QFile datei(pfad);
    // Checking existence before opening lets a missing file report DateiNichtGefunden, distinct
    // from a file that exists but cannot be read.
    if (!datei.exists())
        throw DatenFehler(Fehlernummer::DateiNichtGefunden, QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(pfad), pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw DatenFehler(Fehlernummer::KannNichtOeffnen, QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(pfad), pfad);
    return datei.readAll();
}

Bankleitzahlendatei BankleitzahlendateiLesen(const QByteArray& inhalt)
{
    if (istUtf8MitUmlauten(inhalt)) {
        // The error points at the first byte with its high bit set, where the first non-ASCII
        // sequence begins.
        const qsizetype erstes = std::find_if(inhalt.cbegin(), inhalt.cend(), [](char c) { return c & 0x80; }) - inhalt.cbegin();
        const auto [zeile, spalte] = stelle(inhalt, erstes);
        formatfehler(zeile, spalte, QStringLiteral("Die Datei ist in UTF-8 kodiert; die Bankleitzahlendatei ist in Windows-1252 kodiert."));
    }
    // Once UTF-8 is ruled out, this refuses any byte that Windows-1252 leaves undefined.
    nur1252(inhalt);
    const QList<QByteArrayView> alle = zeilen(inhalt);
    if (alle.isEmpty())
        throw DatenFehler(Fehlernummer::UnbekanntesFormat, QStringLiteral("Die Datei enthält keine Zeilen."));
    // The first line decides the format for the whole file: if it has 168 characters, no line is
    // checked for the IBAN-rule field.
    const qsizetype laenge = alle.first().size();
    if (laenge != kZeilenlaenge && laenge != kAlteZeilenlaenge)
        formatfehler(1, std::min(laenge, kZeilenlaenge) + 1,
                     QStringLiteral("Die Zeile hat %1 Zeichen; eine Zeile der Bankleitzahlendatei hat %2 (%3 in älteren Dateien).")
                         .arg(laenge).arg(kZeilenlaenge).arg(kAlteZeilenlaenge));

    Bankleitzahlendatei datei;
    for (const QByteArrayView zeile : alle) {
        ++datei.zeilen;
        zeilePruefen(zeile, datei.zeilen, laenge);
        if (zeile[kMerkmal.spalte - 1] == '1')
            datei.hauptstellen.append({feldtext(zeile, kBLZ).toLongLong(), feldtext(zeile, kBezeichnung),
                                       feldtext(zeile, kKurzbezeichnung), feldtext(zeile, kBIC)});
    }
    // A file whose lines are all valid but contain no main office is refused as well.
    if (datei.hauptstellen.isEmpty())
        throw DatenFehler(Fehlernummer::UnbekanntesFormat, QStringLiteral("Die Datei enthält keine Hauptstelle (Merkmal 1)."));
    return datei;
}

QList<Ortszeile> OrtslisteLesen(const QByteArray& inhalt)
{
    const QString text = csvText(inhalt);
    QList<Ortszeile> ergebnis;
    bool ersteZeile = true;
    qsizetype nummer = 0;
    // The split keeps blank lines, so nummer counts them too and matches the file's own line
    // numbers.
    for (const QStringView zeile : QStringView(text).split(QLatin1Char('\n'))) {
        ++nummer;
        const QStringView inhaltDerZeile = zeile.endsWith(QLatin1Char('\r')) ? zeile.chopped(1) : zeile;
        if (inhaltDerZeile.trimmed().isEmpty())
            continue;
        const QStringList felder = csvFelder(inhaltDerZeile, nummer);
        // Only the first non-blank line may be a header; it is recognised by a first field of
        // "PLZ" in any letter case. A file without a header is read from its first line on.
        const bool kopfzeile = ersteZeile && felder.first().compare(kSpalten.first(), Qt::CaseInsensitive) == 0;
        ersteZeile = false;
        if (!kopfzeile)
            ergebnis << ortszeile(felder, nummer);
    }
    if (ergebnis.isEmpty())
        throw DatenFehler(Fehlernummer::UnbekanntesFormat, QStringLiteral("Die Datei enthält keine Postleitzahlen."));
    return ergebnis;
}

QList<Bank> MitgelieferteBanken()
{
    QList<Bank> banken;
    for (const QStringList& felder : mitgelieferteListe(QStringLiteral("blz.tsv"), 3))
        banken.append({felder.at(0).toLongLong(), felder.at(1), QString(), felder.at(2)});
    return banken;
}

QList<Ortszeile> MitgelieferteOrte()
{
    QList<Ortszeile> orte;
    for (const QStringList& felder : mitgelieferteListe(QStringLiteral("plz.tsv"), 3))
        orte.append({felder.at(0), felder.at(1), felder.at(2)});
    return orte;
}
