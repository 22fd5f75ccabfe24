/*
 * Builds the CII XML of an XRechnung from one printed invoice or credit note in the database.
 * `lesen` gathers everything into a `Daten` record: the header, service time, tax data, seller
 * (Mandant), buyer, payment method, positions and totals. Missing master data goes into a
 * `Fehlliste`, which throws one `Abgelehnt` naming every gap before the positions are read.
 * `schreiben` then emits the elements in schema order through the `Schreiber` wrapper, whose
 * `auf`/`zu` calls must stay balanced. The public functions map formats, payment methods and units
 * to codes, and `CiiXml`/`XRechnungSpeichern` tie reading and writing together.
 */
#include "ERechnung.h"

#include "Datenbank.h"
#include "Festkomma.h"
#include "Laender.h"
#include "Lastschrift.h"
#include "Rechnungsbestand.h"
#include "Recordset.h"
#include "Rechnungssummen.h"
#include "Speicherformat.h"
#include "Steuerregeln.h"

#include <QDate>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <functional>

namespace ERechnung {

namespace {

// Namespace URIs of the CII schema; `schreiben` binds them to the prefixes rsm, ram, qdt and udt
// before the root element.
const QString kRsm = QStringLiteral("urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
const QString kRam = QStringLiteral("urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100");
const QString kUdt = QStringLiteral("urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100");
const QString kQdt = QStringLiteral("urn:un:unece:uncefact:data:standard:QualifiedDataType:100");
// Written as the guideline ID in ExchangedDocumentContext; `kProzess` goes into the business
// process ID beside it.
const QString kProfil = QStringLiteral("urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0");
const QString kProzess = QStringLiteral("urn:fdc:peppol.eu:2017:poacc:billing:01:1.0");

// A decimal with a point and all places of the scale: -1234.5 -> "-1234.50".
QString dezimal(qint64 einheiten, int stellen)
{
    // Builds 10^stellen; with 2 places the scale is 100.
    qint64 skala = 1;
    for (int i = 0; i < stellen; ++i)
        skala *= 10;
    const bool negativ = einheiten < 0;
    // The magnitude is taken in unsigned arithmetic, so even the smallest qint64 negates without
    // signed overflow.
    const quint64 betrag = negativ ? 0 - static_cast<quint64>(einheiten) : static_cast<quint64>(einheiten);
    // Integer part first; the fraction is padded to full width, e.g. 1500 units at 3 places give
    // "1" and "500", so "1.500", and 5 units at 2 places give "0.05".
    QString text = QString::number(betrag / static_cast<quint64>(skala));
    if (stellen > 0)
        text += QLatin1Char('.') + QString::number(betrag % static_cast<quint64>(skala)).rightJustified(stellen, QLatin1Char('0'));
    return negativ ? QLatin1Char('-') + text : text;
}

// Amounts always carry two places, so 123450 units become "1234.50".
QString betrag(Betrag wert) { return dezimal(wert.einheiten(), 2); }

// Characters XML 1.0 cannot carry are left out; tab and line breaks stay.
QString xmlText(const QString& text)
{
    // Control characters below 0x20 other than tab, LF and CR are dropped, as are the
    // non-characters U+FFFE and U+FFFF; the result is also trimmed.
    QString sauber;
    sauber.reserve(text.size());
    for (const QChar zeichen : text) {
        const char16_t c = zeichen.unicode();
        if (c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
            if (c != 0xFFFE && c != 0xFFFF)
                sauber.append(zeichen);
    }
    return sauber.trimmed();
}

// Eight digits, matching the format="102" attribute that `Schreiber::datum` writes beside it.
QString datum102(const QDate& tag) { return tag.toString(QStringLiteral("yyyyMMdd")); }

// One invoice line as written to the XML; `nachlass` is derived as price × quantity − net, so a
// nonzero value becomes an allowance or a charge.
struct Position {
    QString text;
    QString einheit;
    Menge menge;
    Betrag preis;
    Betrag nachlass;  // discount as a line allowance
    Betrag netto;
};

// Address and mail data of seller or buyer, already passed through `xmlText`; `land` is the
// country code written as CountryID.
struct Partei {
    QString name, strasse, plz, ort, land, email;
};

// Everything `schreiben` needs, filled only by `lesen`; the writers read it and never change it.
struct Daten {
    Rechnungsschluessel schluessel;
    bool gutschrift = false;
    QDate datum;
    QStringList hinweise;
    Partei verkaeufer;
    QString telefon, ustId, steuernummer, iban, bic;
    Partei kaeufer;
    Steuerregeln::Steuerangaben steuer;
    QString kaeuferreferenz;
    QString zahlungsbedingung;
    Zahlweise zahlweise = Zahlweise::Ueberweisung;
    std::optional<Lastschrift::Einzug> einzug;  // mandate and creditor of a direct debit
    std::optional<QDate> faellig;
    Leistungszeit leistung;  // the header's service date or period, for all positions
    std::optional<Bezugsrechnung> bezug;   // the invoice a credit note credits
    QList<Position> positionen;
    Rechnungssummen summen;
};

// Collects the labels of blank required values so the user sees every gap in one message instead
// of one per try.
class Fehlliste
{
public:
    // Whitespace-only counts as missing; callers pass an empty value to record a label
    // unconditionally.
    void pruefen(const QString& wert, const QString& bezeichnung)
    {
        if (wert.trimmed().isEmpty())
            m_fehlt.append(bezeichnung);
    }
    // Throws only if something was recorded; nothing happens on an empty list.
    void melden() const
    {
        if (!m_fehlt.isEmpty())
            throw Abgelehnt(QStringLiteral("Für die E-Rechnung fehlt: ") + m_fehlt.join(QStringLiteral(", ")));
    }

private:
    QStringList m_fehlt;
};

// Checks the header and fills type, date, notes, payment term and due date; a missing, cancelled
// or draft invoice is refused before anything else is read.
void kopfLesen(Datenbank& db, Daten& d, Recordset& kopf)
{
    const QString nummer = d.schluessel.text();
    if (kopf.istLeer())
        throw Abgelehnt(QStringLiteral("Die Rechnung %1 gibt es nicht.").arg(nummer));
    const int status = kopf.zahl(QStringLiteral("Verarbeitungsstatus"));
    // Cancellation is tested before the draft test, so a cancelled invoice always gets the
    // cancellation message.
    if (status == Verarbeitungsstatus::Storniert)
        throw Abgelehnt(QStringLiteral("Die Rechnung %1 ist storniert und wird nicht als E-Rechnung ausgegeben.").arg(nummer));
    if (status < Verarbeitungsstatus::Gedruckt)
        throw Abgelehnt(QStringLiteral("Die Rechnung %1 ist noch nicht gedruckt; ein Entwurf wird nicht als E-Rechnung "
                                       "ausgegeben.")
                            .arg(nummer));
    d.gutschrift = kopf.jn(QStringLiteral("GutschriftJN"));
    d.datum = kopf.datum(QStringLiteral("DatumAnlage"));
    // Header and footer text become separate notes, in that order; blank ones are skipped.
    for (const char* spalte : {"Kopftext", "Fusstext"}) {
        const QString text = xmlText(kopf.text(QString::fromLatin1(spalte)));
        if (!text.isEmpty())
            d.hinweise.append(text);
    }
    // The term is looked up by the header's ID; if no row matches, the invoice simply has no terms
    // and no due date.
    const Werte bedingungID{kopf.feld(QStringLiteral("ZahlungsbedingungID"))};
    const Recordset bedingung = Recordset::sql(
        db, QStringLiteral("SELECT Zahlungsbedingung, Skontotage, Skonto1 FROM Zahlungsbedingungen WHERE ZahlungsbedingungID = ?"),
        bedingungID);
    if (!bedingung.istLeer()) {
        d.zahlungsbedingung = xmlText(bedingung.text(QStringLiteral("Zahlungsbedingung")));
        // Without a cash discount the term's days are the net days; with one
        // the text alone states the terms.
        if (bedingung.prozent(QStringLiteral("Skonto1")) == Prozent() && d.datum.isValid())
            d.faellig = d.datum.addDays(bedingung.zahl(QStringLiteral("Skontotage")));
    }
}

// Reads the seller from the Mandant's address record; d.steuer must already be filled, because the
// treatment decides whether the tax number or the VAT ID is required.
void mandantLesen(Datenbank& db, Daten& d, const QVariant& adressenID, Fehlliste& fehlt)
{
    const Recordset m = Recordset::sql(
        db, QStringLiteral("SELECT Name, Strasse, plz, Ort, Telefon, EMail, UStNr, IBAN, BIC, UStIdNr FROM Adressen WHERE AdressenID = ?"),
        {adressenID});
    // One entry covers the whole missing record, so the single field checks below are not run.
    if (m.istLeer()) {
        fehlt.pruefen({}, QStringLiteral("Mandant der Rechnung"));
        return;
    }
    // The seller's country is fixed to DE; all texts are cleaned for XML.
    d.verkaeufer = {xmlText(m.text(QStringLiteral("Name"))), xmlText(m.text(QStringLiteral("Strasse"))),
                    xmlText(m.text(QStringLiteral("plz"))), xmlText(m.text(QStringLiteral("Ort"))), QStringLiteral("DE"),
                    xmlText(m.text(QStringLiteral("EMail")))};
    d.telefon = xmlText(m.text(QStringLiteral("Telefon")));
    // Spaces are stripped from VAT ID and IBAN, and the IBAN is upper-cased, so "de12 3456"
    // becomes "DE123456".
    d.ustId = xmlText(m.text(QStringLiteral("UStIdNr"))).remove(QLatin1Char(' '));
    d.steuernummer = xmlText(m.text(QStringLiteral("UStNr")));
    d.iban = xmlText(m.text(QStringLiteral("IBAN"))).remove(QLatin1Char(' ')).toUpper();
    d.bic = xmlText(m.text(QStringLiteral("BIC")));
    fehlt.pruefen(d.verkaeufer.name, QStringLiteral("Name des Mandanten"));
    fehlt.pruefen(d.verkaeufer.strasse, QStringLiteral("Straße des Mandanten"));
    fehlt.pruefen(d.verkaeufer.plz, QStringLiteral("PLZ des Mandanten"));
    fehlt.pruefen(d.verkaeufer.ort, QStringLiteral("Ort des Mandanten"));
    fehlt.pruefen(d.telefon, QStringLiteral("Telefon des Mandanten"));
    fehlt.pruefen(d.verkaeufer.email, QStringLiteral("E-Mail des Mandanten"));
    fehlt.pruefen(d.iban, QStringLiteral("IBAN des Mandanten"));
    // A non-taxable invoice names no VAT ID: the tax number identifies the seller.
    if (d.steuer.steuer.behandlung == Steuerbehandlung::NichtSteuerbar)
        fehlt.pruefen(d.steuernummer, QStringLiteral("Steuernummer des Mandanten"));
    else
        fehlt.pruefen(d.ustId, QStringLiteral("USt-IdNr. des Mandanten"));
}

// Reads the buyer; the street is fetched but not required, matching `parteiSchreiben`, which
// leaves out an empty street.
void kundeLesen(Datenbank& db, Daten& d, const QVariant& kundenNr, Fehlliste& fehlt)
{
    const Recordset k = Recordset::sql(
        db, QStringLiteral("SELECT k.Name, k.Vorname, k.Strasse, k.plz, k.Ort, k.EMail, k.Kaeuferreferenz, l.Laendercode "
                           "FROM Kunden k LEFT JOIN Laender l ON l.LaenderID = k.LaenderID WHERE k.KundenNr = ?"),
        {kundenNr});
    if (k.istLeer()) {
        fehlt.pruefen({}, QStringLiteral("Kunde der Rechnung"));
        return;
    }
    const QString vorname = xmlText(k.text(QStringLiteral("Vorname")));
    const QString name = xmlText(k.text(QStringLiteral("Name")));
    // The name is "Vorname Name" when a first name exists, else the name alone; only the surname
    // is checked for blankness.
    d.kaeufer = {vorname.isEmpty() ? name : vorname + QLatin1Char(' ') + name, xmlText(k.text(QStringLiteral("Strasse"))),
                 xmlText(k.text(QStringLiteral("plz"))), xmlText(k.text(QStringLiteral("Ort"))),
                 Laender::isoCode(k.text(QStringLiteral("Laendercode"))), xmlText(k.text(QStringLiteral("EMail")))};
    d.kaeuferreferenz = xmlText(k.text(QStringLiteral("Kaeuferreferenz")));
    fehlt.pruefen(name, QStringLiteral("Name des Kunden"));
    fehlt.pruefen(d.kaeufer.plz, QStringLiteral("PLZ des Kunden"));
    fehlt.pruefen(d.kaeufer.ort, QStringLiteral("Ort des Kunden"));
    fehlt.pruefen(d.kaeufer.land, QStringLiteral("Land des Kunden (Ländercode)"));
    fehlt.pruefen(d.kaeufer.email, QStringLiteral("E-Mail des Kunden"));
    fehlt.pruefen(d.kaeuferreferenz, QStringLiteral("Käuferreferenz / Leitweg-ID des Kunden"));
    // Under reverse charge the buyer's VAT ID, taken from the tax data, becomes required.
    if (d.steuer.steuer.behandlung == Steuerbehandlung::ReverseCharge)
        fehlt.pruefen(d.steuer.kundenUStIdNr, QStringLiteral("USt-IdNr. des Kunden"));
}

// Reads the positions in their stored order and appends at most one travel-cost position; an
// invoice with no positions is refused.
void positionenLesen(Datenbank& db, Daten& d, bool tagespauschale, bool fahrtkosten)
{
    const Werte schluessel{d.schluessel.nummer, d.schluessel.jahr};
    // The loop reads columns by index, so the SELECT's column order must stay as it is.
    QSqlQuery p = db.abfragen(QStringLiteral("SELECT AnzahlStunden, Stundenlohn, Tagespauschale, Taetigkeit, Gesamt "
                                             "FROM qryRechnungsPositionenAnzeigen WHERE RechnungsNr = ? AND RechnungsJahr = ? "
                                             "ORDER BY Position"),
                              schluessel);
    while (p.next()) {
        Position pos;
        pos.text = xmlText(p.value(3).toString());
        // The unit is derived from the text before a default text is filled in, so an untitled
        // position gets "HUR" unless day rates apply.
        pos.einheit = Einheitencode(pos.text, tagespauschale);
        pos.menge = Speicherformat::zuMenge(p.value(0), QStringLiteral("AnzahlStunden"));
        // With day rates the day rate is the price, else the hourly rate; the quantity column
        // serves both.
        pos.preis = tagespauschale ? Speicherformat::zuBetrag(p.value(2), QStringLiteral("Tagespauschale"))
                                   : Speicherformat::zuBetrag(p.value(1), QStringLiteral("Stundenlohn"));
        pos.netto = Speicherformat::zuBetrag(p.value(4), QStringLiteral("Gesamt"));
        // Example: price 80.00 for 1.5 hours with a net of 110.00 leaves 10.00, written as a
        // discount; a negative result becomes a charge.
        pos.nachlass = pos.preis * pos.menge - pos.netto;
        if (pos.text.isEmpty())
            pos.text = QStringLiteral("Position %1").arg(d.positionen.size() + 1);
        d.positionen.append(pos);
    }
    if (d.positionen.isEmpty())
        throw Abgelehnt(QStringLiteral("Die Rechnung %1 hat keine Positionen und wird nicht als E-Rechnung ausgegeben.")
                            .arg(d.schluessel.text()));
    if (!fahrtkosten)
        return;
    const Recordset f = Recordset::sql(
        db, QStringLiteral("SELECT f.AnzahlFahrten, f.Kilometerbetrag, f.GefahreneKilometer, f.Positionstext, p.FahrPreis "
                           "FROM Fahrkosten f JOIN qryFahrpreise p ON p.RechnungsNr = f.RechnungsNr AND p.RechnungsJahr = f.RechnungsJahr "
                           "WHERE f.RechnungsNr = ? AND f.RechnungsJahr = ?"),
        schluessel);
    if (f.istLeer())
        return;
    Position fahrt;
    fahrt.text = xmlText(f.text(QStringLiteral("Positionstext")));
    if (fahrt.text.isEmpty())
        fahrt.text = QStringLiteral("Fahrtkosten");
    fahrt.einheit = QStringLiteral("KMT");
    // Kilometres per trip times the number of trips; with 12 km and 4 trips the quantity is 48.
    fahrt.menge = f.menge(QStringLiteral("GefahreneKilometer")) * f.zahl(QStringLiteral("AnzahlFahrten"));
    fahrt.preis = f.betrag(QStringLiteral("Kilometerbetrag"));
    fahrt.netto = f.betrag(QStringLiteral("FahrPreis"));
    fahrt.nachlass = fahrt.preis * fahrt.menge - fahrt.netto;
    d.positionen.append(fahrt);
}

// Reads the invoice in a fixed order. The header checks run first, and the tax data comes before
// seller and buyer, whose checks depend on it. The collected gaps are reported before positions
// and totals, so errors in master data come first.
Daten lesen(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    Daten d;
    d.schluessel = rechnung;
    Recordset kopf = Recordset::sql(db, QStringLiteral("SELECT * FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                                    {rechnung.nummer, rechnung.jahr});
    kopfLesen(db, d, kopf);
    // Without a stored service time an empty `Leistungszeit` is used, and neither delivery date
    // nor billing period is written.
    d.leistung = Rechnungsbestand::LeistungszeitLesen(db, rechnung).value_or(Leistungszeit{});
    d.steuer = Steuerregeln::Lesen(db, rechnung);
    Fehlliste fehlt;
    mandantLesen(db, d, kopf.feld(QStringLiteral("AdressenID")), fehlt);
    kundeLesen(db, d, kopf.feld(QStringLiteral("KundenNr")), fehlt);
    // The recipient's rules ask for the mandate of a direct debit and the
    // card of a card payment; without them the file would be refused there.
    // A credit note is paid out by transfer, whatever the customer pays by.
    if (!d.gutschrift)
        d.zahlweise = Rechnungsbestand::ZahlweiseLesen(db, rechnung);
    else
        d.bezug = Rechnungsbestand::BezugLesen(db, rechnung);
    // Only a debit note with a valid mandate and a valid creditor ID can be exported; card
    // payments are always recorded as missing data.
    if (d.zahlweise == Zahlweise::Lastschrift) {
        d.einzug = Lastschrift::EinzugLesen(db, rechnung);
        if (!d.einzug || !d.einzug->mandatGueltig)
            fehlt.pruefen({}, QStringLiteral("Mandatsreferenz und Konto des Kunden für die Lastschrift"));
        else if (!d.einzug->glaeubigerGueltig)
            fehlt.pruefen({}, QStringLiteral("Gläubiger-ID des Mandanten"));
    }
    else if (d.zahlweise == Zahlweise::Karte)
        fehlt.pruefen({}, QStringLiteral("Angaben zur Karte der Kartenzahlung"));
    // Throws here if anything was recorded; positions and totals are read only for complete master
    // data.
    fehlt.melden();
    positionenLesen(db, d, kopf.jn(QStringLiteral("TagespauschaleJN")), kopf.jn(QStringLiteral("FahrtkostenJN")));
    d.summen = RechnungssummenLesen(db, rechnung, Fahrtkosten::WiePapier);
    // Only a negative gross is refused; zero passes.
    if (d.summen.brutto.istNegativ())
        throw Abgelehnt(QStringLiteral("Die Rechnung %1 hat einen negativen Betrag und wird nicht als E-Rechnung ausgegeben.")
                            .arg(rechnung.text()));
    return d;
}

// Wraps a `QXmlStreamWriter` writing into the caller's byte array; `text` always writes in the ram
// namespace, and every `auf` needs a matching `zu`.
class Schreiber
{
public:
    explicit Schreiber(QByteArray* ziel) : m_xml(ziel) { m_xml.setAutoFormatting(true); }

    QXmlStreamWriter& xml() { return m_xml; }
    void auf(const QString& ns, const QString& name) { m_xml.writeStartElement(ns, name); }
    void zu() { m_xml.writeEndElement(); }
    void text(const QString& name, const QString& wert) { m_xml.writeTextElement(kRam, name, wert); }
    // Writes a ram element with one attribute and its text, e.g. BilledQuantity unitCode="HUR".
    void textMitAttribut(const QString& name, const QString& attribut, const QString& attributwert, const QString& wert)
    {
        auf(kRam, name);
        m_xml.writeAttribute(attribut, attributwert);
        m_xml.writeCharacters(wert);
        zu();
    }
    // Dates are udt:DateTimeString; a referenced document's date is qdt:.
    void datum(const QString& name, const QDate& tag, const QString& datumNs = kUdt)
    {
        auf(kRam, name);
        auf(datumNs, QStringLiteral("DateTimeString"));
        m_xml.writeAttribute(QStringLiteral("format"), QStringLiteral("102"));
        m_xml.writeCharacters(datum102(tag));
        zu();
        zu();
    }

private:
    // Writes to the byte array passed to the constructor, which must outlive the writer.
    QXmlStreamWriter m_xml;
};

// The VAT of a line or (kopf) the header's breakdown, by the invoice's
// treatment; the schema order is CalculatedAmount, TypeCode, ExemptionReason,
// BasisAmount, CategoryCode, ExemptionReasonCode, RateApplicablePercent.
void steuerSchreiben(Schreiber& s, const Daten& d, bool kopf)
{
    // The header breakdown always covers the whole invoice with the totals' single rate; there is
    // only ever one breakdown.
    const Steuerbehandlung behandlung = d.steuer.steuer.behandlung;
    const bool befreit = !Steuerbehandlungen::mitMwSt(behandlung);
    s.auf(kRam, QStringLiteral("ApplicableTradeTax"));
    if (kopf)
        s.text(QStringLiteral("CalculatedAmount"), betrag(d.summen.mwst));
    s.text(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
    if (kopf && befreit)
        s.text(QStringLiteral("ExemptionReason"), Steuerbehandlungen::hinweis(behandlung, d.steuer.steuer.befreiungsgrund));
    if (kopf)
        s.text(QStringLiteral("BasisAmount"), betrag(d.summen.netto));
    const QString kategorie = Steuerbehandlungen::kategorie(behandlung);
    s.text(QStringLiteral("CategoryCode"), kategorie);
    // The code is built from the category, so category "AE" gives "VATEX-EU-AE"; category "E" gets
    // no code.
    if (kopf && befreit && kategorie != QLatin1String("E"))
        s.text(QStringLiteral("ExemptionReasonCode"), QStringLiteral("VATEX-EU-") + kategorie);
    // Outside the scope of VAT a line has no rate; the breakdown carries 0,
    // which the German rules require of every breakdown.
    if (kopf || behandlung != Steuerbehandlung::NichtSteuerbar)
        s.text(QStringLiteral("RateApplicablePercent"), dezimal(befreit ? 0 : d.summen.satz.einheiten(), 2));
    s.zu();
}

// Writes one line item in schema order: document line, product, agreement, delivery, then
// settlement with tax, allowance or charge, and line total; `nummer` starts at 1.
void positionSchreiben(Schreiber& s, const Position& p, int nummer, const Daten& d)
{
    s.auf(kRam, QStringLiteral("IncludedSupplyChainTradeLineItem"));
    s.auf(kRam, QStringLiteral("AssociatedDocumentLineDocument"));
    s.text(QStringLiteral("LineID"), QString::number(nummer));
    s.zu();
    s.auf(kRam, QStringLiteral("SpecifiedTradeProduct"));
    s.text(QStringLiteral("Name"), p.text);
    s.zu();
    s.auf(kRam, QStringLiteral("SpecifiedLineTradeAgreement"));
    s.auf(kRam, QStringLiteral("NetPriceProductTradePrice"));
    s.text(QStringLiteral("ChargeAmount"), betrag(p.preis));
    s.zu();
    s.zu();
    s.auf(kRam, QStringLiteral("SpecifiedLineTradeDelivery"));
    // The quantity carries three places, so 1.5 hours (1500 units) print as "1.500".
    s.textMitAttribut(QStringLiteral("BilledQuantity"), QStringLiteral("unitCode"), p.einheit, dezimal(p.menge.einheiten(), 3));
    s.zu();
    s.auf(kRam, QStringLiteral("SpecifiedLineTradeSettlement"));
    steuerSchreiben(s, d, false);
    if (!p.nachlass.istNull()) {
        // A negative difference (rounding up) is a charge, a positive one the discount.
        s.auf(kRam, QStringLiteral("SpecifiedTradeAllowanceCharge"));
        s.auf(kRam, QStringLiteral("ChargeIndicator"));
        // A charge has Indicator true; ActualAmount is always written as a positive value.
        s.xml().writeTextElement(kUdt, QStringLiteral("Indicator"), p.nachlass.istNegativ() ? QStringLiteral("true")
                                                                                             : QStringLiteral("false"));
        s.zu();
        s.text(QStringLiteral("ActualAmount"), betrag(p.nachlass.istNegativ() ? -p.nachlass : p.nachlass));
        s.text(QStringLiteral("Reason"), p.nachlass.istNegativ() ? QStringLiteral("Rundung") : QStringLiteral("Rabatt"));
        s.zu();
    }
    s.auf(kRam, QStringLiteral("SpecifiedTradeSettlementLineMonetarySummation"));
    s.text(QStringLiteral("LineTotalAmount"), betrag(p.netto));
    s.zu();
    s.zu();
    s.zu();
}

// `kennung` (BT-29) only where no VAT ID may identify the seller.
void parteiSchreiben(Schreiber& s, const QString& rolle, const Partei& p, const std::function<void()>& kontakt,
                     const QStringList& steuerIds, const QString& kennung = {})
{
    // Writes a seller or buyer party. `steuerIds` holds pairs of scheme and value; pairs with an
    // empty value are skipped, and a trailing unpaired entry is ignored.
    s.auf(kRam, rolle);
    if (!kennung.isEmpty())
        s.text(QStringLiteral("ID"), kennung);
    s.text(QStringLiteral("Name"), p.name);
    // An empty `std::function` (as passed for the buyer) writes no contact.
    if (kontakt)
        kontakt();
    s.auf(kRam, QStringLiteral("PostalTradeAddress"));
    if (!p.plz.isEmpty())
        s.text(QStringLiteral("PostcodeCode"), p.plz);
    if (!p.strasse.isEmpty())
        s.text(QStringLiteral("LineOne"), p.strasse);
    // City and country are always written, even when empty.
    s.text(QStringLiteral("CityName"), p.ort);
    s.text(QStringLiteral("CountryID"), p.land);
    s.zu();
    s.auf(kRam, QStringLiteral("URIUniversalCommunication"));
    s.textMitAttribut(QStringLiteral("URIID"), QStringLiteral("schemeID"), QStringLiteral("EM"), p.email);
    s.zu();
    for (int i = 0; i + 1 < steuerIds.size(); i += 2) {
        if (steuerIds.at(i + 1).isEmpty())
            continue;
        s.auf(kRam, QStringLiteral("SpecifiedTaxRegistration"));
        s.textMitAttribut(QStringLiteral("ID"), QStringLiteral("schemeID"), steuerIds.at(i), steuerIds.at(i + 1));
        s.zu();
    }
    s.zu();
}

void vereinbarungSchreiben(Schreiber& s, const Daten& d)
{
    // Outside the scope of VAT neither side names a VAT ID; the seller is
    // identified by its tax number. Reverse charge needs the buyer's.
    const bool nichtSteuerbar = d.steuer.steuer.behandlung == Steuerbehandlung::NichtSteuerbar;
    // The buyer reference is always written; `kundeLesen` requires it, so it is never empty here.
    s.auf(kRam, QStringLiteral("ApplicableHeaderTradeAgreement"));
    s.text(QStringLiteral("BuyerReference"), d.kaeuferreferenz);
    parteiSchreiben(
        s, QStringLiteral("SellerTradeParty"), d.verkaeufer,
        [&] {
            s.auf(kRam, QStringLiteral("DefinedTradeContact"));
            s.text(QStringLiteral("PersonName"), d.verkaeufer.name);
            s.auf(kRam, QStringLiteral("TelephoneUniversalCommunication"));
            s.text(QStringLiteral("CompleteNumber"), d.telefon);
            s.zu();
            s.auf(kRam, QStringLiteral("EmailURIUniversalCommunication"));
            s.text(QStringLiteral("URIID"), d.verkaeufer.email);
            s.zu();
            s.zu();
        },
        {QStringLiteral("VA"), nichtSteuerbar ? QString() : d.ustId, QStringLiteral("FC"), d.steuernummer},
        nichtSteuerbar ? d.steuernummer : QString());
    // The buyer gets no contact and at most its VAT ID, blanked when not taxable.
    parteiSchreiben(s, QStringLiteral("BuyerTradeParty"), d.kaeufer, {},
                    {QStringLiteral("VA"), nichtSteuerbar ? QString() : d.steuer.kundenUStIdNr});
    s.zu();
}

// A single service date is the actual delivery date; a period goes into the settlement.
void lieferungSchreiben(Schreiber& s, const Leistungszeit& leistung)
{
    // The delivery element is always written, even when it ends up empty.
    s.auf(kRam, QStringLiteral("ApplicableHeaderTradeDelivery"));
    // A period is not written here; `abrechnungSchreiben` writes it as BillingSpecifiedPeriod.
    if (leistung.beginn.isValid() && !leistung.istZeitraum()) {
        s.auf(kRam, QStringLiteral("ActualDeliverySupplyChainEvent"));
        s.datum(QStringLiteral("OccurrenceDateTime"), leistung.beginn);
        s.zu();
    }
    s.zu();
}

// BT-25/BT-26: the invoice a credit note credits; the schema puts it right
// after the totals.
void bezugSchreiben(Schreiber& s, const Daten& d)
{
    if (!d.bezug)
        return;
    // The credited invoice's number and date; the date uses the qdt namespace.
    s.auf(kRam, QStringLiteral("InvoiceReferencedDocument"));
    s.text(QStringLiteral("IssuerAssignedID"), d.bezug->rechnung.text());
    s.datum(QStringLiteral("FormattedIssueDateTime"), d.bezug->datum, kQdt);
    s.zu();
}

void abrechnungSchreiben(Schreiber& s, const Daten& d)
{
    // Elements follow the schema order; the creditor ID and payment reference precede the
    // currency.
    s.auf(kRam, QStringLiteral("ApplicableHeaderTradeSettlement"));
    // BT-90: the creditor identifier of a direct debit.
    if (d.einzug)
        s.text(QStringLiteral("CreditorReferenceID"), d.einzug->glaeubigerID);
    // The payment reference is the invoice text, e.g. "Rechnung " followed by `schluessel.text()`.
    s.text(QStringLiteral("PaymentReference"), QStringLiteral("Rechnung ") + d.schluessel.text());
    s.text(QStringLiteral("InvoiceCurrencyCode"), QStringLiteral("EUR"));
    s.auf(kRam, QStringLiteral("SpecifiedTradeSettlementPaymentMeans"));
    s.text(QStringLiteral("TypeCode"), Zahlungsmittelcode(d.zahlweise));
    // BT-91: the account debited.
    if (d.einzug) {
        s.auf(kRam, QStringLiteral("PayerPartyDebtorFinancialAccount"));
        s.text(QStringLiteral("IBANID"), d.einzug->mandat.iban);
        s.zu();
    }
    // The account to pay into belongs to a transfer only.
    if (d.zahlweise == Zahlweise::Ueberweisung) {
        s.auf(kRam, QStringLiteral("PayeePartyCreditorFinancialAccount"));
        s.text(QStringLiteral("IBANID"), d.iban);
        s.zu();
        if (!d.bic.isEmpty()) {
            s.auf(kRam, QStringLiteral("PayeeSpecifiedCreditorFinancialInstitution"));
            s.text(QStringLiteral("BICID"), d.bic);
            s.zu();
        }
    }
    s.zu();
    // The header tax breakdown comes after the payment means and before the billing period.
    steuerSchreiben(s, d, true);
    if (d.leistung.istZeitraum()) {
        s.auf(kRam, QStringLiteral("BillingSpecifiedPeriod"));
        s.datum(QStringLiteral("StartDateTime"), d.leistung.beginn);
        s.datum(QStringLiteral("EndDateTime"), d.leistung.ende);
        s.zu();
    }
    // Payment terms are written only when there is a description, a due date or a mandate.
    if (!d.zahlungsbedingung.isEmpty() || d.faellig || d.einzug) {
        s.auf(kRam, QStringLiteral("SpecifiedTradePaymentTerms"));
        if (!d.zahlungsbedingung.isEmpty())
            s.text(QStringLiteral("Description"), d.zahlungsbedingung);
        if (d.faellig)
            s.datum(QStringLiteral("DueDateDateTime"), *d.faellig);
        // BT-89: the mandate reference.
        if (d.einzug)
            s.text(QStringLiteral("DirectDebitMandateID"), d.einzug->mandat.referenz);
        s.zu();
    }
    s.auf(kRam, QStringLiteral("SpecifiedTradeSettlementHeaderMonetarySummation"));
    s.text(QStringLiteral("LineTotalAmount"), betrag(d.summen.netto));
    // Net serves both as line total and tax basis, and gross as grand total and amount due, since
    // no header allowances or prepayments are written.
    s.text(QStringLiteral("TaxBasisTotalAmount"), betrag(d.summen.netto));
    s.textMitAttribut(QStringLiteral("TaxTotalAmount"), QStringLiteral("currencyID"), QStringLiteral("EUR"), betrag(d.summen.mwst));
    s.text(QStringLiteral("GrandTotalAmount"), betrag(d.summen.brutto));
    s.text(QStringLiteral("DuePayableAmount"), betrag(d.summen.brutto));
    s.zu();
    // The credited invoice goes right after the totals and inside the settlement, before the
    // settlement closes.
    bezugSchreiben(s, d);
    s.zu();
}

// Writes the whole document into a fresh byte array; namespaces are declared before the root so
// every element uses the fixed prefixes.
QByteArray schreiben(const Daten& d)
{
    QByteArray ausgabe;
    Schreiber s(&ausgabe);
    QXmlStreamWriter& xml = s.xml();
    xml.writeStartDocument();
    xml.writeNamespace(kRsm, QStringLiteral("rsm"));
    xml.writeNamespace(kRam, QStringLiteral("ram"));
    xml.writeNamespace(kQdt, QStringLiteral("qdt"));
    xml.writeNamespace(kUdt, QStringLiteral("udt"));
    s.auf(kRsm, QStringLiteral("CrossIndustryInvoice"));

    s.auf(kRsm, QStringLiteral("ExchangedDocumentContext"));
    s.auf(kRam, QStringLiteral("BusinessProcessSpecifiedDocumentContextParameter"));
    s.text(QStringLiteral("ID"), kProzess);
    s.zu();
    s.auf(kRam, QStringLiteral("GuidelineSpecifiedDocumentContextParameter"));
    s.text(QStringLiteral("ID"), kProfil);
    s.zu();
    s.zu();

    s.auf(kRsm, QStringLiteral("ExchangedDocument"));
    s.text(QStringLiteral("ID"), d.schluessel.text());
    // The type code distinguishes a credit note from an invoice by `gutschrift`.
    s.text(QStringLiteral("TypeCode"), d.gutschrift ? QStringLiteral("381") : QStringLiteral("380"));
    s.datum(QStringLiteral("IssueDateTime"), d.datum);
    for (const QString& hinweis : d.hinweise) {
        s.auf(kRam, QStringLiteral("IncludedNote"));
        s.text(QStringLiteral("Content"), hinweis);
        s.zu();
    }
    s.zu();

    s.auf(kRsm, QStringLiteral("SupplyChainTradeTransaction"));
    // Line numbers start at 1; items precede agreement, delivery and settlement as the schema
    // requires.
    for (int i = 0; i < d.positionen.size(); ++i)
        positionSchreiben(s, d.positionen.at(i), i + 1, d);
    vereinbarungSchreiben(s, d);
    lieferungSchreiben(s, d.leistung);
    abrechnungSchreiben(s, d);
    s.zu();

    s.zu();
    xml.writeEndDocument();
    return ausgabe;
}

} // namespace

// Case-insensitive and trimmed, so " XRechnung " is recognised; any other text yields no format.
std::optional<Format> FormatLesen(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("xrechnung"))
        return Format::XRechnung;
    if (t == QLatin1String("zugferd"))
        return Format::Zugferd;
    return std::nullopt;
}

// The prefix follows the header's credit-note flag, and XRechnung gets ".xml" while ZUGFeRD gets
// ".pdf", e.g. "Gutschrift-" + number + ".xml".
QString Dateiname(Datenbank& db, const Rechnungsschluessel& rechnung, Format format)
{
    const bool gutschrift =
        db.wert(QStringLiteral("SELECT GutschriftJN FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                {rechnung.nummer, rechnung.jahr})
            .toInt()
        != 0;
    return (gutschrift ? QStringLiteral("Gutschrift-") : QStringLiteral("Rechnung-")) + rechnung.text() + (format == Format::XRechnung ? QStringLiteral(".xml") : QStringLiteral(".pdf"));
}

QString Zahlungsmittelcode(Zahlweise zahlweise)
{
    // Each payment method maps to its code; Sonstige and any value outside the switch fall through
    // to "1".
    switch (zahlweise) {
    case Zahlweise::Ueberweisung:
        return QStringLiteral("58");
    case Zahlweise::Lastschrift:
        return QStringLiteral("59");
    case Zahlweise::Barzahlung:
        return QStringLiteral("10");
    case Zahlweise::Karte:
        return QStringLiteral("48");
    case Zahlweise::Sonstige:
        break;
    }
    return QStringLiteral("1");
}

// Day rates always yield "DAY". Otherwise kilometre wording is tested before piece wording, so
// "Palette je km" gives "KMT", "20 Stk" gives "C62", and anything else gives "HUR".
QString Einheitencode(const QString& taetigkeit, bool tagespauschale)
{
    if (tagespauschale)
        return QStringLiteral("DAY");
    static const QRegularExpression kilometer(QStringLiteral("(\\bje\\s*km\\b|\\bpro\\s*km\\b|/\\s*km\\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression stueck(QStringLiteral("(\\bje\\s*st(ü|ue)ck\\b|\\bstk\\b|paletten?\\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (kilometer.match(taetigkeit).hasMatch())
        return QStringLiteral("KMT");
    if (stueck.match(taetigkeit).hasMatch())
        return QStringLiteral("C62");
    return QStringLiteral("HUR");
}

// Any refusal from reading propagates, and no XML is built.
QByteArray CiiXml(Datenbank& db, const Rechnungsschluessel& rechnung)
{
    return schreiben(lesen(db, rechnung));
}

void XRechnungSpeichern(Datenbank& db, const Rechnungsschluessel& rechnung, const QString& ziel)
{
    // Only complete XML reaches the file, since building finishes before the write.
    ExportdateiSchreiben(CiiXml(db, rechnung), ziel);
}

} // namespace ERechnung
