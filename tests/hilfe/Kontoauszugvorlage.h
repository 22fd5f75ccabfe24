/*
 * Camt053 walks the Testumsatz list and writes one Ntry per transaction into a single statement
 * for a fixed account. It takes each amount from CamtBetrag and chooses the counterparty elements
 * from the direction and the return reason. ZipArchiv builds a ZIP archive by hand: for each file
 * it deflates the content raw through zlib, writes a local header followed by the data, and
 * collects the matching central directory record. Once every file is written, it appends those
 * records and the end record.
 */
#pragma once

// Bank statements written by the tests: a camt.053.001.08 document of the
// transactions given, and a ZIP archive of files (deflated through zlib).

#include "Festkomma.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QXmlStreamWriter>

#include <zlib.h>

// Describes one statement entry. Only the amount, purpose and name must be given; the rest
// defaults to empty, a credit, and EUR.
struct Testumsatz {
    Testumsatz(Betrag betrag_, QString zweck, QString name_, QString iban_ = {}, QString e2e = {}, QString referenz = {},
               bool abbuchung = false, QString grund = {}, QString waehrung_ = QStringLiteral("EUR"))
        : betrag(betrag_), verwendungszweck(std::move(zweck)), name(std::move(name_)), iban(std::move(iban_)),
          endToEndId(std::move(e2e)), bankreferenz(std::move(referenz)), lastschrift(abbuchung),
          rueckgabegrund(std::move(grund)), waehrung(std::move(waehrung_))
    {
    }
    Betrag betrag;
    QString verwendungszweck;
    QString name;
    QString iban;
    QString endToEndId;
    QString bankreferenz;
    bool lastschrift;        // DBIT
    QString rueckgabegrund;  // RtrInf/Rsn/Cd
    QString waehrung;
    // Used as both the booking date and the value date of the entry.
    QDate valuta = QDate(2026, 12, 18);
};

// Prints cent units with a zero-padded two-digit fraction: 4250 gives "42.50", and 105 gives
// "1.05". The direction goes into CdtDbtInd, not into a sign.
inline QString CamtBetrag(Betrag betrag)
{
    const qint64 e = betrag.einheiten();
    return QStringLiteral("%1.%2").arg(e / 100).arg(e % 100, 2, 10, QLatin1Char('0'));
}

// The version changes only the namespace; the elements written are the same for any value.
inline QByteArray Camt053(const QList<Testumsatz>& umsaetze, const QString& auszugId = QStringLiteral("2026-12-18-001"),
                          const QString& version = QStringLiteral("001.08"))
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:camt.053.") + version);
    w.writeStartElement(QStringLiteral("Document"));
    w.writeStartElement(QStringLiteral("BkToCstmrStmt"));
    w.writeStartElement(QStringLiteral("Stmt"));
    w.writeTextElement(QStringLiteral("Id"), auszugId);
    w.writeStartElement(QStringLiteral("Acct"));
    w.writeStartElement(QStringLiteral("Id"));
    w.writeTextElement(QStringLiteral("IBAN"), QStringLiteral("DE61480501610072004518"));
    w.writeEndElement();
    w.writeEndElement();
    // Each transaction becomes one Ntry holding exactly one TxDtls.
    for (const Testumsatz& u : umsaetze) {
        const QString richtung = u.lastschrift ? QStringLiteral("DBIT") : QStringLiteral("CRDT");
        w.writeStartElement(QStringLiteral("Ntry"));
        w.writeStartElement(QStringLiteral("Amt"));
        w.writeAttribute(QStringLiteral("Ccy"), u.waehrung);
        w.writeCharacters(CamtBetrag(u.betrag));
        w.writeEndElement();
        w.writeTextElement(QStringLiteral("CdtDbtInd"), richtung);
        for (const char* datum : {"BookgDt", "ValDt"}) {
            w.writeStartElement(QLatin1String(datum));
            w.writeTextElement(QStringLiteral("Dt"), u.valuta.toString(Qt::ISODate));
            w.writeEndElement();
        }
        if (!u.bankreferenz.isEmpty())
            w.writeTextElement(QStringLiteral("AcctSvcrRef"), u.bankreferenz);
        w.writeStartElement(QStringLiteral("NtryDtls"));
        w.writeStartElement(QStringLiteral("TxDtls"));
        w.writeStartElement(QStringLiteral("Refs"));
        // An empty end-to-end ID is written as NOTPROVIDED rather than left out, so every entry
        // has the element.
        w.writeTextElement(QStringLiteral("EndToEndId"), u.endToEndId.isEmpty() ? QStringLiteral("NOTPROVIDED") : u.endToEndId);
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("RltdPties"));
        // The counterparty is written as debtor for a credit and for a debit with a return reason.
        // It is written as creditor only for a plain debit.
        const bool schuldner = !u.lastschrift || !u.rueckgabegrund.isEmpty();
        w.writeStartElement(schuldner ? QStringLiteral("Dbtr") : QStringLiteral("Cdtr"));
        w.writeStartElement(QStringLiteral("Pty"));
        w.writeTextElement(QStringLiteral("Nm"), u.name);
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(schuldner ? QStringLiteral("DbtrAcct") : QStringLiteral("CdtrAcct"));
        w.writeStartElement(QStringLiteral("Id"));
        // Written even when iban is empty, which gives an empty IBAN element.
        w.writeTextElement(QStringLiteral("IBAN"), u.iban);
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("RmtInf"));
        w.writeTextElement(QStringLiteral("Ustrd"), u.verwendungszweck);
        w.writeEndElement();
        if (!u.rueckgabegrund.isEmpty()) {
            w.writeStartElement(QStringLiteral("RtrInf"));
            w.writeStartElement(QStringLiteral("Rsn"));
            w.writeTextElement(QStringLiteral("Cd"), u.rueckgabegrund);
            w.writeEndElement();
            w.writeEndElement();
        }
        // These three close TxDtls, NtryDtls and Ntry; Stmt and the outer elements stay open until
        // writeEndDocument closes them.
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndDocument();
    return xml;
}

