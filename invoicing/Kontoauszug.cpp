/*
 * Reads bank statements in camt.053 XML (versions 001.02, 001.04 and 001.08), from a single XML
 * file or from a ZIP archive of such files. Leser walks the XML token by token, keeps the path of
 * open element names and gathers text until each end tag. At that point it files the text by its
 * path below the innermost open Stmt, Ntry or TxDtls. When an Ntry closes, its collected TxDtls
 * become one Umsatz each, or a single Umsatz is built from the entry itself when it has none.
 * Format and amount errors throw Fehler with a German message naming the file.
 */
#include "Kontoauszug.h"

#include "Zipdatei.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace Kontoauszug {

namespace {

// Accepted namespace version suffixes; versionPruefen stores only the part after "001.", and each
// Auszug adds it back.
const QStringList kVersionen{QStringLiteral("001.02"), QStringLiteral("001.04"), QStringLiteral("001.08")};

// The values of one TxDtls while it is read.
struct Details {
    // Filled as the transaction is read; hatBetrag and hatRichtung record whether the transaction
    // gave its own amount and direction, so missing ones can be taken from the entry.
    Umsatz umsatz;
    bool hatBetrag = false;
    bool hatRichtung = false;
    QString schuldner, schuldnerIban, glaeubiger, glaeubigerIban;
    QStringList zwecke;
};

QDate datumLesen(const QString& text)
{
    // A DtTm carries a time and zone after the day.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

class Leser
{
public:
    // The name appears in every error message and becomes each statement's file name.
    Leser(const QByteArray& inhalt, QString name) : m_xml(inhalt), m_name(std::move(name)) {}

    QList<Auszug> lesen()
    {
        // Text is accumulated across Characters tokens, skipping whitespace-only ones, and is
        // consumed at the next start or end tag.
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType art = m_xml.readNext();
            if (art == QXmlStreamReader::StartElement)
                beginn();
            else if (art == QXmlStreamReader::EndElement)
                ende();
            else if (art == QXmlStreamReader::Characters && !m_xml.isWhitespace())
                m_text += m_xml.text();
        }
        // A read error, including a document that ends early, is reported before the version
        // check.
        if (m_xml.hasError())
            throw Fehler(QStringLiteral("Die Datei %1 ist kein lesbares XML: %2 (Zeile %3).")
                             .arg(m_name, m_xml.errorString())
                             .arg(m_xml.lineNumber()));
        // An empty document or one without a root element never reached versionPruefen.
        if (m_version.isEmpty())
            throw Fehler(QStringLiteral("Die Datei %1 ist kein Kontoauszug im Format camt.053.").arg(m_name));
        return m_auszuege;
    }

private:
    void beginn()
    {
        const QString name = m_xml.name().toString();
        // Only the root element is checked, when it starts while the path is still empty.
        if (m_pfad.isEmpty() && m_version.isEmpty())
            versionPruefen();
        // This is taken before the name is pushed, so an Ntry counts only as a direct child of
        // Stmt.
        const bool unterAuszug = !m_pfad.isEmpty() && m_pfad.last() == QLatin1String("Stmt");
        // v02 names a party directly, later versions inside Pty: one path for both.
        if (name != QLatin1String("Pty"))
            m_pfad.append(name);
        m_text.clear();
        // Read on every start tag; Amt carries Ccy and has no child elements, so by Amt's end tag
        // this holds that amount's currency.
        m_waehrung = m_xml.attributes().value(QLatin1String("Ccy")).toString();
        // Each Stmt opens a new Auszug; a namespace suffix "001.08" gives m_version "08" and a
        // version of "001.08" again.
        if (name == QLatin1String("Stmt")) {
            m_auszuege.append(Auszug{});
            m_auszuege.last().datei = m_name;
            m_auszuege.last().version = QStringLiteral("001.") + m_version;
        } else if (name == QLatin1String("Ntry") && unterAuszug) {
            m_eintrag = Eintrag{};
            m_imEintrag = true;
        } else if (name == QLatin1String("TxDtls") && m_imEintrag) {
            m_details = Details{};
            m_inDetails = true;
        }
    }

    void versionPruefen()
    {
        static const QString camt053 = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:camt.053.");
        const QString ns = m_xml.namespaceUri().toString();
        // Only used in messages: the namespace's last colon-separated part, or the element name
        // when there is no namespace.
        const QString art = ns.isEmpty() ? m_xml.name().toString() : ns.section(QLatin1Char(':'), -1);
        if (m_xml.name() != QLatin1String("Document") || !ns.startsWith(camt053))
            throw Fehler(QStringLiteral("Die Datei %1 ist kein Kontoauszug im Format camt.053 (%2).").arg(m_name, art));
        // For example, a namespace ending in "camt.053.001.04" leaves "001.04", which is accepted
        // and stored as "04".
        const QString version = ns.mid(camt053.size());
        if (!kVersionen.contains(version))
            throw Fehler(QStringLiteral("Der Kontoauszug %1 hat die Version %2; gelesen werden camt.053.001.02, "
                                        "camt.053.001.04 und camt.053.001.08.")
                             .arg(m_name, art));
        m_version = version.mid(4);
    }

    // The path below the innermost of Ntry or TxDtls, joined by "/".
    QString relativ(const QString& anker) const
    {
        // The last occurrence is used so the innermost anchor counts; a missing anchor gives an
        // empty path, which matches no field.
        const qsizetype i = m_pfad.lastIndexOf(anker);
        return i < 0 ? QString() : m_pfad.mid(i + 1).join(QLatin1Char('/'));
    }

    // Goes through BetragLesen and throws with the current line number when the text is no plain
    // unsigned decimal.
    Betrag betrag(const QString& text) const
    {
        const std::optional<Betrag> b = BetragLesen(text);
        if (!b)
            throw Fehler(QStringLiteral("Der Kontoauszug %1 enthält den unlesbaren Betrag „%2“ (Zeile %3).")
                             .arg(m_name, text)
                             .arg(m_xml.lineNumber()));
        return *b;
    }

    void ende()
    {
        const QString name = m_xml.name().toString();
        const QString text = m_text.trimmed();
        // Text goes to the innermost open context: transaction details first, then entry, then
        // statement, where only the statement's Id and its account IBAN are kept.
        if (m_inDetails)
            detailWert(relativ(QStringLiteral("TxDtls")), text);
        else if (m_imEintrag)
            eintragWert(relativ(QStringLiteral("Ntry")), text);
        else if (!m_auszuege.isEmpty()) {
            const QString pfad = relativ(QStringLiteral("Stmt"));
            if (pfad == QLatin1String("Id"))
                m_auszuege.last().id = text;
            else if (pfad == QLatin1String("Acct/Id/IBAN"))
                m_auszuege.last().kontoIban = text;
        }
        // These steps come after the value is filed, so a closing element's own text is still
        // stored in its context before the context ends.
        if (name == QLatin1String("TxDtls") && m_inDetails) {
            m_inDetails = false;
            m_eintragDetails.append(m_details);
        } else if (name == QLatin1String("Ntry") && m_imEintrag) {
            m_imEintrag = false;
            eintragAbschliessen();
        }
        // Pty was never pushed, so it is not popped either.
        if (name != QLatin1String("Pty") && !m_pfad.isEmpty())
            m_pfad.removeLast();
        m_text.clear();
    }

    void eintragWert(const QString& pfad, const QString& text)
    {
        Eintrag& e = m_eintrag;
        if (pfad == QLatin1String("Amt")) {
            e.betrag = betrag(text);
            e.waehrung = m_waehrung;
        } else if (pfad == QLatin1String("CdtDbtInd")) {
            // Any indicator other than DBIT counts as a credit.
            e.richtung = text == QLatin1String("DBIT") ? Richtung::Lastschrift : Richtung::Gutschrift;
        } else if (pfad == QLatin1String("BookgDt/Dt") || pfad == QLatin1String("BookgDt/DtTm")) {
            e.buchungsdatum = datumLesen(text);
        } else if (pfad == QLatin1String("ValDt/Dt") || pfad == QLatin1String("ValDt/DtTm")) {
            e.valuta = datumLesen(text);
        } else if (pfad == QLatin1String("AcctSvcrRef")) {
            e.bankreferenz = text;
        } else if (pfad == QLatin1String("AddtlNtryInf")) {
            e.info = text;
        }
    }

    void detailWert(const QString& pfad, const QString& text)
    {
        Details& d = m_details;
        if (pfad == QLatin1String("Refs/EndToEndId")) {
            // "NOTPROVIDED" stands for no reference.
            if (text != QLatin1String("NOTPROVIDED"))
                d.umsatz.endToEndId = text;
        } else if (pfad == QLatin1String("Refs/AcctSvcrRef")) {
            d.umsatz.bankreferenz = text;
        } else if (pfad == QLatin1String("Amt") || pfad == QLatin1String("AmtDtls/TxAmt/Amt")) {
            d.umsatz.betrag = betrag(text);
            d.umsatz.waehrung = m_waehrung;
            d.hatBetrag = true;
        } else if (pfad == QLatin1String("CdtDbtInd")) {
            d.umsatz.richtung = text == QLatin1String("DBIT") ? Richtung::Lastschrift : Richtung::Gutschrift;
            d.hatRichtung = true;
        } else if (pfad == QLatin1String("RltdPties/Dbtr/Nm")) {
            d.schuldner = text;
        } else if (pfad == QLatin1String("RltdPties/DbtrAcct/Id/IBAN")) {
            d.schuldnerIban = text;
        } else if (pfad == QLatin1String("RltdPties/Cdtr/Nm")) {
            d.glaeubiger = text;
        } else if (pfad == QLatin1String("RltdPties/CdtrAcct/Id/IBAN")) {
            d.glaeubigerIban = text;
        } else if (pfad == QLatin1String("RmtInf/Ustrd")) {
            // Several unstructured remittance lines are kept and later joined with blanks.
            d.zwecke.append(text);
        } else if (pfad == QLatin1String("RtrInf/Rsn/Cd")) {
            d.umsatz.rueckgabegrund = text;
        }
    }

    void eintragAbschliessen()
    {
        Eintrag& e = m_eintrag;
        const bool einzeln = m_eintragDetails.size() == 1;
        for (const Details& d : std::as_const(m_eintragDetails)) {
            Umsatz u = d.umsatz;
            if (!d.hatRichtung)
                u.richtung = e.richtung;
            // A single transaction without an amount of its own is the whole entry.
            if (!d.hatBetrag || (einzeln && u.waehrung != e.waehrung)) {
                u.betrag = e.betrag;
                u.waehrung = e.waehrung;
            }
            u.buchungsdatum = e.buchungsdatum;
            // A missing value date falls back to the booking date.
            u.valuta = e.valuta.isValid() ? e.valuta : e.buchungsdatum;
            if (u.bankreferenz.isEmpty())
                u.bankreferenz = e.bankreferenz;
            // A return names the customer as debtor; any other debit its payee.
            const bool schuldnerSeite = u.richtung == Richtung::Gutschrift || !u.rueckgabegrund.isEmpty();
            // For example, an incoming credit names the debtor, a debit with RtrInf/Rsn/Cd also
            // names the debtor, and a plain debit names the creditor.
            u.name = schuldnerSeite ? d.schuldner : d.glaeubiger;
            u.iban = schuldnerSeite ? d.schuldnerIban : d.glaeubigerIban;
            // When the chosen side has neither name nor IBAN, the other side is used instead.
            if (u.name.isEmpty() && u.iban.isEmpty()) {
                u.name = schuldnerSeite ? d.glaeubiger : d.schuldner;
                u.iban = schuldnerSeite ? d.glaeubigerIban : d.schuldnerIban;
            }
            u.verwendungszweck = d.zwecke.join(QLatin1Char(' '));
            e.umsaetze.append(u);
        }
        // An entry without any TxDtls still yields one Umsatz, whose purpose is the entry's
        // AddtlNtryInf.
        if (e.umsaetze.isEmpty()) {
            Umsatz u;
            u.richtung = e.richtung;
            u.betrag = e.betrag;
            u.waehrung = e.waehrung;
            u.buchungsdatum = e.buchungsdatum;
            u.valuta = e.valuta.isValid() ? e.valuta : e.buchungsdatum;
            u.bankreferenz = e.bankreferenz;
            u.verwendungszweck = e.info;
            e.umsaetze.append(u);
        }
        m_eintragDetails.clear();
        // The list cannot be empty here, because an Ntry is only opened directly under a Stmt,
        // which appended an Auszug.
        m_auszuege.last().eintraege.append(e);
    }

    QXmlStreamReader m_xml;
    QString m_name;
    QString m_version;
    QStringList m_pfad;
    QString m_text;
    QString m_waehrung;
    QList<Auszug> m_auszuege;
    bool m_imEintrag = false;
    bool m_inDetails = false;
    Eintrag m_eintrag;
    Details m_details;
    QList<Details> m_eintragDetails;
};

} // namespace

