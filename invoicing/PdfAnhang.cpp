/*
 * Pulls the embedded invoice XML out of a PDF with its own minimal parser. Dokument scans the raw
 * file for object headers, maps each object number to where its value starts, and adds the objects
 * packed in compressed object streams. Leser parses single values from any of these buffers.
 * RechnungsXml then finds the catalogue, collects attachments from /AF and from the /EmbeddedFiles
 * name tree, picks one by file name and returns its inflated data. Every parse failure is a
 * std::runtime_error from beschaedigt, and `grenze` caps the size of each inflated stream.
 */
#include "PdfAnhang.h"

#include <QHash>
#include <QList>

#include <stdexcept>
#include <utility>
#include <vector>

#include <zlib.h>

namespace PdfAnhang {

namespace {

// Single exit for malformed input. Callers that only probe, such as katalog, stromUeberspringen
// and objektstroemeLesen, catch std::runtime_error and carry on.
[[noreturn]] void beschaedigt(const char* grund)
{
    throw std::runtime_error(grund);
}

// One PDF value; dictionaries keep their keys in order.
struct Wert {
    // Kinds of value. Keywords other than null, such as true, false or stream, become Anderes with
    // the word kept in text.
    enum class Art { Null, Zahl, Name, Text, Feld, Woerterbuch, Verweis, Anderes };
    Art art = Art::Null;
    QByteArray text;  // number, name (without '/'), string (decoded)
    int nummer = 0;   // reference
    std::vector<Wert> feld;
    std::vector<std::pair<QByteArray, Wert>> woerterbuch;

    // Searches the keys in order, so with duplicate keys the first one wins. Returns null when the
    // key is missing, and also for a value that is not a dictionary, because its woerterbuch is
    // empty.
    const Wert* schluessel(const QByteArray& name) const
    {
        for (const auto& [k, w] : woerterbuch)
            if (k == name)
                return &w;
        return nullptr;
    }
};

bool istLeer(char z)
{
    return z == ' ' || z == '\n' || z == '\r' || z == '\t' || z == '\f' || z == '\0';
}

// PDF delimiters: whitespace plus the characters that end a name, number or keyword.
bool istTrenner(char z)
{
    return istLeer(z) || z == '(' || z == ')' || z == '<' || z == '>' || z == '[' || z == ']' || z == '{' || z == '}'
           || z == '/' || z == '%';
}

bool istZiffer(char z)
{
    return z >= '0' && z <= '9';
}

// Parses values from a buffer; nesting is bounded against hostile files.
class Leser
{
public:
    // Keeps a reference to the buffer, which must outlive the reader and must not move while it is
    // in use. In Dokument the buffers live in m_puffer, which grows only in objektstroemeLesen.
    Leser(const QByteArray& daten, qsizetype stelle) : m_d(daten), m_p(stelle) {}

    qsizetype stelle() const { return m_p; }

    // Skips whitespace and % comments up to the end of their line.
    void leerUeberspringen()
    {
        while (m_p < m_d.size()) {
            if (istLeer(m_d[m_p])) {
                ++m_p;
            } else if (m_d[m_p] == '%') {
                while (m_p < m_d.size() && m_d[m_p] != '\n' && m_d[m_p] != '\r')
                    ++m_p;
            } else {
                break;
            }
        }
    }

    // True when the next non-blank bytes spell `wort`. The position is left just after the blanks,
    // which stromAb relies on when it adds the length of "stream".
    bool folgt(const char* wort)
    {
        leerUeberspringen();
        const QByteArray w(wort);
        return m_d.mid(m_p, w.size()) == w;
    }

