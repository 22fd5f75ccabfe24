/*
 * Builds the UBL text of one e-invoice from a few fields. xml() first writes every line while
 * summing the nets per tax rate and overall. It then turns each rate's base into a TaxSubtotal
 * through Anteil and adds those taxes into the TaxTotal. Finally it joins the header, both
 * parties, payment, totals and lines into one document. Every total is derived from the same line
 * loop, and zahl prints all amounts with a dot and two decimals.
 */
#pragma once

// A received e-invoice as a supplier would send it: UBL 2.1 (XRechnung 3.0),
// lines at 19 % and 7 %, every sum consistent. Tests change single parts of
// the text to plant a fault.
#include "ERechnungEingang.h"
#include "Festkomma.h"

#include <QByteArray>
#include <QMap>
#include <QString>

struct ERechnungsmuster {
    QString nummer = QStringLiteral("WK-2026-0815");
    QString datum = QStringLiteral("2026-11-20");
    QString waehrung = QStringLiteral("EUR");
    QString verkaeufer = QStringLiteral("Werkstatt Nord GmbH");
    QString verkaeuferUstId = QStringLiteral("DE811234567");
    QString kaeufer = QStringLiteral("Spedition Muster");
    // Empty by default, so the buyer's Party carries no PartyTaxScheme block; a non-empty value
    // adds one with this VAT ID.
    QString kaeuferUstId;
    int positionen = 3;  // alternately 19 % and 7 %
    // Switches the root, line and quantity element names, the type code (381 instead of 380) and
    // drops the due date; the amounts are the same either way.
    bool gutschrift = false;

    // Prints units as the whole part and a two-digit fraction joined by a dot: 2050 gives "20.50",
    // and 705 gives "7.05".
    static QString zahl(Betrag b) { return QString::number(b.einheiten() / 100) + QLatin1Char('.')
                                           + QString::number(qAbs(b.einheiten() % 100)).rightJustified(2, QLatin1Char('0')); }

    // The net of line i (1-based): 10,50 … 80,50 in steps, exact cents.
    static Betrag zeilennetto(int i) { return Betrag::ausEinheiten((i % 8 + 1) * 1000 + 50); }
    static Prozent zeilensatz(int i) { return Prozent::ganz(i % 2 ? 19 : 7); }

