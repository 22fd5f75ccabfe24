/*
 * Appends a PDF incremental update to the renderer's PDF. The last trailer supplies the catalogue
 * number, object count, info reference, ID and previous cross-reference offset, and the catalogue
 * dictionary is copied out of the original. Five new objects and the rewritten catalogue are
 * written after the unchanged original bytes. Nachtrag records the offset of each appended object
 * so that a fresh cross-reference section can list them, and a new trailer links back to the old
 * table through /Prev. Any shape the parser does not expect ends in ERechnung::Abgelehnt before
 * anything is appended.
 */
#include "FacturX.h"

#include "ERechnung.h"

#include <QColorSpace>
#include <QList>
#include <QPair>
#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>

namespace FacturX {

namespace {

// The embedded XML's name, used in both /F and /UF of the file specification and as the key in
// /EmbeddedFiles; the XMP template spells the same name out separately.
const QByteArray kDateiname = "factur-x.xml";

// The PDF/A-3b and Factur-X declarations; only the date varies, no user text.
const char kXmp[] = R"(<?xpacket begin="%1" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/">
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about="" xmlns:pdfaid="http://www.aiim.org/pdfa/ns/id/">
<pdfaid:part>3</pdfaid:part>
<pdfaid:conformance>B</pdfaid:conformance>
</rdf:Description>
<rdf:Description rdf:about="" xmlns:xmp="http://ns.adobe.com/xap/1.0/" xmlns:pdf="http://ns.adobe.com/pdf/1.3/">
<xmp:CreatorTool>Torvanis 2004</xmp:CreatorTool>
<xmp:CreateDate>%2</xmp:CreateDate>
<xmp:ModifyDate>%2</xmp:ModifyDate>
<pdf:Producer>Torvanis 2004</pdf:Producer>
</rdf:Description>
<rdf:Description rdf:about="" xmlns:fx="urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#">
<fx:DocumentType>INVOICE</fx:DocumentType>
<fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>
<fx:Version>1.0</fx:Version>
<fx:ConformanceLevel>XRECHNUNG</fx:ConformanceLevel>
</rdf:Description>
<rdf:Description rdf:about="" xmlns:pdfaExtension="http://www.aiim.org/pdfa/ns/extension/" xmlns:pdfaSchema="http://www.aiim.org/pdfa/ns/schema#" xmlns:pdfaProperty="http://www.aiim.org/pdfa/ns/property#">
<pdfaExtension:schemas>
<rdf:Bag>
<rdf:li rdf:parseType="Resource">
<pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>
<pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#</pdfaSchema:namespaceURI>
<pdfaSchema:prefix>fx</pdfaSchema:prefix>
<pdfaSchema:property>
<rdf:Seq>
<rdf:li rdf:parseType="Resource"><pdfaProperty:name>DocumentFileName</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType><pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>Name of the embedded XML invoice file</pdfaProperty:description></rdf:li>
<rdf:li rdf:parseType="Resource"><pdfaProperty:name>DocumentType</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType><pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>INVOICE</pdfaProperty:description></rdf:li>
<rdf:li rdf:parseType="Resource"><pdfaProperty:name>Version</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType><pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>Version of the Factur-X XML schema</pdfaProperty:description></rdf:li>
<rdf:li rdf:parseType="Resource"><pdfaProperty:name>ConformanceLevel</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType><pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>Conformance level of the embedded invoice</pdfaProperty:description></rdf:li>
</rdf:Seq>
</pdfaSchema:property>
</rdf:li>
</rdf:Bag>
</pdfaExtension:schemas>
</rdf:Description>
</rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>)";

// Every parse failure in Einbetten ends here, so the caller sees one message whichever part of the
// PDF was unexpected.
[[noreturn]] void unbekannt()
{
    throw ERechnung::Abgelehnt(QStringLiteral("Das PDF der Rechnung hat eine unerwartete Form; die E-Rechnung kann nicht "
                                              "eingebettet werden."));
}

// Returns the first capture group of the first match, or an empty array when nothing matches.
// Latin-1 is used in both directions so every byte maps to one character and back unchanged, and
// DotMatchesEverything lets a pattern span line breaks.
QByteArray erster(const QByteArray& text, const QString& muster)
{
    const QRegularExpressionMatch treffer =
        QRegularExpression(muster, QRegularExpression::DotMatchesEverythingOption).match(QString::fromLatin1(text));
    return treffer.hasMatch() ? treffer.captured(1).toLatin1() : QByteArray();
}

// Objects appended after the original bytes, with their offsets.
class Nachtrag
{
public:
    // Starting on a fresh line keeps the first appended "N 0 obj" from running into the original
    // "%%EOF".
    explicit Nachtrag(QByteArray* pdf) : m_pdf(pdf)
    {
        if (!m_pdf->endsWith('\n'))
            m_pdf->append('\n');
    }