    // Reads one value at the current position and leaves the position just behind it. Containers
    // recurse with depth + 1, and more than 64 levels throw, so deeply nested input cannot exhaust
    // the stack. Running out of bytes inside a dictionary or array throws instead of returning a
    // partial value.
    Wert wert(int tiefe = 0)
    {
        if (tiefe > 64)
            beschaedigt("zu tief verschachtelt");
        leerUeberspringen();
        if (m_p >= m_d.size())
            beschaedigt("unerwartetes Ende");
        const char z = m_d[m_p];
        Wert w;
        if (z == '<' && m_p + 1 < m_d.size() && m_d[m_p + 1] == '<') {
            m_p += 2;
            w.art = Wert::Art::Woerterbuch;
            for (;;) {
                leerUeberspringen();
                if (m_p + 1 < m_d.size() && m_d[m_p] == '>' && m_d[m_p + 1] == '>') {
                    m_p += 2;
                    return w;
                }
                const Wert name = wert(tiefe + 1);
                if (name.art != Wert::Art::Name)
                    beschaedigt("Schlüssel ohne Namen");
                w.woerterbuch.emplace_back(name.text, wert(tiefe + 1));
            }
        }
        if (z == '[') {
            ++m_p;
            w.art = Wert::Art::Feld;
            for (;;) {
                leerUeberspringen();
                if (m_p >= m_d.size())
                    beschaedigt("offenes Feld");
                if (m_d[m_p] == ']') {
                    ++m_p;
                    return w;
                }
                w.feld.push_back(wert(tiefe + 1));
            }
        }
        if (z == '/') {
            ++m_p;
            w.art = Wert::Art::Name;
            while (m_p < m_d.size() && !istTrenner(m_d[m_p])) {
                // A #xx escape becomes one byte. A # within the last two bytes of the buffer is
                // kept as it is; one whose digits decode to nothing is kept as '#', and the two
                // bytes after it are skipped.
                if (m_d[m_p] == '#' && m_p + 2 < m_d.size()) {
                    const QByteArray zeichen = QByteArray::fromHex(m_d.mid(m_p + 1, 2));
                    w.text.append(zeichen.isEmpty() ? '#' : zeichen.at(0));
                    m_p += 3;
                } else {
                    w.text.append(m_d[m_p++]);
                }
            }
            return w;
        }
        if (z == '(') {
            w.art = Wert::Art::Text;
            w.text = klammertext();
            return w;
        }
        // Hex string: everything up to the next '>' is decoded by QByteArray::fromHex.
        if (z == '<') {
            const qsizetype ende = m_d.indexOf('>', m_p);
            if (ende < 0)
                beschaedigt("offener Hex-Text");
            w.art = Wert::Art::Text;
            w.text = QByteArray::fromHex(m_d.mid(m_p + 1, ende - m_p - 1));
            m_p = ende + 1;
            return w;
        }
        if (istZiffer(z) || z == '-' || z == '+' || z == '.') {
            w.art = Wert::Art::Zahl;
            w.text = wort();
            // "12 0 R" is a reference.
            const qsizetype merken = m_p;
            leerUeberspringen();
            if (m_p < m_d.size() && istZiffer(m_d[m_p])) {
                const QByteArray generation = wort();
                leerUeberspringen();
                if (m_p < m_d.size() && m_d[m_p] == 'R' && (m_p + 1 >= m_d.size() || istTrenner(m_d[m_p + 1]))) {
                    ++m_p;
                    w.art = Wert::Art::Verweis;
                    w.nummer = w.text.toInt();
                    Q_UNUSED(generation);
                    return w;
                }
            }
            m_p = merken;
            return w;
        }
        // Anything else must be a keyword. A byte that is itself a delimiter at this point, such
        // as a lone ')', yields an empty word and throws.
        const QByteArray schluesselwort = wort();
        if (schluesselwort.isEmpty())
            beschaedigt("unbekanntes Zeichen");
        w.art = schluesselwort == "null" ? Wert::Art::Null : Wert::Art::Anderes;
        w.text = schluesselwort;
        return w;
    }

private:
    QByteArray wort()
    {
        const qsizetype anfang = m_p;
        while (m_p < m_d.size() && !istTrenner(m_d[m_p]))
            ++m_p;
        return m_d.mid(anfang, m_p - anfang);
    }

