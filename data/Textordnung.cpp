/*
 * Defines the text order and folding that an SQLite connection uses through a registered collation
 * and a one-argument function. Each UTF-8 character becomes an Eintrag: case-folded, Latin letters
 * reduced to a base letter or a replacement such as "ss", combining marks merged into the letter
 * before them. Leser walks a text as these folded units; vergleichen compares by folded letters,
 * then by alteration, then by case, then by raw bytes, so only identical texts compare equal.
 * Entries below 0x250 come from a table filled once; others are computed on each lookup.
 */
#include "Textordnung.h"

#include <QChar>
#include <QList>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

// How one character takes part in a comparison: up to two folded characters
// (ß gives "ss"), none for a combining mark, which marks the character before.
struct Eintrag {
    char32_t zeichen[2] = {0, 0};
    // 0 for a combining mark, 2 for a two-letter replacement such as ß, else 1.
    quint8 anzahl = 1;
    // Set when the fold differs from a plain case fold (a dropped diacritic, a replacement, or a
    // combining mark); it breaks ties only after the letters.
    bool abgewandelt = false;
    // Kept apart because folding removes case; it breaks ties after alteration.
    bool gross = false;
};

// Characters below this limit (ASCII up to Latin Extended-B, what German
// names use) are looked up in a table built once; others are computed.
constexpr char32_t kTabellengrenze = 0x250;

bool istKombinierend(char32_t zeichen)
{
    const QChar::Category kategorie = QChar::category(zeichen);
    return kategorie == QChar::Mark_NonSpacing || kategorie == QChar::Mark_SpacingCombining
        || kategorie == QChar::Mark_Enclosing;
}

// Diacritics are dropped in the Latin script only; other scripts keep their
// letters and fold just their case.
bool istLateinisch(char32_t zeichen)
{
    return zeichen < 0x250 || (zeichen >= 0x1E00 && zeichen < 0x1F00);
}

// Latin letters without a canonical decomposition that a German reader still
// reads as a base letter or two.
const char* ersatz(char32_t zeichen)
{
    switch (zeichen) {
    case 0x00DF: case 0x1E9E: return "ss";
    case 0x00C6: case 0x00E6: return "ae";
    case 0x0152: case 0x0153: return "oe";
    case 0x0132: case 0x0133: return "ij";
    case 0x00DE: case 0x00FE: return "th";
    case 0x00D8: case 0x00F8: return "o";
    case 0x00D0: case 0x00F0: case 0x0110: case 0x0111: return "d";
    case 0x0126: case 0x0127: return "h";
    case 0x0131: return "i";
    case 0x013F: case 0x0140: case 0x0141: case 0x0142: return "l";
    case 0x0166: case 0x0167: return "t";
    default: return nullptr;
    }
}

char32_t basisbuchstabe(char32_t zeichen)
{
    // A decomposition can decompose again, so the first code point is taken until none is left: Ǖ
    // gives Ü plus macron, then U plus diaeresis, then U.
    while (QChar::decompositionTag(zeichen) == QChar::Canonical)
        zeichen = QChar::decomposition(zeichen).toUcs4().value(0, zeichen);
    return zeichen;
}

Eintrag eintragBerechnen(char32_t zeichen)
{
    Eintrag eintrag;
    if (istKombinierend(zeichen)) {
        eintrag.anzahl = 0;
        eintrag.abgewandelt = true;
        return eintrag;
    }
    // Case comes from the source character before folding, so ẞ counts as upper although it
    // becomes "ss".
    eintrag.gross = QChar::isUpper(zeichen) || QChar::isTitleCase(zeichen);
    const char32_t gefaltet = QChar::toCaseFolded(zeichen);
    eintrag.zeichen[0] = gefaltet;
    if (!istLateinisch(zeichen))
        return eintrag;
    if (const char* text = ersatz(zeichen)) {
        eintrag.zeichen[0] = static_cast<unsigned char>(text[0]);
        eintrag.zeichen[1] = static_cast<unsigned char>(text[1]);
        // A one-letter replacement like "o" leaves zeichen[1] at 0 and anzahl at 1.
        eintrag.anzahl = text[1] ? 2 : 1;
        eintrag.abgewandelt = true;
        return eintrag;
    }
    eintrag.zeichen[0] = QChar::toCaseFolded(basisbuchstabe(zeichen));
    // Ä folds to ä but its base folds to a, so it counts as altered; a plain a folds to a either
    // way and does not.
    eintrag.abgewandelt = eintrag.zeichen[0] != gefaltet;
    return eintrag;
}