    // The offset is taken before writing because the xref entry must point at "N 0 obj" itself.
    // For a stream object, `inhalt` is the dictionary from strom() and `strom` is the raw data; no
    // filter is declared, so /Length is simply the byte count.
    void objekt(int nummer, const QByteArray& inhalt, const QByteArray& strom = {}, bool mitStrom = false)
    {
        m_versatz.append({nummer, m_pdf->size()});
        m_pdf->append(QByteArray::number(nummer) + " 0 obj\n" + inhalt + '\n');
        if (mitStrom)
            m_pdf->append("stream\n" + strom + "\nendstream\n");
        m_pdf->append("endobj\n");
    }

    // The cross-reference section of the new objects; one subsection each.
    qsizetype querverweise()
    {
        // The returned offset is what the new trailer's startxref must name.
        const qsizetype beginn = m_pdf->size();
        m_pdf->append("xref\n");
        // Sorting by object number gives ascending subsections, and each object gets its own
        // one-entry subsection, so gaps between numbers need no free entries; catalogue 1 and new
        // objects 12 to 16 give "1 1", "12 1" … "16 1".
        std::sort(m_versatz.begin(), m_versatz.end());
        for (const auto& [nummer, versatz] : std::as_const(m_versatz)) {
            m_pdf->append(QByteArray::number(nummer) + " 1\n");
            // Each entry is exactly 20 bytes, as a classic xref table requires: a ten-digit
            // zero-padded offset, generation 00000, "n", a blank and LF. For example, offset 4711
            // becomes "0000004711 00000 n \n".
            m_pdf->append(QByteArray::number(versatz).rightJustified(10, '0') + " 00000 n \n");
        }
        return beginn;
    }

private:
    QByteArray* m_pdf;
    QList<QPair<int, qsizetype>> m_versatz;
};

// The stream dictionary with /Length set to the data's byte count; objekt receives this together
// with the same data.
QByteArray strom(const QByteArray& woerterbuch, const QByteArray& daten)
{
    return "<< " + woerterbuch + " /Length " + QByteArray::number(daten.size()) + " >>";
}

} // namespace