    // Literal string. Nested parentheses are counted and kept, so "(a(b)c)" gives a(b)c. The
    // standard escapes are decoded, up to three octal digits form one byte ("\101" gives A), other
    // escaped characters stand for themselves, and a string that never closes throws.
    QByteArray klammertext()
    {
        QByteArray text;
        int offen = 0;
        ++m_p;
        while (m_p < m_d.size()) {
            const char z = m_d[m_p++];
            if (z == '\\' && m_p < m_d.size()) {
                const char e = m_d[m_p++];
                switch (e) {
                case 'n': text.append('\n'); break;
                case 'r': text.append('\r'); break;
                case 't': text.append('\t'); break;
                case 'b': text.append('\b'); break;
                case 'f': text.append('\f'); break;
                case '\r':
                case '\n': break;
                default:
                    if (e >= '0' && e <= '7') {
                        int zahl = e - '0';
                        for (int i = 0; i < 2 && m_p < m_d.size() && m_d[m_p] >= '0' && m_d[m_p] <= '7'; ++i)
                            zahl = zahl * 8 + (m_d[m_p++] - '0');
                        text.append(static_cast<char>(zahl));
                    } else {
                        text.append(e);
                    }
                }
            } else if (z == '(') {
                ++offen;
                text.append(z);
            } else if (z == ')') {
                if (offen-- == 0)
                    return text;
                text.append(z);
            } else {
                text.append(z);
            }
        }
        beschaedigt("offener Text");
    }

    const QByteArray& m_d;
    qsizetype m_p;
};

// Where an object's value begins: in the file or in an inflated object stream.
struct Fundort {
    // Index into m_puffer: 0 for the file itself, n for the n-th inflated object stream.
    int puffer = 0;  // 0: the file, n: the object stream m_puffer[n]
    qsizetype stelle = 0;
};

class Dokument
{
public:
    // The order matters: objekteSuchen fills m_orte from the file first, and objektstroemeLesen
    // needs those places to find the object streams.
    Dokument(const QByteArray& pdf, qsizetype grenze) : m_grenze(grenze)
    {
        m_puffer.push_back(pdf);
        objekteSuchen();
        objektstroemeLesen();
    }

    // The value of object `nummer`; a missing object is null.
    Wert objekt(int nummer)
    {
        const auto it = m_orte.constFind(nummer);
        if (it == m_orte.constEnd())
            return {};
        Leser leser(m_puffer[it->puffer], it->stelle);
        return leser.wert();
    }

    // Follows a chain of references to the first value that is not a reference. It allows 32 hops
    // before throwing, so a reference loop cannot recurse forever.
    Wert aufgeloest(const Wert& w, int tiefe = 0)
    {
        if (w.art != Wert::Art::Verweis)
            return w;
        if (tiefe > 32)
            beschaedigt("Verweiskette");
        return aufgeloest(objekt(w.nummer), tiefe + 1);
    }

    // The decoded data of a stream object.
    QByteArray strom(int nummer)
    {
        // Only objects defined in the file itself can carry a stream here; an object found inside
        // an object stream is refused.
        const auto it = m_orte.constFind(nummer);
        if (it == m_orte.constEnd() || it->puffer != 0)
            beschaedigt("Datenstrom fehlt");
        return stromAb(it->stelle);
    }

    Wert katalog()
    {
        // The last /Root names the catalogue: of the last trailer or of a
        // cross-reference stream, both plain text.
        const QByteArray& pdf = m_puffer[0];
        // Walks the "/Root" occurrences from last to first. The p > 0 guard is needed because
        // lastIndexOf with from = -1 searches again from the end, so the loop would never stop
        // once p reached 0.
        for (qsizetype p = pdf.lastIndexOf("/Root"); p >= 0; p = p > 0 ? pdf.lastIndexOf("/Root", p - 1) : -1) {
            Leser leser(pdf, p + 5);
            try {
                const Wert verweis = leser.wert();
                const Wert k = aufgeloest(verweis);
                if (k.art == Wert::Art::Woerterbuch)
                    return k;
            } catch (const std::runtime_error&) {
                // A "/Root" inside some stream's bytes; look further back.
            }
        }
        // Fallback: the first object met that has /Type /Catalog, in QHash order, which is not the
        // order of the file.
        for (auto it = m_orte.constBegin(); it != m_orte.constEnd(); ++it) {
            const Wert w = objekt(it.key());
            const Wert* typ = w.schluessel("Type");
            if (typ && typ->text == "Catalog")
                return w;
        }
        beschaedigt("kein Katalog");
    }

