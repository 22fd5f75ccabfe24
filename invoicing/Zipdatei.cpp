/*
 * Reads a ZIP archive held wholly in memory by walking its central directory from the end record
 * and fetching each member through its local header. Every offset taken from the file passes
 * pruefen before it is used, and any mismatch throws Fehler through beschaedigt, so the caller
 * gets either the full member list or an exception. Deflated members are inflated by zlib into a
 * buffer of their declared size, and every member's CRC is compared.
 */
#include "Zipdatei.h"

#include <zlib.h>

namespace Zipdatei {

namespace {

// An archive member larger than this is not a bank statement.
constexpr quint32 kGroesstesMitglied = 256u * 1024u * 1024u;

// Little-endian reads: bytes 0x34 then 0x12 give 0x1234. The caller must first make sure those
// bytes exist.
quint32 u16(const QByteArray& d, qsizetype pos)
{
    return static_cast<quint8>(d.at(pos)) | (static_cast<quint32>(static_cast<quint8>(d.at(pos + 1))) << 8);
}

quint32 u32(const QByteArray& d, qsizetype pos)
{
    return u16(d, pos) | (u16(d, pos + 2) << 16);
}

[[noreturn]] void beschaedigt()
{
    throw Fehler(QStringLiteral("Das ZIP-Archiv ist beschädigt oder unvollständig."));
}

// Written as pos > size - laenge rather than pos + laenge > size, so a huge length cannot
// overflow. Example: size 100, pos 80, laenge 30 fails because 80 > 70.
void pruefen(const QByteArray& d, qsizetype pos, qsizetype laenge)
{
    if (pos < 0 || laenge < 0 || pos > d.size() - laenge)
        beschaedigt();
}

QByteArray entpacken(const QByteArray& gepackt, quint32 groesse)
{
    QByteArray ergebnis(static_cast<qsizetype>(groesse), Qt::Uninitialized);
    z_stream strom{};
    // Negative window bits make zlib expect raw deflate data with no zlib header, which is the
    // form ZIP stores.
    if (inflateInit2(&strom, -MAX_WBITS) != Z_OK)
        beschaedigt();
    strom.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gepackt.constData()));
    strom.avail_in = static_cast<uInt>(gepackt.size());
    strom.next_out = reinterpret_cast<Bytef*>(ergebnis.data());
    strom.avail_out = static_cast<uInt>(ergebnis.size());
    // One Z_FINISH call into a buffer of exactly the declared size: data that inflates to more
    // runs out of output and fails the status test, and data that inflates to less fails the
    // length test.
    const int status = inflate(&strom, Z_FINISH);
    const uLong geschrieben = strom.total_out;
    inflateEnd(&strom);
    if (status != Z_STREAM_END || geschrieben != groesse)
        beschaedigt();
    return ergebnis;
}

} // namespace

bool istZip(const QByteArray& daten)
{
    // The two prefixes are the local header signature tested in Lesen and the end record
    // signature, which is how an archive with no files begins.
    return daten.startsWith("PK\x03\x04") || daten.startsWith("PK\x05\x06");
}

QList<Datei> Lesen(const QByteArray& d)
{
    // The end record lies within the last 64 KiB + 22 bytes (its comment).
    qsizetype ende = -1;
    // Scans backwards, so the signature nearest the end wins; with fewer than 22 bytes the loop
    // never runs and the archive counts as damaged.
    for (qsizetype pos = d.size() - 22; pos >= 0 && pos >= d.size() - 22 - 0xFFFF; --pos)
        if (u32(d, pos) == 0x06054b50u) {
            ende = pos;
            break;
        }
    if (ende < 0)
        beschaedigt();
    const quint32 anzahl = u16(d, ende + 10);
    const quint32 verzeichnisGroesse = u32(d, ende + 12);
    const quint32 verzeichnisAnfang = u32(d, ende + 16);
    if (u16(d, ende + 4) != 0 || u16(d, ende + 6) != 0)
        throw Fehler(QStringLiteral("Ein auf mehrere Dateien verteiltes ZIP-Archiv wird nicht gelesen."));
    if (anzahl == 0xFFFF || verzeichnisAnfang == 0xFFFFFFFFu)
        throw Fehler(QStringLiteral("Ein ZIP64-Archiv wird nicht gelesen."));
    // This only places the directory inside the data; each entry is still bounds-checked because
    // entries advance by their own length fields.
    pruefen(d, verzeichnisAnfang, verzeichnisGroesse);

    QList<Datei> dateien;
    qsizetype pos = verzeichnisAnfang;
    for (quint32 i = 0; i < anzahl; ++i) {
        pruefen(d, pos, 46);
        if (u32(d, pos) != 0x02014b50u)
            beschaedigt();
        const quint32 kennzeichen = u16(d, pos + 8);
        const quint32 methode = u16(d, pos + 10);
        const quint32 crc = u32(d, pos + 16);
        const quint32 gepackt = u32(d, pos + 20);
        const quint32 groesse = u32(d, pos + 24);
        const quint32 namenslaenge = u16(d, pos + 28);
        const quint32 zusatz = u16(d, pos + 30);
        const quint32 kommentar = u16(d, pos + 32);
        const quint32 lokal = u32(d, pos + 42);
        pruefen(d, pos + 46, namenslaenge);
        const QByteArray rohname = d.mid(pos + 46, namenslaenge);
        // Bit 11: the name is UTF-8; else the old DOS code page, whose ASCII part suffices here.
        const QString name = (kennzeichen & 0x800) ? QString::fromUtf8(rohname) : QString::fromLatin1(rohname);
        // Moves past the name, extra field and comment before the folder test, so a skipped folder
        // still lands on the next entry.
        pos += 46 + namenslaenge + zusatz + kommentar;
        if (name.endsWith(QLatin1Char('/')))
            continue;
        if (kennzeichen & 0x1)
            throw Fehler(QStringLiteral("Die Datei %1 im ZIP-Archiv ist verschlüsselt.").arg(name));
        if (methode != 0 && methode != 8)
            throw Fehler(QStringLiteral("Die Datei %1 im ZIP-Archiv ist mit einem nicht unterstützten Verfahren gepackt.").arg(name));
        // The size cap also bounds the buffer that entpacken allocates.
        if (groesse > kGroesstesMitglied || gepackt == 0xFFFFFFFFu)
            throw Fehler(QStringLiteral("Die Datei %1 im ZIP-Archiv ist zu groß.").arg(name));
        pruefen(d, lokal, 30);
        if (u32(d, lokal) != 0x04034b50u)
            beschaedigt();
        // The local header carries its own name and extra lengths, which can differ from the
        // directory's, so the data start is taken from it.
        const qsizetype anfang = lokal + 30 + u16(d, lokal + 26) + u16(d, lokal + 28);
        pruefen(d, anfang, gepackt);
        const QByteArray roh = d.mid(anfang, gepackt);
        QByteArray inhalt;
        if (methode == 0) {
            if (gepackt != groesse)
                beschaedigt();
            inhalt = roh;
        } else {
            inhalt = entpacken(roh, groesse);
        }
        if (crc32(0L, reinterpret_cast<const Bytef*>(inhalt.constData()), static_cast<uInt>(inhalt.size())) != crc)
            beschaedigt();
        dateien.append({name, inhalt});
    }
    return dateien;
}

} // namespace Zipdatei
