/*
 * Reads a received e-invoice, either bare XML or a PDF with embedded XML, into a Rechnung model,
 * and checks its sums. Lesen detects a PDF by its header and extracts the XML through PdfAnhang.
 * It then parses the bytes into a Knoten tree with xmlLesen and dispatches on root element and
 * namespace to ublLesen or ciiLesen. Both fill the same model through one Leser, which turns
 * amounts and rates into fixed-point units and collects the names of required totals not found.
 * Pruefen only reads the finished model and returns German messages for missing data and broken
 * sum rules.
 */
#include "ERechnungEingang.h"

#include "PdfAnhang.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <stdexcept>
#include <vector>

namespace ERechnungEingang {

namespace {

// Lesen takes the CII path only when the root element's namespace equals this string exactly.
const QString kCii = QStringLiteral("urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");

// UNTDID 1001 codes EN 16931 treats as credit notes.
const QSet<QString> kGutschriftcodes = {QStringLiteral("81"),  QStringLiteral("83"),  QStringLiteral("261"),
                                        QStringLiteral("262"), QStringLiteral("296"), QStringLiteral("308"),
                                        QStringLiteral("381"), QStringLiteral("396"), QStringLiteral("420"),
                                        QStringLiteral("458"), QStringLiteral("532")};

// The document as a small tree of elements by local name.
struct Knoten {
    // Local name without prefix, so lookups do not depend on the prefixes a file chooses.
    QString name;
    // Namespace URI as reported by the reader; Lesen checks it only on the root.
    QString ns;
    QXmlStreamAttributes attribute;
    // All character data directly inside the element, concatenated, including whitespace between
    // child elements. Readers trim or simplify it.
    QString text;
    // Children in document order, owned by value.
    std::vector<Knoten> kinder;

    // Returns the first child with that local name, or null. Later siblings of the same name are
    // never seen through kind.
    const Knoten* kind(QStringView n) const
    {
        for (const Knoten& k : kinder)
            if (k.name == n)
                return &k;
        return nullptr;
    }
    // Returns every child with that name, in document order. The pointers refer into kinder and
    // stay valid while this node is unchanged.
    QList<const Knoten*> alle(QStringView n) const
    {
        QList<const Knoten*> liste;
        for (const Knoten& k : kinder)
            if (k.name == n)
                liste.append(&k);
        return liste;
    }
    // "a/b/c" along first children.
    const Knoten* pfad(QStringView p) const
    {
        // Example: "Contact/Name" takes the first Contact, then its first Name. A second Contact
        // is never searched, and a missing step returns null.
        const Knoten* k = this;
        for (const QStringView teil : p.split(QLatin1Char('/'))) {
            k = k->kind(teil);
            if (!k)
                return nullptr;
        }
        return k;
    }
    // Returns the element's text with whitespace simplified, or an empty string when the path does
    // not resolve. Missing and empty elements therefore look the same to callers.
    QString wert(QStringView p) const
    {
        const Knoten* k = pfad(p);
        return k ? k->text.simplified() : QString();
    }
    // Empty string when the attribute is absent.
    QString attribut(const QString& n) const { return attribute.value(n).toString(); }
};

// Builds the tree with a stack of open elements. Each start tag pushes a node; each end tag pops
// it and attaches it to its parent. The outermost element, when popped, becomes the root. Text
// outside any element is dropped.
Knoten xmlLesen(const QByteArray& inhalt)
{
    QXmlStreamReader xml(inhalt);
    std::vector<Knoten> stapel;
    Knoten wurzel;
    bool fertig = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // Entities are never expanded: a file with its own document type
            // definition (an entity bomb, an external entity) is no e-invoice.
            throw Abgelehnt(QStringLiteral("Die Datei enthält eine Dokumenttypdefinition (DOCTYPE). E-Rechnungen enthalten "
                                           "keine; die Datei wird aus Sicherheitsgründen nicht gelesen."));
        // An entity reference the reader reports is refused as well, naming the entity.
        case QXmlStreamReader::EntityReference:
            throw Abgelehnt(QStringLiteral("Die Datei verwendet eine nicht erlaubte Entität (%1).").arg(xml.name()));
        case QXmlStreamReader::StartElement: {
            // The check runs before the push, so at most 101 levels are accepted: the start of a
            // 102nd nested element throws.
            if (stapel.size() > 100)
                throw Abgelehnt(QStringLiteral("Die XML-Datei ist zu tief verschachtelt."));
            Knoten k;
            k.name = xml.name().toString();
            k.ns = xml.namespaceUri().toString();
            k.attribute = xml.attributes();
            stapel.push_back(std::move(k));
            break;
        }
        case QXmlStreamReader::Characters:
            if (!stapel.empty())
                stapel.back().text += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            if (stapel.empty())
                break;
            Knoten k = std::move(stapel.back());
            stapel.pop_back();
            // An empty stack after a pop means the root has closed. fertig records this, because a
            // file that stops early leaves no root.
            if (stapel.empty()) {
                wurzel = std::move(k);
                fertig = true;
            } else {
                stapel.back().kinder.push_back(std::move(k));
            }
            break;
        }
        default:
            break;
        }
    }
    // A reader error, or a root that never closed, refuses the file with the reader's line, column
    // and message.
    if (xml.hasError() || !fertig)
        throw Abgelehnt(QStringLiteral("Die Datei ist keine gültige XML-Datei (Zeile %1, Spalte %2: %3).")
                            .arg(xml.lineNumber())
                            .arg(xml.columnNumber())
                            .arg(xml.errorString()));
    return wurzel;
}