    bool verschluesselt() const
    {
        const QByteArray& pdf = m_puffer[0];
        // Looks for /Encrypt after the last "trailer" keyword, or anywhere in the file when there
        // is no such keyword, as with a cross-reference stream.
        const qsizetype trailer = pdf.lastIndexOf("trailer");
        return pdf.indexOf("/Encrypt", trailer < 0 ? 0 : trailer) >= 0;
    }

private:
    // Every "n g obj" outside a stream; a later definition replaces an
    // earlier one, as an incremental update does.
    void objekteSuchen()
    {
        const QByteArray& pdf = m_puffer[0];
        qsizetype p = 0;
        // An "obj" followed by a delimiter counts only when, reading backwards, it is preceded by
        // blanks, digits, blanks and digits, with a delimiter or the file start before those. So
        // "7 0 obj" registers object 7, while "endobj" fails because no blank precedes its "obj".
        while ((p = pdf.indexOf("obj", p)) >= 0) {
            const qsizetype nach = p + 3;
            if (nach < pdf.size() && !istTrenner(pdf[nach])) {
                p = nach;
                continue;
            }
            qsizetype q = p - 1;
            auto leer = [&] {
                const qsizetype vorher = q;
                while (q >= 0 && istLeer(pdf[q]))
                    --q;
                return q < vorher;
            };
            auto zahl = [&] {
                const qsizetype vorher = q;
                while (q >= 0 && istZiffer(pdf[q]))
                    --q;
                return q < vorher;
            };
            const bool kopf = leer() && zahl() && leer() && zahl() && (q < 0 || istTrenner(pdf[q]));
            if (!kopf) {
                p = nach;
                continue;
            }
            Leser nr(pdf, q + 1);
            const int nummer = nr.wert().text.toInt();
            m_orte.insert(nummer, {0, nach});
            // Jumps past any stream data, so bytes inside a stream cannot be taken for an object
            // header.
            p = stromUeberspringen(nach);
        }
    }

    // After a value that has a stream, the position behind "endstream".
    qsizetype stromUeberspringen(qsizetype stelle)
    {
        // A value that cannot be parsed leaves the position unchanged, so the search resumes just
        // behind "obj".
        const QByteArray& pdf = m_puffer[0];
        try {
            Leser leser(pdf, stelle);
            const Wert w = leser.wert();
            if (w.art == Wert::Art::Woerterbuch && leser.folgt("stream")) {
                const qsizetype ende = pdf.indexOf("endstream", leser.stelle());
                if (ende >= 0)
                    return ende + 9;
            }
            return leser.stelle();
        } catch (const std::runtime_error&) {
            return stelle;
        }
    }

    QByteArray stromAb(qsizetype stelle)
    {
        const QByteArray& pdf = m_puffer[0];
        Leser leser(pdf, stelle);
        const Wert kopf = leser.wert();
        if (kopf.art != Wert::Art::Woerterbuch || !leser.folgt("stream"))
            beschaedigt("kein Datenstrom");
        // The data begins after "stream" and one CR, LF or CRLF.
        qsizetype anfang = leser.stelle() + 6;
        if (anfang < pdf.size() && pdf[anfang] == '\r')
            ++anfang;
        if (anfang < pdf.size() && pdf[anfang] == '\n')
            ++anfang;
        qsizetype laenge = -1;
        // /Length, resolved if indirect, is trusted only when the data fits in the buffer and
        // "endstream" begins within four bytes after its end. Otherwise the data runs to the next
        // "endstream", minus trailing CR and LF bytes. Example: a Length of 100 with "\nendstream"
        // right after the data is accepted.
        if (const Wert* l = kopf.schluessel("Length")) {
            const Wert lw = aufgeloest(*l);
            bool ok = false;
            laenge = lw.text.toLongLong(&ok);
            if (!ok || laenge < 0 || anfang + laenge > pdf.size() || pdf.indexOf("endstream", anfang + laenge) < 0
                || pdf.indexOf("endstream", anfang + laenge) > anfang + laenge + 4)
                laenge = -1;
        }
        if (laenge < 0) {
            const qsizetype ende = pdf.indexOf("endstream", anfang);
            if (ende < 0)
                beschaedigt("offener Datenstrom");
            laenge = ende - anfang;
            while (laenge > 0 && (pdf[anfang + laenge - 1] == '\n' || pdf[anfang + laenge - 1] == '\r'))
                --laenge;
        }
        return dekodieren(kopf, pdf.mid(anfang, laenge));
    }