// Accepts up to 13 digits with at most two significant decimals, tolerating trailing zeros, and no
// sign or separators. "12.5" gives 1250 units, "12.500" also 1250, and "12.345" gives nothing.
std::optional<Betrag> BetragLesen(const QString& text)
{
    static const QRegularExpression muster(QStringLiteral("^(\\d{1,13})(?:\\.(\\d{1,2})0*)?$"));
    const QRegularExpressionMatch treffer = muster.match(text.trimmed());
    if (!treffer.hasMatch())
        return std::nullopt;
    const QString nachkomma = treffer.captured(2).leftJustified(2, QLatin1Char('0'));
    return Betrag::ausEinheiten(treffer.captured(1).toLongLong() * 100 + nachkomma.toLongLong());
}

QList<Auszug> XmlLesen(const QByteArray& inhalt, const QString& name)
{
    return Leser(inhalt, name).lesen();
}

QList<Auszug> DateiLesen(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw Fehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(pfad, datei.errorString()));
    const QByteArray daten = datei.readAll();
    const QString name = QFileInfo(pfad).fileName();
    // Anything that is not a ZIP archive is parsed as XML directly.
    if (!Zipdatei::istZip(daten))
        return XmlLesen(daten, name);
    QList<Zipdatei::Datei> dateien;
    try {
        dateien = Zipdatei::Lesen(daten);
    } catch (const Zipdatei::Fehler& fehler) {
        // ZIP errors are passed on with the archive's name in front.
        throw Fehler(name + QStringLiteral(": ") + fehler.meldung());
    }
    // Every member must end in .xml (in any case), and this is checked before any member is
    // parsed, so one stray member refuses the whole archive.
    for (const Zipdatei::Datei& d : std::as_const(dateien))
        if (!d.name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            throw Fehler(QStringLiteral("Das ZIP-Archiv %1 enthält „%2“; erwartet werden nur Kontoauszüge im Format "
                                        "camt.053 (XML).")
                             .arg(name, d.name));
    if (dateien.isEmpty())
        throw Fehler(QStringLiteral("Das ZIP-Archiv %1 enthält keinen Kontoauszug.").arg(name));
    QList<Auszug> auszuege;
    // The statements of all members are concatenated in archive order, each named
    // "archive/member".
    for (const Zipdatei::Datei& d : std::as_const(dateien))
        auszuege += XmlLesen(d.inhalt, name + QLatin1Char('/') + d.name);
    return auszuege;
}

} // namespace Kontoauszug