    // The lines come first because the subtotals and totals need their sums. The document is then
    // assembled with the lines after the totals, the place UBL's element order gives them.
    QByteArray xml() const
    {
        const QString wurzel = gutschrift ? QStringLiteral("CreditNote") : QStringLiteral("Invoice");
        const QString zeile = gutschrift ? QStringLiteral("CreditNoteLine") : QStringLiteral("InvoiceLine");
        const QString menge = gutschrift ? QStringLiteral("CreditedQuantity") : QStringLiteral("InvoicedQuantity");
        QString zeilen;
        // Holds the net sum per rate, keyed by the rate's units. QMap keeps its keys ascending, so
        // the 7 % subtotal is written before the 19 % one. With three lines this gives 7 % → 30.50
        // and 19 % → 20.50 + 40.50 = 61.00.
        QMap<qint64, Betrag> basis;
        // The net of all lines, 91.50 for three lines; it becomes both LineExtensionAmount and
        // TaxExclusiveAmount below.
        Betrag summe;
        for (int i = 1; i <= positionen; ++i) {
            const Betrag netto = zeilennetto(i);
            const Prozent satz = zeilensatz(i);
            basis[satz.einheiten()] += netto;
            summe += netto;
            // The chained arg calls fill %1 and then %2; the multi-argument arg fills %3 to %6. %2
            // appears twice (line ID and item name), and %5 is both the line amount and the unit
            // price, since the quantity is always 1.
            zeilen += QStringLiteral("<cac:%1><cbc:ID>%2</cbc:ID><cbc:%3 unitCode=\"C62\">1</cbc:%3>"
                                     "<cbc:LineExtensionAmount currencyID=\"%4\">%5</cbc:LineExtensionAmount>"
                                     "<cac:Item><cbc:Name>Ersatzteil %2</cbc:Name><cac:ClassifiedTaxCategory><cbc:ID>S</cbc:ID>"
                                     "<cbc:Percent>%6</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>"
                                     "</cac:ClassifiedTaxCategory></cac:Item><cac:Price><cbc:PriceAmount currencyID=\"%4\">%5"
                                     "</cbc:PriceAmount></cac:Price></cac:%1>")
                          .arg(zeile)
                          .arg(i)
                          .arg(menge, waehrung, zahl(netto), QString::number(satz.einheiten() / 100));
        }
        QString steuern;
        Betrag steuer;
        // Writes one subtotal per rate. Its tax is Anteil of that rate's summed base, not a sum of
        // per-line taxes, and steuer adds these up so the TaxTotal equals the sum of the
        // subtotals.
        for (auto it = basis.constBegin(); it != basis.constEnd(); ++it) {
            const Prozent satz = Prozent::ausEinheiten(it.key());
            const Betrag betrag = Anteil(it.value(), satz);
            steuer += betrag;
            steuern += QStringLiteral("<cac:TaxSubtotal><cbc:TaxableAmount currencyID=\"%1\">%2</cbc:TaxableAmount>"
                                      "<cbc:TaxAmount currencyID=\"%1\">%3</cbc:TaxAmount><cac:TaxCategory><cbc:ID>S</cbc:ID>"
                                      "<cbc:Percent>%4</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>"
                                      "</cac:TaxCategory></cac:TaxSubtotal>")
                           .arg(waehrung, zahl(it.value()), zahl(betrag), QString::number(it.key() / 100));
        }
        // Builds a Party block. The tax scheme is put in at %2 only for a non-empty VAT ID, and
        // only the name is escaped for XML.
        const auto partei = [](const QString& name, const QString& ustId, const QString& ort) {
            return QStringLiteral("<cac:Party><cac:PostalAddress><cbc:StreetName>Hafenstraße 1</cbc:StreetName>"
                                  "<cbc:CityName>%3</cbc:CityName><cbc:PostalZone>20457</cbc:PostalZone><cac:Country>"
                                  "<cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country></cac:PostalAddress>%2"
                                  "<cac:PartyLegalEntity><cbc:RegistrationName>%1</cbc:RegistrationName></cac:PartyLegalEntity>"
                                  "<cac:Contact><cbc:Name>Buchhaltung</cbc:Name><cbc:Telephone>040 123</cbc:Telephone>"
                                  "<cbc:ElectronicMail>rechnung@example.org</cbc:ElectronicMail></cac:Contact></cac:Party>")
                .arg(name.toHtmlEscaped(),
                     ustId.isEmpty() ? QString()
                                     : QStringLiteral("<cac:PartyTaxScheme><cbc:CompanyID>%1</cbc:CompanyID><cac:TaxScheme>"
                                                      "<cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>")
                                           .arg(ustId),
                     ort);
        };
        // One multi-argument arg fills %1 to %12. %10 to %12 are the namespaces from
        // ERechnungEingang::UblNamensraum, the first taken for the root's name, so a credit note
        // gets its own namespace. %5 and %6 form the type code element, InvoiceTypeCode 380 or
        // CreditNoteTypeCode 381. TaxInclusiveAmount and PayableAmount are both summe + steuer,
        // since the text has no allowances or prepayment.
        const QString text =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<ubl:%1 xmlns:ubl=\"%10\" xmlns:cac=\"%11\" xmlns:cbc=\"%12\">"
                           "<cbc:CustomizationID>urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"
                           "</cbc:CustomizationID><cbc:ProfileID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</cbc:ProfileID>"
                           "<cbc:ID>%2</cbc:ID><cbc:IssueDate>%3</cbc:IssueDate>%4"
                           "<cbc:%5TypeCode>%6</cbc:%5TypeCode><cbc:DocumentCurrencyCode>%7</cbc:DocumentCurrencyCode>"
                           "<cbc:BuyerReference>04011000-12345-34</cbc:BuyerReference>"
                           "<cac:AccountingSupplierParty>%8</cac:AccountingSupplierParty>"
                           "<cac:AccountingCustomerParty>%9</cac:AccountingCustomerParty>")
                .arg(wurzel, nummer.toHtmlEscaped(), datum,
                     gutschrift ? QString() : QStringLiteral("<cbc:DueDate>2026-12-04</cbc:DueDate>"),
                     gutschrift ? QStringLiteral("CreditNote") : QStringLiteral("Invoice"),
                     gutschrift ? QStringLiteral("381") : QStringLiteral("380"), waehrung,
                     partei(verkaeufer, verkaeuferUstId, QStringLiteral("Hamburg")),
                     partei(kaeufer, kaeuferUstId, QStringLiteral("Bremen")), ERechnungEingang::UblNamensraum(wurzel),
                     ERechnungEingang::UblNamensraum(QStringLiteral("CommonAggregateComponents")),
                     ERechnungEingang::UblNamensraum(QStringLiteral("CommonBasicComponents")))
            + QStringLiteral("<cac:PaymentMeans><cbc:PaymentMeansCode>58</cbc:PaymentMeansCode><cac:PayeeFinancialAccount>"
                             "<cbc:ID>DE02120300000000202051</cbc:ID><cbc:Name>%1</cbc:Name></cac:PayeeFinancialAccount>"
                             "</cac:PaymentMeans><cac:PaymentTerms><cbc:Note>Zahlbar binnen 14 Tagen</cbc:Note></cac:PaymentTerms>")
                  .arg(verkaeufer.toHtmlEscaped())
            + QStringLiteral("<cac:TaxTotal><cbc:TaxAmount currencyID=\"%1\">%2</cbc:TaxAmount>%3</cac:TaxTotal>")
                  .arg(waehrung, zahl(steuer), steuern)
            + QStringLiteral("<cac:LegalMonetaryTotal><cbc:LineExtensionAmount currencyID=\"%1\">%2</cbc:LineExtensionAmount>"
                             "<cbc:TaxExclusiveAmount currencyID=\"%1\">%2</cbc:TaxExclusiveAmount>"
                             "<cbc:TaxInclusiveAmount currencyID=\"%1\">%3</cbc:TaxInclusiveAmount>"
                             "<cbc:PayableAmount currencyID=\"%1\">%3</cbc:PayableAmount></cac:LegalMonetaryTotal>")
                  .arg(waehrung, zahl(summe), zahl(summe + steuer))
            + zeilen + QStringLiteral("</ubl:%1>\n").arg(wurzel);
        // Returns UTF-8 bytes, matching the encoding named in the XML declaration.
        return text.toUtf8();
    }
};