QByteArray Einbetten(const QByteArray& pdf, const QByteArray& ciiXml, const QDateTime& zeitpunkt)
{
    // Only the last trailer counts, since each earlier incremental update leaves a trailer of its
    // own; a file with no "trailer" keyword at all is refused.
    const qsizetype trailerStelle = pdf.lastIndexOf("trailer");
    if (trailerStelle < 0)
        unbekannt();
    const QByteArray trailer = pdf.mid(trailerStelle);
    const QByteArray wurzel = erster(trailer, QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R"));
    const QByteArray groesse = erster(trailer, QStringLiteral("/Size\\s+(\\d+)"));
    const QByteArray info = erster(trailer, QStringLiteral("/Info\\s+(\\d+\\s+0\\s+R)"));
    // An existing /ID array is copied as written; only when it is absent is one derived below.
    QByteArray kennung = erster(trailer, QStringLiteral("/ID\\s*(\\[[^\\]]*\\])"));
    // The previous startxref offset becomes /Prev of the new trailer, chaining the update to the
    // original table.
    const QByteArray vorher = erster(pdf.mid(pdf.lastIndexOf("startxref")), QStringLiteral("startxref\\s+(\\d+)"));
    // /Info and /ID may be missing; the catalogue number, /Size and the previous offset may not.
    if (wurzel.isEmpty() || groesse.isEmpty() || vorher.isEmpty())
        unbekannt();
    // The leading newline keeps root 1 from matching inside "11 0 obj", and searching from the end
    // finds the catalogue's latest revision.
    const QByteArray katalogKopf = "\n" + wurzel + " 0 obj";
    const qsizetype katalogStelle = pdf.lastIndexOf(katalogKopf);
    const qsizetype katalogEnde = pdf.indexOf("endobj", katalogStelle);
    if (katalogStelle < 0 || katalogEnde < 0)
        unbekannt();
    // The dictionary text between header and "endobj", trimmed, such as "<< /Type /Catalog /Pages
    // 2 0 R >>".
    QByteArray katalog = pdf.mid(katalogStelle + katalogKopf.size(), katalogEnde - katalogStelle - katalogKopf.size()).trimmed();
    // The renderer's own metadata gives way to the PDF/A-3 declaration.
    katalog = QString::fromLatin1(katalog).remove(QRegularExpression(QStringLiteral("/Metadata\\s+\\d+\\s+0\\s+R"))).toLatin1();
    // A catalogue that already has names, associated files or output intents is refused rather
    // than merged, because the rewritten catalogue adds these keys itself.
    if (!katalog.startsWith("<<") || !katalog.endsWith(">>") || katalog.contains("/Names") || katalog.contains("/AF")
        || katalog.contains("/OutputIntents"))
        unbekannt();
    // Dropping the closing ">>" lets the new keys follow the original ones before a fresh closing
    // bracket.
    katalog.chop(2);
    // Without an ID, both halves of the new one are the hex MD5 of the whole original PDF.
    if (kennung.isEmpty()) {
        const QByteArray hex = QCryptographicHash::hash(pdf, QCryptographicHash::Md5).toHex();
        kennung = "[<" + hex + "> <" + hex + ">]";
    }

    // /Size is one more than the highest object number, so the new objects take n to n+4 and the
    // new trailer's /Size is n+5; /Size 12 gives objects 12 to 16 and /Size 17.
    const int n = groesse.toInt();
    const int datei = n, dateiangabe = n + 1, metadaten = n + 2, profil = n + 3, absicht = n + 4;
    const QDateTime utc = zeitpunkt.toUTC();
    const QByteArray pdfDatum = "(D:" + utc.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
    // %1 receives the byte-order mark U+FEFF for the xpacket header and %2 the UTC time in ISO
    // form for both create and modify dates; the packet is then encoded as UTF-8.
    const QByteArray xmp = QString::fromLatin1(kXmp)
                               .arg(QChar(0xFEFF), utc.toString(Qt::ISODate))
                               .toUtf8();
    // Qt's built-in sRGB colour space supplies the ICC profile that the output intent references;
    // /N 3 declares three colour components.
    const QByteArray icc = QColorSpace(QColorSpace::SRgb).iccProfile();

    QByteArray ausgabe = pdf;
    Nachtrag nachtrag(&ausgabe);
    // The embedded file stream, with MIME subtype text/xml (the slash escaped as #2F), its byte
    // size and its modification date.
    nachtrag.objekt(datei,
                    strom("/Type /EmbeddedFile /Subtype /text#2Fxml /Params << /Size " + QByteArray::number(ciiXml.size())
                              + " /ModDate " + pdfDatum + " >>",
                          ciiXml),
                    ciiXml, true);
    // The file specification links the name to stream `datei` through both /F and /UF, marked as
    // an alternative form of the document.
    nachtrag.objekt(dateiangabe, "<< /Type /Filespec /F (" + kDateiname + ") /UF (" + kDateiname
                                     + ") /Desc (Factur-X Rechnung) /AFRelationship /Alternative /EF << /F "
                                     + QByteArray::number(datei) + " 0 R /UF " + QByteArray::number(datei) + " 0 R >> >>");
    nachtrag.objekt(metadaten, strom("/Type /Metadata /Subtype /XML", xmp), xmp, true);
    nachtrag.objekt(profil, strom("/N 3", icc), icc, true);
    nachtrag.objekt(absicht, "<< /Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier (sRGB IEC61966-2.1) /Info (sRGB "
                             "IEC61966-2.1) /DestOutputProfile "
                                 + QByteArray::number(profil) + " 0 R >>");
    const QByteArray verweis = QByteArray::number(dateiangabe) + " 0 R";
    // The catalogue keeps its object number, so its new xref entry supersedes the old one; the
    // original keys come first, minus any /Metadata removed above.
    nachtrag.objekt(wurzel.toInt(), katalog + "\n/Metadata " + QByteArray::number(metadaten) + " 0 R\n/OutputIntents ["
                                        + QByteArray::number(absicht) + " 0 R]\n/AF [" + verweis
                                        + "]\n/Names << /EmbeddedFiles << /Names [(" + kDateiname + ") " + verweis
                                        + "] >> >>\n>>");
    const qsizetype querverweise = nachtrag.querverweise();
    // The new trailer repeats /Root, /Info and /ID, links /Prev to the old table and ends with
    // startxref pointing at the section just written.
    ausgabe.append("trailer\n<< /Size " + QByteArray::number(n + 5) + " /Root " + wurzel + " 0 R"
                   + (info.isEmpty() ? QByteArray() : " /Info " + info) + " /ID " + kennung + " /Prev " + vorher
                   + " >>\nstartxref\n" + QByteArray::number(querverweise) + "\n%%EOF\n");
    return ausgabe;
}

} // namespace FacturX