    // Applies the filters of /Filter in order, accepting only FlateDecode or its short name Fl,
    // and each pass inflates under the size cap. A /DecodeParms dictionary with a predictor above
    // 1 is refused rather than returned undecoded.
    QByteArray dekodieren(const Wert& kopf, QByteArray daten)
    {
        const Wert* filter = kopf.schluessel("Filter");
        if (!filter)
            return daten;
        const Wert f = aufgeloest(*filter);
        std::vector<Wert> filterliste = f.art == Wert::Art::Feld ? f.feld : std::vector<Wert>{f};
        for (const Wert& einer : filterliste) {
            if (einer.text != "FlateDecode" && einer.text != "Fl")
                beschaedigt("nicht unterstützter Filter");
            daten = Entpacken(daten, m_grenze);
        }
        if (const Wert* parameter = kopf.schluessel("DecodeParms")) {
            const Wert p = aufgeloest(*parameter);
            const Wert* praediktor = p.art == Wert::Art::Woerterbuch ? p.schluessel("Predictor") : nullptr;
            if (praediktor && praediktor->text.toInt() > 1)
                beschaedigt("nicht unterstützter Prädiktor");
        }
        return daten;
    }

    // Objects packed into /Type /ObjStm streams (PDF 1.5 and later).
    void objektstroemeLesen()
    {
        // The keys are copied first because the loop inserts into m_orte while it runs.
        const QList<int> nummern = m_orte.keys();
        for (const int nummer : nummern) {
            const Fundort ort = m_orte.value(nummer);
            if (ort.puffer != 0)
                continue;
            Wert kopf;
            try {
                Leser leser(m_puffer[0], ort.stelle);
                // An object whose value cannot be parsed is skipped instead of failing the whole
                // document.
                kopf = leser.wert();
            } catch (const std::runtime_error&) {
                continue;
            }
            const Wert* typ = kopf.schluessel("Type");
            if (!typ || typ->text != "ObjStm")
                continue;
            const int anzahl = kopf.schluessel("N") ? kopf.schluessel("N")->text.toInt() : 0;
            const qsizetype erster = kopf.schluessel("First") ? kopf.schluessel("First")->text.toLongLong() : 0;
            const QByteArray inhalt = stromAb(ort.stelle);
            m_puffer.push_back(inhalt);
            const int puffer = static_cast<int>(m_puffer.size() - 1);
            // The inflated stream starts with N pairs of object number and offset, and the offsets
            // count from /First. A missing N or First is read as 0.
            Leser index(m_puffer[puffer], 0);
            for (int i = 0; i < anzahl; ++i) {
                const Wert n = index.wert();
                const Wert versatz = index.wert();
                // An object defined plainly in the file stays as it is.
                if (!m_orte.contains(n.text.toInt()))
                    m_orte.insert(n.text.toInt(), {puffer, erster + versatz.text.toLongLong()});
            }
        }
    }

    qsizetype m_grenze;
    std::vector<QByteArray> m_puffer;
    QHash<int, Fundort> m_orte;
};

// An attachment found in the catalogue: its name-tree key (empty for /AF entries) and its resolved
// file specification dictionary.
struct Anhang {
    QString name;
    Wert dateiangabe;
};

// Collects the key/value pairs of a /Names array and descends into /Kids. It returns without error
// below depth 16 or at anything that is not a dictionary, and a trailing key without a value is
// ignored.
void namensbaumLesen(Dokument& pdf, const Wert& knoten, QList<Anhang>& anhaenge, int tiefe)
{
    if (tiefe > 16 || knoten.art != Wert::Art::Woerterbuch)
        return;
    if (const Wert* namen = knoten.schluessel("Names")) {
        const Wert liste = pdf.aufgeloest(*namen);
        for (size_t i = 0; i + 1 < liste.feld.size(); i += 2)
            anhaenge.append({QString::fromLatin1(pdf.aufgeloest(liste.feld[i]).text), pdf.aufgeloest(liste.feld[i + 1])});
    }
    if (const Wert* kinder = knoten.schluessel("Kids"))
        for (const Wert& kind : pdf.aufgeloest(*kinder).feld)
            namensbaumLesen(pdf, pdf.aufgeloest(kind), anhaenge, tiefe + 1);
}

// Prefers /UF over /F. Text starting with the bytes FE FF is read as UTF-16 code units after those
// two bytes, and other non-empty text as Latin-1. With neither key the name-tree key is used,
// which is empty for /AF entries.
QString dateiname(Dokument& pdf, const Anhang& anhang)
{
    for (const char* schluessel : {"UF", "F"})
        if (const Wert* n = anhang.dateiangabe.schluessel(schluessel)) {
            const QByteArray text = pdf.aufgeloest(*n).text;
            if (text.startsWith("\xFE\xFF"))
                return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.mid(2).constData()), (text.size() - 2) / 2);
            if (!text.isEmpty())
                return QString::fromLatin1(text);
        }
    return anhang.name;
}

} // namespace