using Tabelle = std::array<Eintrag, kTabellengrenze>;

const Tabelle& tabelle()
{
    // Filled on first use; the static's initialisation runs once even when threads race.
    static const Tabelle eintraege = [] {
        Tabelle t;
        for (char32_t zeichen = 0; zeichen < kTabellengrenze; ++zeichen)
            t[zeichen] = eintragBerechnen(zeichen);
        return t;
    }();
    return eintraege;
}

// One UTF-8 character; a byte that starts no valid sequence stands for itself
// in a private range, so every input has a defined order.
char32_t dekodieren(const unsigned char*& p, const unsigned char* ende)
{
    const unsigned char erstes = *p++;
    if (erstes < 0x80)
        return erstes;
    int folgebytes = 0;
    char32_t zeichen = 0;
    if ((erstes & 0xE0) == 0xC0) {
        folgebytes = 1;
        zeichen = erstes & 0x1F;
    } else if ((erstes & 0xF0) == 0xE0) {
        folgebytes = 2;
        zeichen = erstes & 0x0F;
    } else if ((erstes & 0xF8) == 0xF0) {
        folgebytes = 3;
        zeichen = erstes & 0x07;
    } else {
        // An invalid lead byte, a cut-off sequence or a bad continuation byte consumes only that
        // one byte, so the bytes after it are read anew: a lone 0xE4 before "r" gives 0xF00E4,
        // then "r".
        return 0xF0000 + erstes;
    }
    if (ende - p < folgebytes)
        return 0xF0000 + erstes;
    for (int i = 0; i < folgebytes; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0xF0000 + erstes;
        zeichen = (zeichen << 6) | (p[i] & 0x3F);
    }
    p += folgebytes;
    return zeichen;
}

Eintrag nachschlagen(char32_t zeichen, const Tabelle& tabelle)
{
    return zeichen < kTabellengrenze ? tabelle[zeichen] : eintragBerechnen(zeichen);
}

struct Einheit {
    char32_t zeichen;
    bool abgewandelt;
    bool gross;
};

// Reads a UTF-8 text as the sequence of folded characters it compares by.
class Leser
{
public:
    // The text must outlive the Leser, which keeps only pointers into it.
    Leser(std::string_view text, const Tabelle& tabelle)
        : m_p(reinterpret_cast<const unsigned char*>(text.data()))
        , m_ende(m_p + text.size())
        , m_tabelle(tabelle)
    {
    }

    bool naechste(Einheit& einheit)
    {
        // The second letter of a pair like "ss" comes with the flags of the first.
        if (m_zweite) {
            einheit = {m_zweite, m_abgewandelt, m_gross};
            m_zweite = 0;
            return true;
        }
        // Plain ASCII not followed by a combining mark, the common case.
        if (m_p != m_ende && *m_p < 0x80 && (m_p + 1 == m_ende || m_p[1] < 0x80)) {
            // An ASCII byte followed by ASCII or the end cannot carry a mark, and no ASCII entry
            // is altered, so abgewandelt is false.
            const Eintrag& eintrag = m_tabelle[*m_p++];
            einheit = {eintrag.zeichen[0], false, eintrag.gross};
            return true;
        }
        while (m_p != m_ende) {
            const Eintrag eintrag = nachschlagen(dekodieren(m_p, m_ende), m_tabelle);
            if (eintrag.anzahl == 0)
                continue;  // a mark without a letter before it
            // Marks after the letter make it altered, so "a" plus U+0308 reads as an altered a,
            // just like a precomposed ä; only the final byte comparison tells them apart.
            const bool markiert = markenLesen();
            einheit = {eintrag.zeichen[0], eintrag.abgewandelt || markiert, eintrag.gross};
            if (eintrag.anzahl == 2) {
                m_zweite = eintrag.zeichen[1];
                m_abgewandelt = einheit.abgewandelt;
                m_gross = einheit.gross;
            }
            return true;
        }
        return false;
    }

private:
    // Combining marks after a letter belong to it.
    bool markenLesen()
    {
        bool gelesen = false;
        // Marks are never ASCII, so an ASCII byte ends the run without decoding.
        while (m_p != m_ende && *m_p >= 0x80) {
            const unsigned char* weiter = m_p;
            // Decoding into a copy leaves a following letter unread for the next call.
            if (nachschlagen(dekodieren(weiter, m_ende), m_tabelle).anzahl != 0)
                break;
            m_p = weiter;
            gelesen = true;
        }
        return gelesen;
    }