// An XML decimal ("-1234.5") in units of `stellen` decimals; nothing when it
// is no number or has more significant decimals.
std::optional<qint64> dezimal(const QString& text, int stellen)
{
    // Accepts a sign, integer digits, and an optional dot with an optional fraction. There is no
    // exponent and no grouping, and at least one integer digit is needed, so ".5" fails while "5."
    // passes.
    static const QRegularExpression muster(QStringLiteral("^([+-]?)(\\d+)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = muster.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString bruch = m.captured(3);
    // Trailing zeros are dropped first, so "12.500" still fits two places.
    while (bruch.endsWith(QLatin1Char('0')))
        bruch.chop(1);
    // Limiting the integer part to 13 digits keeps the scaled value well inside qint64 at two
    // places.
    if (bruch.size() > stellen || m.captured(2).size() > 13)
        return std::nullopt;
    // Example with two places: "-1234.5" gives 1234 and fraction "5". Then 1234·10+5 = 12345,
    // 12345·10+0 = 123450, negated to −123450.
    qint64 einheiten = m.captured(2).toLongLong();
    for (int i = 0; i < stellen; ++i)
        einheiten = einheiten * 10 + (i < bruch.size() ? bruch.at(i).digitValue() : 0);
    return m.captured(1) == QLatin1String("-") ? -einheiten : einheiten;
}

// Amounts and rates of one document; collects the required amounts not found.
class Leser
{
public:
    // An absent or blank element gives a default Betrag; for a required field its name is also
    // recorded as missing. Text that is not a number with at most two places aborts the whole read
    // with Abgelehnt.
    Betrag betrag(const Knoten* k, const QString& feld, bool pflicht = false)
    {
        if (!k || k->text.trimmed().isEmpty()) {
            if (pflicht)
                m_fehlend << feld;
            return {};
        }
        const std::optional<qint64> wert = dezimal(k->text, 2);
        if (!wert)
            throw Abgelehnt(QStringLiteral("Der Betrag „%1“ (%2) ist keine Zahl mit höchstens zwei Nachkommastellen.")
                                .arg(k->text.trimmed(), feld));
        return Betrag::ausEinheiten(*wert);
    }

    // An empty rate gives a default Prozent and is never recorded as missing. Rates are read in
    // hundredths, like amounts.
    Prozent satz(const QString& text, const QString& feld)
    {
        if (text.isEmpty())
            return {};
        const std::optional<qint64> wert = dezimal(text, 2);
        if (!wert)
            throw Abgelehnt(QStringLiteral("Der Steuersatz „%1“ (%2) ist keine gültige Zahl.").arg(text, feld));
        return Prozent::ausEinheiten(*wert);
    }

    QStringList fehlend() const { return m_fehlend; }

private:
    QStringList m_fehlend;
};

QDate ublDatum(const QString& text)
{
    // Only ISO dates such as UBL writes are accepted; any other text gives an invalid date.
    return QDate::fromString(text, Qt::ISODate);
}

QDate ciiDatum(const Knoten* k)
{
    // CII dates sit in a DateTimeString child; without that child the element's own text is used.
    // Only yyyyMMdd is parsed; any other form gives an invalid date.
    if (!k)
        return {};
    const Knoten* d = k->kind(u"DateTimeString");
    const QString text = (d ? d->text : k->text).simplified();
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

// An amount of the document's currency among several (BT-110 next to BT-111).
const Knoten* inWaehrung(const QList<const Knoten*>& kandidaten, const QString& waehrung)
{
    // Returns the first amount whose currencyID equals the document currency. Otherwise it takes
    // the first candidate, so a single amount without currencyID is still used. It returns null
    // only for an empty list.
    for (const Knoten* k : kandidaten)
        if (k->attribut(QStringLiteral("currencyID")) == waehrung)
            return k;
    return kandidaten.isEmpty() ? nullptr : kandidaten.first();
}

// UBL 2.1 ------------------------------------------------------------------

Partei ublPartei(const Knoten* p)
{
    Partei partei;
    if (!p)
        return partei;
    partei.handelsname = p->wert(u"PartyName/Name");
    // The legal name falls back to the trading name, so a party given only with PartyName still
    // has a name.
    partei.name = p->wert(u"PartyLegalEntity/RegistrationName");
    if (partei.name.isEmpty())
        partei.name = partei.handelsname;
    if (const Knoten* a = p->kind(u"PostalAddress")) {
        partei.anschrift.zeile1 = a->wert(u"StreetName");
        partei.anschrift.zeile2 = a->wert(u"AdditionalStreetName");
        partei.anschrift.zeile3 = a->wert(u"AddressLine/Line");
        partei.anschrift.plz = a->wert(u"PostalZone");
        partei.anschrift.ort = a->wert(u"CityName");
        partei.anschrift.land = a->wert(u"Country/IdentificationCode");
    }
    // The first scheme marked VAT (any case) gives the VAT ID, and the first scheme of any other
    // kind gives the tax number. Later entries of either kind are ignored.
    for (const Knoten* s : p->alle(u"PartyTaxScheme")) {
        const QString id = s->wert(u"CompanyID");
        if (s->wert(u"TaxScheme/ID").compare(QLatin1String("VAT"), Qt::CaseInsensitive) == 0) {
            if (partei.ustIdNr.isEmpty())
                partei.ustIdNr = id;
        } else if (partei.steuernummer.isEmpty()) {
            partei.steuernummer = id;
        }
    }
    partei.kontakt = p->wert(u"Contact/Name");
    partei.telefon = p->wert(u"Contact/Telephone");
    partei.email = p->wert(u"Contact/ElectronicMail");
    return partei;
}

void ublLesen(const Knoten& w, Rechnung& r, Leser& l)
{
    r.syntax = Syntax::Ubl;
    // UBL has two root forms. gutschriftform selects the element names of type code, lines and
    // quantity that differ between them.
    const bool gutschriftform = w.name == QLatin1String("CreditNote");
    r.profil = w.wert(u"CustomizationID");
    r.nummer = w.wert(u"ID");
    r.datum = ublDatum(w.wert(u"IssueDate"));
    r.typcode = w.wert(gutschriftform ? u"CreditNoteTypeCode" : u"InvoiceTypeCode");
    // A credit note either by its CreditNote root or by a credit-note type code inside an Invoice.
    r.gutschrift = gutschriftform || kGutschriftcodes.contains(r.typcode);
    r.faellig = ublDatum(w.wert(u"DueDate"));
    // DueDate comes first; failing that, the due date on the first PaymentMeans.
    if (!r.faellig.isValid())
        r.faellig = ublDatum(w.wert(u"PaymentMeans/PaymentDueDate"));
    r.waehrung = w.wert(u"DocumentCurrencyCode");
    r.kaeuferreferenz = w.wert(u"BuyerReference");
    for (const Knoten* n : w.alle(u"Note"))
        r.bemerkungen << n->text.trimmed();
    r.leistungVon = ublDatum(w.wert(u"InvoicePeriod/StartDate"));
    r.leistungBis = ublDatum(w.wert(u"InvoicePeriod/EndDate"));
    r.lieferdatum = ublDatum(w.wert(u"Delivery/ActualDeliveryDate"));
    r.bezugRechnung = w.wert(u"BillingReference/InvoiceDocumentReference/ID");
    r.bezugDatum = ublDatum(w.wert(u"BillingReference/InvoiceDocumentReference/IssueDate"));
    r.verkaeufer = ublPartei(w.pfad(u"AccountingSupplierParty/Party"));
    r.kaeufer = ublPartei(w.pfad(u"AccountingCustomerParty/Party"));

    for (const Knoten* z : w.alle(u"PaymentMeans")) {
        Zahlung zahlung;
        zahlung.code = z->wert(u"PaymentMeansCode");
        zahlung.verwendungszweck = z->wert(u"PaymentID");
        zahlung.iban = z->wert(u"PayeeFinancialAccount/ID");
        zahlung.kontoinhaber = z->wert(u"PayeeFinancialAccount/Name");
        zahlung.bic = z->wert(u"PayeeFinancialAccount/FinancialInstitutionBranch/ID");
        r.zahlungen.append(zahlung);
    }
    QStringList bedingungen;
    for (const Knoten* t : w.alle(u"PaymentTerms"))
        bedingungen << t->wert(u"Note");
    r.zahlungsbedingungen = bedingungen.join(QLatin1Char('\n'));

    for (const Knoten* a : w.alle(u"AllowanceCharge")) {
        Zuschlag z;
        // Only the literal text "true" marks a charge; every other value, or none, is read as an
        // allowance.
        z.istZuschlag = a->wert(u"ChargeIndicator") == QLatin1String("true");
        z.betrag = l.betrag(a->kind(u"Amount"), z.istZuschlag ? QStringLiteral("BT-99") : QStringLiteral("BT-92"));
        z.grund = a->wert(u"AllowanceChargeReason");
        z.kategorie = a->wert(u"TaxCategory/ID");
        z.satz = l.satz(a->wert(u"TaxCategory/Percent"), z.istZuschlag ? QStringLiteral("BT-103") : QStringLiteral("BT-96"));
        r.zuschlaege.append(z);
    }

    // Only TaxTotal elements holding TaxSubtotal count here, and more than one is refused. A
    // TaxTotal with only a TaxAmount may stand beside it.
    QList<const Knoten*> steuersummen;
    for (const Knoten* t : w.alle(u"TaxTotal"))
        if (t->kind(u"TaxSubtotal"))
            steuersummen.append(t);
    if (steuersummen.size() > 1)
        throw Abgelehnt(QStringLiteral("Die Umsatzsteueraufschlüsselung ist mehrfach angegeben; der Umsatzsteuerbetrag "
                                       "(BT-110) ist nicht eindeutig (BR-CO-15)."));
    // Tax amounts are gathered from every TaxTotal, with or without breakdown. The one in the
    // document currency becomes the total, which is not required here.
    QList<const Knoten*> steuerbetraege;
    for (const Knoten* t : w.alle(u"TaxTotal"))
        if (const Knoten* b = t->kind(u"TaxAmount"))
            steuerbetraege.append(b);
    r.steuerbetrag = l.betrag(inWaehrung(steuerbetraege, r.waehrung), QStringLiteral("BT-110"));
    for (const Knoten* t : steuersummen)
        for (const Knoten* s : t->alle(u"TaxSubtotal")) {
            Steuer st;
            st.basis = l.betrag(s->kind(u"TaxableAmount"), QStringLiteral("BT-116"), true);
            st.betrag = l.betrag(s->kind(u"TaxAmount"), QStringLiteral("BT-117"), true);
            st.kategorie = s->wert(u"TaxCategory/ID");
            st.satz = l.satz(s->wert(u"TaxCategory/Percent"), QStringLiteral("BT-119"));
            st.befreiungsgrund = s->wert(u"TaxCategory/TaxExemptionReason");
            r.steuern.append(st);
        }

    // Without LegalMonetaryTotal, one combined field name is recorded as missing instead of one
    // per total, and all totals keep their defaults.
    if (const Knoten* s = w.kind(u"LegalMonetaryTotal")) {
        r.summePositionen = l.betrag(s->kind(u"LineExtensionAmount"), QStringLiteral("BT-106"), true);
        r.summeAbschlaege = l.betrag(s->kind(u"AllowanceTotalAmount"), QStringLiteral("BT-107"));
        r.summeZuschlaege = l.betrag(s->kind(u"ChargeTotalAmount"), QStringLiteral("BT-108"));
        r.netto = l.betrag(s->kind(u"TaxExclusiveAmount"), QStringLiteral("BT-109"), true);
        r.brutto = l.betrag(s->kind(u"TaxInclusiveAmount"), QStringLiteral("BT-112"), true);
        r.vorausbezahlt = l.betrag(s->kind(u"PrepaidAmount"), QStringLiteral("BT-113"));
        r.rundung = l.betrag(s->kind(u"PayableRoundingAmount"), QStringLiteral("BT-114"));
        r.zahlbetrag = l.betrag(s->kind(u"PayableAmount"), QStringLiteral("BT-115"), true);
    } else {
        l.betrag(nullptr, QStringLiteral("BT-106 … BT-115"), true);
    }

    // Only lines of the element name matching the root form are read. Quantity and price are kept
    // as text with the unit code, while the line amount is parsed and required.
    for (const Knoten* z : w.alle(gutschriftform ? u"CreditNoteLine" : u"InvoiceLine")) {
        Position p;
        p.nummer = z->wert(u"ID");
        p.bezeichnung = z->wert(u"Item/Name");
        const Knoten* menge = z->kind(gutschriftform ? u"CreditedQuantity" : u"InvoicedQuantity");
        p.menge = menge ? menge->text.trimmed() : QString();
        p.einheit = menge ? menge->attribut(QStringLiteral("unitCode")) : QString();
        p.nettopreis = z->wert(u"Price/PriceAmount");
        p.nettobetrag = l.betrag(z->kind(u"LineExtensionAmount"), QStringLiteral("BT-131"), true);
        p.kategorie = z->wert(u"Item/ClassifiedTaxCategory/ID");
        p.satz = l.satz(z->wert(u"Item/ClassifiedTaxCategory/Percent"), QStringLiteral("BT-152"));
        r.positionen.append(p);
    }
}

// UN/CEFACT CII ------------------------------------------------------------

Partei ciiPartei(const Knoten* p)
{
    Partei partei;
    if (!p)
        return partei;
    partei.name = p->wert(u"Name");
    partei.handelsname = p->wert(u"SpecifiedLegalOrganization/TradingBusinessName");
    if (const Knoten* a = p->kind(u"PostalTradeAddress")) {
        partei.anschrift.zeile1 = a->wert(u"LineOne");
        partei.anschrift.zeile2 = a->wert(u"LineTwo");
        partei.anschrift.zeile3 = a->wert(u"LineThree");
        partei.anschrift.plz = a->wert(u"PostcodeCode");
        partei.anschrift.ort = a->wert(u"CityName");
        partei.anschrift.land = a->wert(u"CountryID");
    }
    // Only registrations with scheme VA or FC are used, and only the first of each; IDs with other
    // schemes are skipped.
    for (const Knoten* s : p->alle(u"SpecifiedTaxRegistration")) {
        const Knoten* id = s->kind(u"ID");
        if (!id)
            continue;
        const QString schema = id->attribut(QStringLiteral("schemeID"));
        if (schema == QLatin1String("VA") && partei.ustIdNr.isEmpty())
            partei.ustIdNr = id->text.simplified();
        else if (schema == QLatin1String("FC") && partei.steuernummer.isEmpty())
            partei.steuernummer = id->text.simplified();
    }
    partei.kontakt = p->wert(u"DefinedTradeContact/PersonName");
    partei.telefon = p->wert(u"DefinedTradeContact/TelephoneUniversalCommunication/CompleteNumber");
    partei.email = p->wert(u"DefinedTradeContact/EmailURIUniversalCommunication/URIID");
    return partei;
}

void ciiLesen(const Knoten& w, Rechnung& r, Leser& l)
{
    r.syntax = Syntax::Cii;
    r.profil = w.wert(u"ExchangedDocumentContext/GuidelineSpecifiedDocumentContextParameter/ID");
    const Knoten* dok = w.kind(u"ExchangedDocument");
    // A missing ExchangedDocument, transaction, agreement or settlement is replaced by this empty
    // node. Every lookup below then returns empty values without null checks.
    const Knoten leer;
    if (!dok)
        dok = &leer;
    r.nummer = dok->wert(u"ID");
    r.typcode = dok->wert(u"TypeCode");
    // CII has a single root form, so only the type code marks a credit note.
    r.gutschrift = kGutschriftcodes.contains(r.typcode);
    r.datum = ciiDatum(dok->kind(u"IssueDateTime"));
    for (const Knoten* n : dok->alle(u"IncludedNote"))
        r.bemerkungen << n->wert(u"Content");

    const Knoten* vorgang = w.kind(u"SupplyChainTradeTransaction");
    if (!vorgang)
        vorgang = &leer;
    const Knoten* vereinbarung = vorgang->kind(u"ApplicableHeaderTradeAgreement");
    if (!vereinbarung)
        vereinbarung = &leer;
    const Knoten* abrechnung = vorgang->kind(u"ApplicableHeaderTradeSettlement");
    if (!abrechnung)
        abrechnung = &leer;
    r.kaeuferreferenz = vereinbarung->wert(u"BuyerReference");
    r.verkaeufer = ciiPartei(vereinbarung->kind(u"SellerTradeParty"));
    r.kaeufer = ciiPartei(vereinbarung->kind(u"BuyerTradeParty"));
    r.lieferdatum = ciiDatum(vorgang->pfad(u"ApplicableHeaderTradeDelivery/ActualDeliverySupplyChainEvent/OccurrenceDateTime"));

    r.waehrung = abrechnung->wert(u"InvoiceCurrencyCode");
    r.leistungVon = ciiDatum(abrechnung->pfad(u"BillingSpecifiedPeriod/StartDateTime"));
    r.leistungBis = ciiDatum(abrechnung->pfad(u"BillingSpecifiedPeriod/EndDateTime"));
    r.bezugRechnung = abrechnung->wert(u"InvoiceReferencedDocument/IssuerAssignedID");
    r.bezugDatum = ciiDatum(abrechnung->pfad(u"InvoiceReferencedDocument/FormattedIssueDateTime"));
    // CII carries one payment reference for the whole document; it is copied into every payment
    // means.
    const QString zweck = abrechnung->wert(u"PaymentReference");
    for (const Knoten* z : abrechnung->alle(u"SpecifiedTradeSettlementPaymentMeans")) {
        Zahlung zahlung;
        zahlung.code = z->wert(u"TypeCode");
        zahlung.verwendungszweck = zweck;
        zahlung.iban = z->wert(u"PayeePartyCreditorFinancialAccount/IBANID");
        // The IBAN comes first; a proprietary account ID is used only when there is no IBAN.
        if (zahlung.iban.isEmpty())
            zahlung.iban = z->wert(u"PayeePartyCreditorFinancialAccount/ProprietaryID");
        zahlung.kontoinhaber = z->wert(u"PayeePartyCreditorFinancialAccount/AccountName");
        zahlung.bic = z->wert(u"PayeeSpecifiedCreditorFinancialInstitution/BICID");
        r.zahlungen.append(zahlung);
    }
    QStringList bedingungen;
    for (const Knoten* t : abrechnung->alle(u"SpecifiedTradePaymentTerms")) {
        if (!t->wert(u"Description").isEmpty())
            bedingungen << t->wert(u"Description");
        // The first terms element with a valid due date sets it. Descriptions from all terms are
        // joined line by line.
        if (!r.faellig.isValid())
            r.faellig = ciiDatum(t->kind(u"DueDateDateTime"));
    }
    r.zahlungsbedingungen = bedingungen.join(QLatin1Char('\n'));

    for (const Knoten* a : abrechnung->alle(u"SpecifiedTradeAllowanceCharge")) {
        Zuschlag z;
        z.istZuschlag = a->wert(u"ChargeIndicator/Indicator") == QLatin1String("true");
        z.betrag = l.betrag(a->kind(u"ActualAmount"), z.istZuschlag ? QStringLiteral("BT-99") : QStringLiteral("BT-92"));
        z.grund = a->wert(u"Reason");
        z.kategorie = a->wert(u"CategoryTradeTax/CategoryCode");
        z.satz = l.satz(a->wert(u"CategoryTradeTax/RateApplicablePercent"),
                        z.istZuschlag ? QStringLiteral("BT-103") : QStringLiteral("BT-96"));
        r.zuschlaege.append(z);
    }
    // Each ApplicableTradeTax directly under the settlement is one breakdown row; basis and tax
    // amount are required for each.
    for (const Knoten* t : abrechnung->alle(u"ApplicableTradeTax")) {
        Steuer st;
        st.basis = l.betrag(t->kind(u"BasisAmount"), QStringLiteral("BT-116"), true);
        st.betrag = l.betrag(t->kind(u"CalculatedAmount"), QStringLiteral("BT-117"), true);
        st.kategorie = t->wert(u"CategoryCode");
        st.satz = l.satz(t->wert(u"RateApplicablePercent"), QStringLiteral("BT-119"));
        st.befreiungsgrund = t->wert(u"ExemptionReason");
        r.steuern.append(st);
    }
    if (const Knoten* s = abrechnung->kind(u"SpecifiedTradeSettlementHeaderMonetarySummation")) {
        r.summePositionen = l.betrag(s->kind(u"LineTotalAmount"), QStringLiteral("BT-106"), true);
        r.summeZuschlaege = l.betrag(s->kind(u"ChargeTotalAmount"), QStringLiteral("BT-108"));
        r.summeAbschlaege = l.betrag(s->kind(u"AllowanceTotalAmount"), QStringLiteral("BT-107"));
        r.netto = l.betrag(s->kind(u"TaxBasisTotalAmount"), QStringLiteral("BT-109"), true);
        // TaxTotalAmount may occur more than once; the one in the invoice currency is taken.
        r.steuerbetrag = l.betrag(inWaehrung(s->alle(u"TaxTotalAmount"), r.waehrung), QStringLiteral("BT-110"));
        r.rundung = l.betrag(s->kind(u"RoundingAmount"), QStringLiteral("BT-114"));
        r.brutto = l.betrag(s->kind(u"GrandTotalAmount"), QStringLiteral("BT-112"), true);
        r.vorausbezahlt = l.betrag(s->kind(u"TotalPrepaidAmount"), QStringLiteral("BT-113"));
        r.zahlbetrag = l.betrag(s->kind(u"DuePayableAmount"), QStringLiteral("BT-115"), true);
    } else {
        l.betrag(nullptr, QStringLiteral("BT-106 … BT-115"), true);
    }

    for (const Knoten* z : vorgang->alle(u"IncludedSupplyChainTradeLineItem")) {
        Position p;
        p.nummer = z->wert(u"AssociatedDocumentLineDocument/LineID");
        p.bezeichnung = z->wert(u"SpecifiedTradeProduct/Name");
        p.nettopreis = z->wert(u"SpecifiedLineTradeAgreement/NetPriceProductTradePrice/ChargeAmount");
        const Knoten* menge = z->pfad(u"SpecifiedLineTradeDelivery/BilledQuantity");
        p.menge = menge ? menge->text.trimmed() : QString();
        p.einheit = menge ? menge->attribut(QStringLiteral("unitCode")) : QString();
        const Knoten* abr = z->kind(u"SpecifiedLineTradeSettlement");
        if (!abr)
            abr = &leer;
        // More than one tax entry on a line is refused. With none, category and rate stay empty,
        // and the line then matches only a breakdown row with the same empty values in Pruefen.
        const QList<const Knoten*> steuern = abr->alle(u"ApplicableTradeTax");
        if (steuern.size() > 1)
            throw Abgelehnt(QStringLiteral("Die Position %1 hat mehr als eine Umsatzsteuerangabe (CII-SR-454).").arg(p.nummer));
        if (!steuern.isEmpty()) {
            p.kategorie = steuern.first()->wert(u"CategoryCode");
            p.satz = l.satz(steuern.first()->wert(u"RateApplicablePercent"), QStringLiteral("BT-152"));
        }
        p.nettobetrag = l.betrag(abr->pfad(u"SpecifiedTradeSettlementLineMonetarySummation/LineTotalAmount"),
                                 QStringLiteral("BT-131"), true);
        r.positionen.append(p);
    }
}

// Messages name amounts in German form.
QString zahl(Betrag b)
{
    return b.text();
}

QString satzText(Prozent p)
{
    return p.textKurz() + QStringLiteral(" %");
}

// The rule of the breakdown per category (BR-S-08 for "S", …).
QString basisregel(const QString& kategorie)
{
    // Categories whose rule code differs from the letter are mapped; any other category is used as
    // it stands. "S" gives "BR-S-08" and "K" gives "BR-IC-08".
    static const QHash<QString, QString> regeln = {{QStringLiteral("S"), QStringLiteral("S")},
                                                   {QStringLiteral("Z"), QStringLiteral("Z")},
                                                   {QStringLiteral("E"), QStringLiteral("E")},
                                                   {QStringLiteral("AE"), QStringLiteral("AE")},
                                                   {QStringLiteral("K"), QStringLiteral("IC")},
                                                   {QStringLiteral("G"), QStringLiteral("G")},
                                                   {QStringLiteral("O"), QStringLiteral("O")},
                                                   {QStringLiteral("L"), QStringLiteral("IG")},
                                                   {QStringLiteral("M"), QStringLiteral("IP")}};
    return QStringLiteral("BR-%1-08").arg(regeln.value(kategorie, kategorie));
}

} // namespace

Rechnung Lesen(const QByteArray& inhalt)
{
    // The size is checked before any parsing or PDF extraction.
    if (inhalt.size() > Hoechstgroesse)
        throw Abgelehnt(QStringLiteral("Die Datei ist größer als 50 MB und wird nicht gelesen."));
    Rechnung r;
    QByteArray xml = inhalt;
    // A PDF may have bytes before its header; an XML text naming "%PDF-" is no PDF.
    const qsizetype pdfKopf = inhalt.left(1024).indexOf("%PDF-");
    // The input counts as a PDF only when "%PDF-" appears in the first 1024 bytes with no '<'
    // before it.
    if (pdfKopf >= 0 && !inhalt.left(pdfKopf).contains('<')) {
        std::optional<QByteArray> eingebettet;
        // Errors of the PDF reader, thrown as std::runtime_error, become one German refusal. A PDF
        // without embedded invoice XML is refused with its own message.
        try {
            eingebettet = PdfAnhang::RechnungsXml(inhalt, Hoechstgroesse);
        } catch (const std::runtime_error&) {
            throw Abgelehnt(QStringLiteral("Das PDF ist beschädigt oder verschlüsselt; eine eingebettete E-Rechnung ließ "
                                           "sich nicht lesen."));
        }
        if (!eingebettet)
            throw Abgelehnt(QStringLiteral("Das PDF enthält keine eingebettete E-Rechnung (ZUGFeRD / Factur-X). Bitte "
                                           "fordern Sie die Rechnung als E-Rechnung an."));
        xml = *eingebettet;
        r.ausPdf = true;
    }
    const Knoten wurzel = xmlLesen(xml);
    Leser leser;
    // The root decides the syntax. A UBL root must carry the namespace built for its own name, and
    // a CII root the CII namespace. Anything else is refused, naming the root.
    if ((wurzel.name == QLatin1String("Invoice") || wurzel.name == QLatin1String("CreditNote"))
        && wurzel.ns == UblNamensraum(wurzel.name))
        ublLesen(wurzel, r, leser);
    else if (wurzel.name == QLatin1String("CrossIndustryInvoice") && wurzel.ns == kCii)
        ciiLesen(wurzel, r, leser);
    else
        throw Abgelehnt(QStringLiteral("Die Datei ist keine E-Rechnung: das Wurzelelement „%1“ ist weder eine UBL-Rechnung "
                                       "noch eine CII-Rechnung.")
                            .arg(wurzel.name));
    // Kept for Pruefen: the required totals the file leaves out.
    r.fehlendePflichtfelder = leser.fehlend();
    return r;
}

Rechnung DateiLesen(const QString& pfad, QByteArray* inhalt)
{
    QFile datei(pfad);
    // The size comes from the file info before opening. Reading at most one byte past the limit
    // lets Lesen refuse a file that grew in the meantime.
    if (QFileInfo(pfad).size() > Hoechstgroesse)
        throw Abgelehnt(QStringLiteral("Die Datei ist größer als 50 MB und wird nicht gelesen."));
    if (!datei.open(QIODevice::ReadOnly))
        throw Abgelehnt(QStringLiteral("Die Datei %1 lässt sich nicht lesen: %2").arg(pfad, datei.errorString()));
    const QByteArray bytes = datei.read(Hoechstgroesse + 1);
    const Rechnung r = Lesen(bytes);
    // The raw bytes are handed back only after a successful read, so a refused file leaves *inhalt
    // unchanged.
    if (inhalt)
        *inhalt = bytes;
    return r;
}

// Collects every problem instead of stopping at the first one; an empty list means the model
// passed.
QStringList Pruefen(const Rechnung& r)
{
    QStringList m;
    if (r.nummer.isEmpty())
        m << QStringLiteral("Die Rechnungsnummer (BT-1) fehlt.");
    if (!r.datum.isValid())
        m << QStringLiteral("Das Rechnungsdatum (BT-2) fehlt oder ist ungültig.");
    // Only euro invoices are accepted; any other currency is reported with its code.
    if (r.waehrung.isEmpty())
        m << QStringLiteral("Die Währung (BT-5) fehlt.");
    else if (r.waehrung != QLatin1String("EUR"))
        m << QStringLiteral("Die Rechnung ist in %1 ausgestellt; übernommen werden nur Rechnungen in Euro (EUR).")
                 .arg(r.waehrung);
    if (r.verkaeufer.name.isEmpty())
        m << QStringLiteral("Der Name des Verkäufers (BT-27) fehlt.");
    if (r.kaeufer.name.isEmpty())
        m << QStringLiteral("Der Name des Käufers (BT-44) fehlt.");
    if (r.positionen.isEmpty())
        m << QStringLiteral("Die Rechnung hat keine Positionen (BR-16).");
    if (r.steuern.isEmpty())
        m << QStringLiteral("Die Umsatzsteueraufschlüsselung fehlt (BR-CO-18).");
    for (const QString& feld : r.fehlendePflichtfelder)
        m << QStringLiteral("Die Angabe %1 fehlt.").arg(feld);

    // Sums are rebuilt from the lists and compared exactly, to the cent, with the stated totals.
    // Absent optional totals read as defaults, so allowances without a stated allowance total are
    // reported.
    Betrag positionen, abschlaege, zuschlaege, steuer;
    for (const Position& p : r.positionen)
        positionen += p.nettobetrag;
    for (const Zuschlag& z : r.zuschlaege)
        (z.istZuschlag ? zuschlaege : abschlaege) += z.betrag;
    for (const Steuer& s : r.steuern)
        steuer += s.betrag;
    if (positionen != r.summePositionen)
        m << QStringLiteral("Summe der Positionen %1 ≠ Nettobetrag %2 (BR-CO-10)").arg(zahl(positionen), zahl(r.summePositionen));
    if (abschlaege != r.summeAbschlaege)
        m << QStringLiteral("Summe der Abschläge %1 ≠ Abschläge gesamt %2 (BR-CO-11)").arg(zahl(abschlaege), zahl(r.summeAbschlaege));
    if (zuschlaege != r.summeZuschlaege)
        m << QStringLiteral("Summe der Zuschläge %1 ≠ Zuschläge gesamt %2 (BR-CO-12)").arg(zahl(zuschlaege), zahl(r.summeZuschlaege));
    // Example: positions 100,00 with allowances 10,00 and charges 5,00 must give a net amount of
    // 95,00.
    if (r.summePositionen - r.summeAbschlaege + r.summeZuschlaege != r.netto)
        m << QStringLiteral("Nettobetrag %1 − Abschläge %2 + Zuschläge %3 ≠ Summe ohne Umsatzsteuer %4 (BR-CO-13)")
                 .arg(zahl(r.summePositionen), zahl(r.summeAbschlaege), zahl(r.summeZuschlaege), zahl(r.netto));
    if (steuer != r.steuerbetrag)
        m << QStringLiteral("Summe der Umsatzsteuer je Satz %1 ≠ Umsatzsteuer gesamt %2 (BR-CO-14)")
                 .arg(zahl(steuer), zahl(r.steuerbetrag));
    if (r.netto + r.steuerbetrag != r.brutto)
        m << QStringLiteral("Summe ohne Umsatzsteuer %1 + Umsatzsteuer %2 ≠ Gesamtbetrag %3 (BR-CO-15)")
                 .arg(zahl(r.netto), zahl(r.steuerbetrag), zahl(r.brutto));
    // Example: a gross amount of 119,00 with 19,00 prepaid and no rounding must give a payable
    // amount of 100,00.
    if (r.brutto - r.vorausbezahlt + r.rundung != r.zahlbetrag)
        m << QStringLiteral("Gesamtbetrag %1 − vorausbezahlt %2 + Rundung %3 ≠ Zahlbetrag %4 (BR-CO-16)")
                 .arg(zahl(r.brutto), zahl(r.vorausbezahlt), zahl(r.rundung), zahl(r.zahlbetrag));
    for (const Steuer& s : r.steuern) {
        // For each breakdown row the basis is rebuilt from positions, allowances and charges of
        // the same category and rate, with allowances counting negative.
        Betrag basis;
        for (const Position& p : r.positionen)
            if (p.kategorie == s.kategorie && p.satz == s.satz)
                basis += p.nettobetrag;
        for (const Zuschlag& z : r.zuschlaege)
            if (z.kategorie == s.kategorie && z.satz == s.satz)
                basis += z.istZuschlag ? z.betrag : -z.betrag;
        if (basis != s.basis)
            m << QStringLiteral("Positionen zu %1 (%2) ergeben %3 ≠ Bemessungsgrundlage %4 (%5)")
                     .arg(satzText(s.satz), s.kategorie, zahl(basis), zahl(s.basis), basisregel(s.kategorie));
        // The official rule allows one currency unit of rounding.
        const Betrag erwartet = Anteil(s.basis, s.satz);
        const Betrag abweichung = erwartet - s.betrag;
        // The absolute difference is compared with one whole unit. A stated 18,50 against an
        // expected 19,00 differs by 0,50 and passes; 18,00 differs by 1,00 and is reported.
        if ((abweichung.istNegativ() ? -abweichung : abweichung) >= Betrag::ganz(1))
            m << QStringLiteral("Umsatzsteuer zu %1: %2 ≠ %3 von %4 (BR-CO-17)")
                     .arg(satzText(s.satz), zahl(s.betrag), satzText(s.satz), zahl(s.basis));
    }
    return m;
}

QString UblNamensraum(const QString& art)
{
    // Fixed by the UBL 2.1 format (OASIS); it must stand exactly so.
    return QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:%1-2").arg(art);
}

QString BetragText(Betrag betrag)
{
    // Amount text followed by " EUR", the only currency Pruefen accepts.
    return betrag.text() + QStringLiteral(" EUR");
}

} // namespace ERechnungEingang