// Inflates zlib data (inflateInit, so the zlib header is expected) in 64 KiB blocks. Output larger
// than `grenze` throws; the check runs after each block, so up to one block beyond the cap is held
// briefly. A stream that ends early keeps what came out, and a data error after some output also
// returns that output; only an error with no output throws.
QByteArray Entpacken(const QByteArray& daten, qsizetype grenze)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        beschaedigt("zlib");
    QByteArray ausgabe;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(daten.constData()));
    z.avail_in = static_cast<uInt>(daten.size());
    char block[65536];
    int ergebnis = Z_OK;
    while (ergebnis == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(block);
        z.avail_out = sizeof block;
        ergebnis = inflate(&z, Z_NO_FLUSH);
        if (ergebnis != Z_OK && ergebnis != Z_STREAM_END)
            break;
        ausgabe.append(block, static_cast<qsizetype>(sizeof block - z.avail_out));
        if (ausgabe.size() > grenze) {
            inflateEnd(&z);
            beschaedigt("zu groß");
        }
        if (ergebnis == Z_OK && z.avail_in == 0 && z.avail_out != 0)
            break;  // truncated stream: keep what came out, as readers do
    }
    inflateEnd(&z);
    if (ergebnis != Z_OK && ergebnis != Z_STREAM_END && ausgabe.isEmpty())
        beschaedigt("Datenstrom nicht entpackbar");
    return ausgabe;
}

// Refuses encrypted files before anything else is read. Candidates come from /AF first, then from
// the /EmbeddedFiles name tree, so the same file may appear twice.
std::optional<QByteArray> RechnungsXml(const QByteArray& daten, qsizetype grenze)
{
    Dokument pdf(daten, grenze);
    if (pdf.verschluesselt())
        beschaedigt("verschlüsselt");
    const Wert katalog = pdf.katalog();
    QList<Anhang> anhaenge;
    if (const Wert* af = katalog.schluessel("AF"))
        for (const Wert& eintrag : pdf.aufgeloest(*af).feld)
            anhaenge.append({QString(), pdf.aufgeloest(eintrag)});
    if (const Wert* namen = katalog.schluessel("Names")) {
        const Wert n = pdf.aufgeloest(*namen);
        if (const Wert* dateien = n.schluessel("EmbeddedFiles"))
            namensbaumLesen(pdf, pdf.aufgeloest(*dateien), anhaenge, 0);
    }
    const Anhang* gewaehlt = nullptr;
    // Choice order: the first attachment named factur-x.xml, then xrechnung.xml, then
    // zugferd-invoice.xml, compared without case. Failing those, the first whose name ends in .xml
    // is taken; with none, the result is nullopt.
    for (const char* bevorzugt : {"factur-x.xml", "xrechnung.xml", "zugferd-invoice.xml"})
        for (const Anhang& a : std::as_const(anhaenge))
            if (!gewaehlt && dateiname(pdf, a).compare(QLatin1String(bevorzugt), Qt::CaseInsensitive) == 0)
                gewaehlt = &a;
    for (const Anhang& a : std::as_const(anhaenge))
        if (!gewaehlt && dateiname(pdf, a).endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            gewaehlt = &a;
    if (!gewaehlt)
        return std::nullopt;
    const Wert* ef = gewaehlt->dateiangabe.schluessel("EF");
    if (!ef)
        beschaedigt("Dateiangabe ohne /EF");
    const Wert eingebettet = pdf.aufgeloest(*ef);
    // In /EF the /F stream is taken before /UF. It must be an indirect reference, because strom
    // looks streams up by object number.
    const Wert* strom = eingebettet.schluessel("F") ? eingebettet.schluessel("F") : eingebettet.schluessel("UF");
    if (!strom || strom->art != Wert::Art::Verweis)
        beschaedigt("eingebettete Datei ohne Datenstrom");
    return pdf.strom(strom->nummer);
}

} // namespace PdfAnhang