// A ZIP archive of the files, each deflated.
inline QByteArray ZipArchiv(const QList<QPair<QString, QByteArray>>& dateien)
{
    // Writes little-endian, as ZIP requires: 0x1234 becomes the bytes 34 12. u32 writes the low
    // half first.
    const auto u16 = [](QByteArray& z, quint32 v) {
        z.append(char(v & 0xFF));
        z.append(char((v >> 8) & 0xFF));
    };
    const auto u32 = [&](QByteArray& z, quint32 v) {
        u16(z, v & 0xFFFF);
        u16(z, v >> 16);
    };
    QByteArray archiv;
    QByteArray verzeichnis;
    for (const auto& [name, inhalt] : dateien) {
        // compressBound plus some slack lets a single deflate call with Z_FINISH take all the
        // input, so no output loop is needed.
        QByteArray gepackt(static_cast<qsizetype>(compressBound(static_cast<uLong>(inhalt.size()))) + 64, Qt::Uninitialized);
        z_stream s{};
        // Negative window bits give raw deflate without the zlib header and checksum, which is the
        // form ZIP's method 8 stores.
        deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(inhalt.constData()));
        s.avail_in = static_cast<uInt>(inhalt.size());
        s.next_out = reinterpret_cast<Bytef*>(gepackt.data());
        s.avail_out = static_cast<uInt>(gepackt.size());
        deflate(&s, Z_FINISH);
        // Shrinks the buffer to what deflate produced; this size goes into both headers.
        gepackt.resize(static_cast<qsizetype>(s.total_out));
        deflateEnd(&s);
        // CRC-32 of the uncompressed content, which ZIP checks after inflating.
        const quint32 crc = static_cast<quint32>(crc32(0L, reinterpret_cast<const Bytef*>(inhalt.constData()),
                                                       static_cast<uInt>(inhalt.size())));
        const QByteArray n = name.toUtf8();
        // Offset of this local header, recorded later in the file's central directory entry.
        const quint32 anfang = static_cast<quint32>(archiv.size());
        u32(archiv, 0x04034b50u);
        // Version needed 2.0, flag bit 11 for UTF-8 names (matching toUtf8 below), method 8 for
        // deflate, and zero time and date.
        for (const quint32 wert : {20u, 0x800u, 8u, 0u, 0u})
            u16(archiv, wert);
        u32(archiv, crc);
        u32(archiv, static_cast<quint32>(gepackt.size()));
        u32(archiv, static_cast<quint32>(inhalt.size()));
        u16(archiv, static_cast<quint32>(n.size()));
        // No extra field.
        u16(archiv, 0);
        archiv += n + gepackt;
        u32(verzeichnis, 0x02014b50u);
        // The same fields as in the local header, preceded by the version made by.
        for (const quint32 wert : {20u, 20u, 0x800u, 8u, 0u, 0u})
            u16(verzeichnis, wert);
        u32(verzeichnis, crc);
        u32(verzeichnis, static_cast<quint32>(gepackt.size()));
        u32(verzeichnis, static_cast<quint32>(inhalt.size()));
        u16(verzeichnis, static_cast<quint32>(n.size()));
        // Extra field length, comment length, disk start and internal attributes are all zero; the
        // u32 after them holds the external attributes.
        for (int i = 0; i < 4; ++i)
            u16(verzeichnis, 0);
        u32(verzeichnis, 0);
        u32(verzeichnis, anfang);
        verzeichnis += n;
    }
    // The central directory starts right after the last file's data; its offset goes into the end
    // record.
    const quint32 verzeichnisAnfang = static_cast<quint32>(archiv.size());
    archiv += verzeichnis;
    // End of central directory: a single disk, the file count twice (on this disk and in total),
    // the directory's size and offset, and no comment. An empty list yields only these 22 bytes.
    u32(archiv, 0x06054b50u);
    u16(archiv, 0);
    u16(archiv, 0);
    u16(archiv, static_cast<quint32>(dateien.size()));
    u16(archiv, static_cast<quint32>(dateien.size()));
    u32(archiv, static_cast<quint32>(verzeichnis.size()));
    u32(archiv, verzeichnisAnfang);
    u16(archiv, 0);
    return archiv;
}