    const unsigned char* m_p;
    const unsigned char* m_ende;
    const Tabelle& m_tabelle;
    // 0 means no second letter is pending.
    char32_t m_zweite = 0;
    bool m_abgewandelt = false;
    bool m_gross = false;
};

void anhaengen(std::string& ziel, char32_t zeichen)
{
    if (zeichen < 0x80) {
        ziel += static_cast<char>(zeichen);
    } else if (zeichen < 0x800) {
        ziel += static_cast<char>(0xC0 | (zeichen >> 6));
        ziel += static_cast<char>(0x80 | (zeichen & 0x3F));
    } else if (zeichen < 0x10000) {
        ziel += static_cast<char>(0xE0 | (zeichen >> 12));
        ziel += static_cast<char>(0x80 | ((zeichen >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (zeichen & 0x3F));
    } else {
        // The code points for undecodable bytes, 0xF0000 and up, come out as four bytes.
        ziel += static_cast<char>(0xF0 | (zeichen >> 18));
        ziel += static_cast<char>(0x80 | ((zeichen >> 12) & 0x3F));
        ziel += static_cast<char>(0x80 | ((zeichen >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (zeichen & 0x3F));
    }
}

void faltenUtf8(std::string_view text, std::string& ergebnis)
{
    // Cleared first, since the caller's buffer may hold an earlier result.
    ergebnis.clear();
    Leser leser(text, tabelle());
    Einheit einheit{};
    while (leser.naechste(einheit))
        anhaengen(ergebnis, einheit.zeichen);
}

int kollation(void*, int laengeA, const void* a, int laengeB, const void* b)
{
    // SQLite passes byte lengths; the user-data pointer goes unused.
    return Textordnung::vergleichen({static_cast<const char*>(a), static_cast<size_t>(laengeA)},
                                    {static_cast<const char*>(b), static_cast<size_t>(laengeB)});
}

void faltung(sqlite3_context* kontext, int, sqlite3_value** argumente)
{
    const unsigned char* text = sqlite3_value_text(argumente[0]);
    if (!text) {
        sqlite3_result_null(kontext);
        return;
    }
    // One buffer per thread: the engine copies the result.
    thread_local std::string gefaltet;
    faltenUtf8({reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_value_bytes(argumente[0]))}, gefaltet);
    sqlite3_result_text(kontext, gefaltet.data(), static_cast<int>(gefaltet.size()), SQLITE_TRANSIENT);
}

// Equal bytes fold equally, so a comparison starts at the last letter both
// texts share (a combining mark after it may still change it). Returns the
// full length when the texts are equal.
size_t gemeinsamerAnfang(std::string_view a, std::string_view b, const Tabelle& tabelle)
{
    const size_t kuerzer = std::min(a.size(), b.size());
    size_t gleich = 0;
    while (gleich < kuerzer && a[gleich] == b[gleich])
        ++gleich;
    if (gleich == a.size() && gleich == b.size())
        return gleich;
    const auto istFolgebyte = [&](size_t stelle) { return (static_cast<unsigned char>(a[stelle]) & 0xC0) == 0x80; };
    // Steps back at least one character, over continuation bytes and marks, to a letter: "Mu" +
    // U+0308 + "ller" against "Muller" share 2 bytes, the walk stops at u, and reading resumes
    // there so the mark stays with its u. Reaching the start returns 0.
    while (gleich > 0) {
        --gleich;
        while (gleich > 0 && istFolgebyte(gleich))
            --gleich;
        const auto* anfang = reinterpret_cast<const unsigned char*>(a.data());
        const unsigned char* stelle = anfang + gleich;
        if (nachschlagen(dekodieren(stelle, anfang + a.size()), tabelle).anzahl != 0)
            break;
    }
    return gleich;
}

int vorzeichen(bool erstesGroesser)
{
    return erstesGroesser ? 1 : -1;
}

} // namespace

namespace Textordnung {

int vergleichen(std::string_view a, std::string_view b)
{
    const Tabelle& t = tabelle();
    const size_t gemeinsam = gemeinsamerAnfang(a, b, t);
    if (gemeinsam == a.size() && gemeinsam == b.size())
        return 0;
    Leser leserA(a.substr(gemeinsam), t);
    Leser leserB(b.substr(gemeinsam), t);
    Einheit einheitA{};
    Einheit einheitB{};
    // The first difference in alteration and in case is kept but decides only when all folded
    // letters agree; alteration counts before case.
    int abwandlung = 0;
    int schreibung = 0;
    for (;;) {
        const bool hatA = leserA.naechste(einheitA);
        const bool hatB = leserB.naechste(einheitB);
        if (!hatA || !hatB) {
            // The text that runs out first sorts first, whatever was kept: "B" against "bc" gives
            // -1 although B is upper.
            if (hatA != hatB)
                return vorzeichen(hatA);
            break;
        }
        if (einheitA.zeichen != einheitB.zeichen)
            return vorzeichen(einheitA.zeichen > einheitB.zeichen);
        // "Straße" and "Strasse" fold to the same letters, but ß's two are altered, so "Straße"
        // sorts after and the result is 1.
        if (abwandlung == 0 && einheitA.abgewandelt != einheitB.abgewandelt)
            abwandlung = vorzeichen(einheitA.abgewandelt);
        if (schreibung == 0 && einheitA.gross != einheitB.gross)
            schreibung = vorzeichen(einheitA.gross);
    }
    if (abwandlung != 0)
        return abwandlung;
    if (schreibung != 0)
        return schreibung;
    // Units equal but bytes not, as in precomposed ä against a plus U+0308: the bytes decide, then
    // the length.
    const size_t kuerzer = std::min(a.size(), b.size());
    if (const int bytes = kuerzer ? std::memcmp(a.data(), b.data(), kuerzer) : 0; bytes != 0)
        return bytes;
    return a.size() == b.size() ? 0 : vorzeichen(a.size() > b.size());
}

QString falten(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::string gefaltet;
    faltenUtf8({utf8.constData(), static_cast<size_t>(utf8.size())}, gefaltet);
    return QString::fromStdString(gefaltet);
}

void gefaltetUtf8(QStringView text, std::string& gefaltet)
{
    // Plain ASCII folds letter by letter, no conversion needed.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar zeichen) { return zeichen.unicode() < 0x80; })) {
        const Tabelle& t = tabelle();
        // Every ASCII entry has one folded letter, so the output is as long as the input.
        gefaltet.resize(static_cast<size_t>(text.size()));
        for (qsizetype i = 0; i < text.size(); ++i)
            gefaltet[static_cast<size_t>(i)] = static_cast<char>(t[text[i].unicode()].zeichen[0]);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    faltenUtf8({utf8.constData(), static_cast<size_t>(utf8.size())}, gefaltet);
}

bool gleich(const QString& a, const QString& b)
{
    // Texts equal without regard to case fold alike; plain ASCII texts fold to nothing more.
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    const auto ascii = [](const QString& text) {
        return std::all_of(text.cbegin(), text.cend(), [](QChar zeichen) { return zeichen.unicode() < 0x80; });
    };
    // Otherwise the folded texts decide, so "Straße" and "STRASSE" are equal here although
    // vergleichen orders them; accents count as equal too.
    return !(ascii(a) && ascii(b)) && falten(a) == falten(b);
}

bool anmelden(sqlite3* verbindung)
{
    // The function is registered only once the collation has succeeded; true only if both were.
    // SQLITE_DETERMINISTIC lets SQLite use the function in indexes.
    return sqlite3_create_collation_v2(verbindung, kKollation, SQLITE_UTF8, nullptr, kollation, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(verbindung, kFaltung, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, faltung, nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

} // namespace Textordnung
