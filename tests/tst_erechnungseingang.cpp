// Received e-invoices: the shared corpus of official test instances read and
// checked against its manifest, bad input refused with a German message, PDFs
// in other producers' forms, and our own exports read back to the cent.
#include "Berichtserstellung.h"
#include "Datenbank.h"
#include "ERechnungAnsicht.h"
#include "ERechnungAusgabe.h"
#include "ERechnungEingang.h"
#include "ERechnungUebernahme.h"
#include "DatenFehler.h"
#include "Rechnungssummen.h"
#include "Recordset.h"
#include "Testumgebung.h"
#include "hilfe/ERechnungsmuster.h"
#include "hilfe/EinvoicePruefer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace ERechnungEingang;

namespace {

QString korpusordner()
{
    const QString kit = Einvoice::Ordner();
    return kit.isEmpty() ? QString() : kit + QStringLiteral("/samples/eingang");
}

// Official faults outside the program's own checks (neither sums nor
// required fields): such a file is read and passes them.
const QStringList kNichtErkannt = {
    QStringLiteral("kosit-cfg-ubl-cr-646-sub-invoice-lines-cius.xml"),     // UBL-CR-646: sub-invoice lines
    QStringLiteral("kosit-sch-ubl-inv-br-de-18-wrong-whitespace.xml"),      // BR-DE-18: form of the discount text
};

Betrag manifestbetrag(const QString& text)
{
    QString t = text;
    return *Betrag::ausText(t.replace(QLatin1Char('.'), QLatin1Char(',')));
}

QString saetze(const Rechnung& r)
{
    QStringList liste;
    for (const Steuer& s : r.steuern) {
        const QString eintrag = s.kategorie + QLatin1Char(':') + s.satz.textKurz().replace(QLatin1Char(','), QLatin1Char('.'));
        if (!liste.contains(eintrag))
            liste << eintrag;
    }
    return liste.join(QLatin1Char(' '));
}

QString meldungBeim(const QByteArray& inhalt)
{
    try {
        return Pruefen(Lesen(inhalt)).join(QLatin1Char('\n'));
    } catch (const Abgelehnt& a) {
        return a.meldung();
    }
}

QByteArray pdfOhneAnhang()
{
    QByteArray pdf;
    QBuffer puffer(&pdf);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter schreiber(&puffer);
    QPainter maler(&schreiber);
    maler.drawText(QPointF(500, 500), QStringLiteral("Rechnung als Bild"));
    maler.end();
    return pdf;
}

} // namespace

class TestERechnungseingang : public QObject
{
    Q_OBJECT

private slots:
    void korpus();
    void ungueltig_data();
    void ungueltig();
    void zuGross();
    void pdfFormen();
    void gutschrift();
    void ansicht();
    void rundreise_data();
    void rundreise();
    void mandantFinden_data();
    void mandantFinden();
    void uebernehmen_data();
    void uebernehmen();
    void doppelt();
    void abbruchMittendrin();
    void archivUnveraenderlich();
};

// Every file of the corpus against its manifest row: valid ones read with
// their number, date, seller and totals and pass the own checks (other
// currencies are refused for now); invalid ones are refused unless their
// fault is outside the own checks (kNichtErkannt).
void TestERechnungseingang::korpus()
{
    const QString ordner = korpusordner();
    QVERIFY2(!ordner.isEmpty(), "Der Korpus shared/einvoice/samples/eingang fehlt neben dem Projekt.");
    QFile manifest(ordner + QStringLiteral("/MANIFEST.tsv"));
    QVERIFY2(manifest.open(QIODevice::ReadOnly), qPrintable(manifest.fileName()));
    const QStringList zeilen = QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList kopf = zeilen.first().split(QLatin1Char('\t'));
    QStringList fehler;
    int gueltige = 0;
    for (const QString& zeile : zeilen.mid(1)) {
        const QStringList felder = zeile.split(QLatin1Char('\t'));
        const auto feld = [&](const char* name) { return felder.value(kopf.indexOf(QLatin1String(name))); };
        const QString datei = feld("file");
        QFile f(ordner + QLatin1Char('/') + datei);
        if (!f.open(QIODevice::ReadOnly)) {
            fehler << datei + QStringLiteral(": fehlt");
            continue;
        }
        const QByteArray inhalt = f.readAll();
        if (feld("expected") == QLatin1String("valid")) {
            ++gueltige;
            Rechnung r;
            try {
                r = Lesen(inhalt);
            } catch (const Abgelehnt& a) {
                fehler << datei + QStringLiteral(": abgelehnt: ") + a.meldung();
                continue;
            }
            const QList<QPair<QString, QString>> vergleich = {
                {QStringLiteral("Syntax"), r.ausPdf ? QStringLiteral("pdf") : r.syntax == Syntax::Ubl ? QStringLiteral("ubl") : QStringLiteral("cii")},
                {QStringLiteral("Art"), r.gutschrift ? QStringLiteral("creditnote") : QStringLiteral("invoice")},
                {QStringLiteral("Verkäufer"), r.verkaeufer.name},
                {QStringLiteral("USt-IdNr."), r.verkaeufer.ustIdNr},
                {QStringLiteral("Nummer"), r.nummer},
                {QStringLiteral("Datum"), r.datum.toString(Qt::ISODate)},
                {QStringLiteral("Währung"), r.waehrung},
                {QStringLiteral("Sätze"), saetze(r)},
            };
            const QStringList spalten = {QStringLiteral("syntax"), QStringLiteral("document_type"), QStringLiteral("seller_name"),
                                         QStringLiteral("seller_vat_id"), QStringLiteral("invoice_number"), QStringLiteral("issue_date"),
                                         QStringLiteral("currency"), QStringLiteral("vat_rates")};
            for (int i = 0; i < vergleich.size(); ++i)
                if (vergleich[i].second != feld(spalten[i].toLatin1().constData()))
                    fehler << QStringLiteral("%1: %2 „%3“ statt „%4“")
                                  .arg(datei, vergleich[i].first, vergleich[i].second, feld(spalten[i].toLatin1().constData()));
            const QList<QPair<Betrag, const char*>> summen = {{r.netto, "tax_exclusive_total"}, {r.steuerbetrag, "tax_total"},
                                                              {r.brutto, "grand_total"}, {r.zahlbetrag, "payable_amount"}};
            for (const auto& [betrag, spalte] : summen)
                if (betrag != manifestbetrag(feld(spalte)))
                    fehler << QStringLiteral("%1: %2 %3 statt %4").arg(datei, QLatin1String(spalte), betrag.text(), feld(spalte));
            const QStringList meldungen = Pruefen(r);
            const QStringList erwartet = r.waehrung == QLatin1String("EUR")
                                             ? QStringList()
                                             : QStringList{QStringLiteral("Die Rechnung ist in %1 ausgestellt; übernommen werden "
                                                                          "nur Rechnungen in Euro (EUR).").arg(r.waehrung)};
            if (meldungen != erwartet)
                fehler << datei + QStringLiteral(": ") + meldungen.join(QStringLiteral("; "));
        } else {
            const QString meldung = meldungBeim(inhalt);
            if (kNichtErkannt.contains(datei) != meldung.isEmpty())
                fehler << datei + QStringLiteral(": ") + (meldung.isEmpty() ? QStringLiteral("nicht abgelehnt") : meldung);
        }
    }
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));
    QVERIFY(gueltige >= 20);
}

void TestERechnungseingang::ungueltig_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("meldung");  // a part of the message

    const ERechnungsmuster muster;
    const QByteArray xml = muster.xml();
    const auto ersetzt = [&](const char* von, const char* nach) {
        QByteArray t = xml;
        Q_ASSERT(t.contains(von));
        return t.replace(von, nach);
    };
    QTest::newRow("kein XML") << QByteArray("Sehr geehrte Damen und Herren,\n") << "keine gültige XML-Datei";
    QTest::newRow("abgebrochen") << xml.left(xml.size() / 2) << "keine gültige XML-Datei";
    QTest::newRow("leer") << QByteArray() << "keine gültige XML-Datei";
    QTest::newRow("anderes Wurzelelement")
        << QStringLiteral("<?xml version=\"1.0\"?><Order xmlns=\"%1\"/>").arg(ERechnungEingang::UblNamensraum(QStringLiteral("Order"))).toUtf8()
        << "das Wurzelelement „Order“";
    // Entities are refused before anything is expanded.
    QByteArray bombe = "<?xml version=\"1.0\"?>\n<!DOCTYPE lol [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i < 10; ++i)
        bombe += QStringLiteral("<!ENTITY lol%1 \"%2\">\n").arg(i).arg(QStringLiteral("&lol%1;").arg(i == 1 ? QString() : QString::number(i - 1)).repeated(10)).toUtf8();
    bombe += QStringLiteral("]>\n<Invoice xmlns=\"%1\">&lol9;</Invoice>").arg(ERechnungEingang::UblNamensraum(QStringLiteral("Invoice"))).toUtf8();
    QTest::newRow("XML-Bombe") << bombe << "Dokumenttypdefinition (DOCTYPE)";
    QTest::newRow("externe Entität")
        << ersetzt("<cbc:ID>WK-2026-0815</cbc:ID>", "<cbc:ID>&xxe;</cbc:ID>")
               .replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                        "<?xml version=\"1.0\"?>\n<!DOCTYPE ubl:Invoice [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n")
        << "Dokumenttypdefinition (DOCTYPE)";
    QTest::newRow("Summe der Positionen")
        << ersetzt("<cbc:LineExtensionAmount currencyID=\"EUR\">91.50</cbc:LineExtensionAmount><cbc:TaxExclusive",
                   "<cbc:LineExtensionAmount currencyID=\"EUR\">99.00</cbc:LineExtensionAmount><cbc:TaxExclusive")
        << "Summe der Positionen 91,50 ≠ Nettobetrag 99,00 (BR-CO-10)";
    QTest::newRow("Gesamtbetrag") << ersetzt("<cbc:TaxInclusiveAmount currencyID=\"EUR\">105.23", "<cbc:TaxInclusiveAmount currencyID=\"EUR\">105.24")
                                  << "Summe ohne Umsatzsteuer 91,50 + Umsatzsteuer 13,73 ≠ Gesamtbetrag 105,24 (BR-CO-15)";
    QTest::newRow("Umsatzsteuer je Satz") << ersetzt("<cbc:TaxAmount currencyID=\"EUR\">2.14</cbc:TaxAmount><cac:TaxCategory>",
                                                     "<cbc:TaxAmount currencyID=\"EUR\">3.14</cbc:TaxAmount><cac:TaxCategory>")
                                          << "Summe der Umsatzsteuer je Satz 14,73 ≠ Umsatzsteuer gesamt 13,73 (BR-CO-14)";
    QTest::newRow("Betrag mit drei Stellen") << ersetzt(">91.50</cbc:TaxExclusiveAmount>", ">91.505</cbc:TaxExclusiveAmount>")
                                             << "„91.505“ (BT-109) ist keine Zahl";
    ERechnungsmuster dollar;
    dollar.waehrung = QStringLiteral("USD");
    QTest::newRow("andere Währung") << dollar.xml() << "in USD ausgestellt; übernommen werden nur Rechnungen in Euro (EUR).";
    QTest::newRow("ohne Nummer") << ersetzt("<cbc:ID>WK-2026-0815</cbc:ID>", "") << "Die Rechnungsnummer (BT-1) fehlt.";
    QTest::newRow("ohne Datum") << ersetzt("<cbc:IssueDate>2026-11-20</cbc:IssueDate>", "")
                                << "Das Rechnungsdatum (BT-2) fehlt oder ist ungültig.";
    QTest::newRow("ohne Zahlbetrag") << ersetzt("<cbc:PayableAmount currencyID=\"EUR\">105.23</cbc:PayableAmount>", "")
                                     << "Die Angabe BT-115 fehlt.";
    QTest::newRow("PDF ohne E-Rechnung") << pdfOhneAnhang() << "Das PDF enthält keine eingebettete E-Rechnung";
    QTest::newRow("beschädigtes PDF") << QByteArray("%PDF-1.7\n1 0 obj << /Type /Catalog /AF [2 0 R] >> endobj\n2 0 obj << /F (factur-x.xml) /EF << /F 3 0 R >> >> endobj\n3 0 obj << /Filter /FlateDecode /Length 4 >>\nstream\nabcd\nendstream endobj\ntrailer << /Root 1 0 R >>\n%%EOF")
                                      << "Das PDF ist beschädigt";
}

void TestERechnungseingang::ungueltig()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    const QString erhalten = meldungBeim(inhalt);
    QVERIFY2(erhalten.contains(meldung), qPrintable(erhalten));
}

// A file over 50 MB is refused by its size, before a byte is parsed.
void TestERechnungseingang::zuGross()
{
    QTemporaryDir ordner;
    QFile datei(ordner.filePath(QStringLiteral("gross.xml")));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QVERIFY(datei.resize(Hoechstgroesse + 1));
    datei.close();
    QVERIFY_THROWS_EXCEPTION(Abgelehnt, DateiLesen(datei.fileName()));
    try {
        DateiLesen(datei.fileName());
    } catch (const Abgelehnt& a) {
        QCOMPARE(a.meldung(), QStringLiteral("Die Datei ist größer als 50 MB und wird nicht gelesen."));
    }
    QVERIFY(meldungBeim(QByteArray(Hoechstgroesse + 1, ' ')).contains(QStringLiteral("größer als 50 MB")));
}

// The corpus PDFs rewritten by qpdf with object streams and a compressed
// cross-reference stream, and with uncompressed streams, give the same invoice.
void TestERechnungseingang::pdfFormen()
{
    const QString ordner = korpusordner();
    QVERIFY2(!ordner.isEmpty(), "Der Korpus shared/einvoice/samples/eingang fehlt neben dem Projekt.");
    QTemporaryDir ziel;
    const QString quelle = ordner + QStringLiteral("/ferd-EN16931_Rabatte_fx.pdf");
    const Rechnung original = DateiLesen(quelle);
    const QList<QStringList> formen = {{QStringLiteral("--object-streams=generate")},
                                       {QStringLiteral("--stream-data=uncompress"), QStringLiteral("--object-streams=disable")},
                                       {QStringLiteral("--object-streams=generate"), QStringLiteral("--compress-streams=y"),
                                        QStringLiteral("--recompress-flate")}};
    int n = 0;
    for (const QStringList& form : formen) {
        const QString datei = ziel.filePath(QStringLiteral("form%1.pdf").arg(++n));
        const int ende = QProcess::execute(QStringLiteral("qpdf"), form + QStringList{quelle, datei});
        QVERIFY2(ende == 0 || ende == 3, qPrintable(form.join(QLatin1Char(' '))));
        if (form.first() == QLatin1String("--object-streams=generate"))
            QVERIFY(Dateiinhalt(datei).contains("/ObjStm"));
        const Rechnung r = DateiLesen(datei);
        QCOMPARE(r.nummer, original.nummer);
        QCOMPARE(r.zahlbetrag, original.zahlbetrag);
        QCOMPARE(r.positionen.size(), original.positionen.size());
    }
    QCOMPARE(original.zahlbetrag, Betrag::ausEinheiten(16507));
    QCOMPARE(original.zuschlaege.size(), 3);
}

void TestERechnungseingang::gutschrift()
{
    ERechnungsmuster muster;
    muster.gutschrift = true;
    const Rechnung r = Lesen(muster.xml());
    QVERIFY(r.gutschrift);
    QCOMPARE(r.positionen.size(), 3);
    QCOMPARE(Pruefen(r), QStringList());
}

// The readable view set by the report renderer, read back from its PDF.
void TestERechnungseingang::ansicht()
{
    const Rechnung r = Lesen(ERechnungsmuster().xml());
    const Seitenmodell seiten = ERechnungAnsicht::Seiten(r);
    QCOMPARE(seiten.name, QStringLiteral("Eingangsrechnung WK-2026-0815"));
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("ansicht.pdf"));
    QFile datei(pdf);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(BerichtsseitenAlsPdf(seiten));
    datei.close();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(60000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    for (const QString& teil : {QStringLiteral("Rechnung"), QStringLiteral("Nr. WK-2026-0815 vom 20.11.2026"),
                                QStringLiteral("Werkstatt Nord GmbH"), QStringLiteral("USt-IdNr.: DE811234567"),
                                QStringLiteral("Spedition Muster"), QStringLiteral("Fällig am: 04.12.2026"),
                                QStringLiteral("Ersatzteil 2"), QStringLiteral("S 7 %"), QStringLiteral("30,50"),
                                QStringLiteral("S 19 % auf 61,00 EUR: 11,59 EUR"), QStringLiteral("Gesamtbetrag"),
                                QStringLiteral("105,23 EUR"), QStringLiteral("IBAN DE02 1203 0000 0000 2020 51"),
                                QStringLiteral("Zahlbar binnen 14 Tagen"), QStringLiteral("Seite 1 von 1")})
        QVERIFY2(text.contains(teil), qPrintable(teil + QStringLiteral(" fehlt in: ") + text));
}

void TestERechnungseingang::rundreise_data()
{
    QTest::addColumn<QString>("rechnung");
    QTest::addColumn<int>("format");
    for (const char* rechnung : {"2026-3", "2026-5", "2026-6"}) {
        QTest::addRow("XRechnung %s", rechnung) << QString::fromLatin1(rechnung) << static_cast<int>(ERechnung::Format::XRechnung);
        QTest::addRow("ZUGFeRD %s", rechnung) << QString::fromLatin1(rechnung) << static_cast<int>(ERechnung::Format::Zugferd);
    }
}

// Our own exports read back equal the stored invoice to the cent.
void TestERechnungseingang::rundreise()
{
    QFETCH(QString, rechnung);
    QFETCH(int, format);
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    const Rechnungsschluessel schluessel = *Rechnungsschluessel::lesen(rechnung);
    const QString ziel = umgebung.ordner() + (format ? QStringLiteral("/r.pdf") : QStringLiteral("/r.xml"));
    ERechnungAusgeben(db, schluessel, static_cast<ERechnung::Format>(format), ziel);
    const Rechnung r = DateiLesen(ziel);
    const Rechnungssummen summen = RechnungssummenLesen(db, schluessel, Fahrtkosten::WiePapier);
    QCOMPARE(r.ausPdf, format == static_cast<int>(ERechnung::Format::Zugferd));
    QCOMPARE(r.nummer, schluessel.text());
    QCOMPARE(r.netto, summen.netto);
    QCOMPARE(r.steuerbetrag, summen.mwst);
    QCOMPARE(r.brutto, summen.brutto);
    QCOMPARE(r.zahlbetrag, summen.brutto);
    QCOMPARE(r.gutschrift, rechnung == QLatin1String("2026-5"));
    const QString kopf = QStringLiteral("SELECT a.Name AS Mandant, k.Name AS Kunde, r.DatumAnlage FROM RechnungsKopf r "
                                        "JOIN Adressen a ON a.AdressenID = r.AdressenID JOIN Kunden k ON k.KundenNr = r.KundenNr "
                                        "WHERE r.RechnungsNr = ? AND r.RechnungsJahr = ?");
    const Recordset zeile = Recordset::sql(db, kopf, {schluessel.nummer, schluessel.jahr});
    QCOMPARE(r.verkaeufer.name, zeile.text(QStringLiteral("Mandant")));
    QCOMPARE(r.kaeufer.name, zeile.text(QStringLiteral("Kunde")));
    QCOMPARE(r.datum, zeile.datum(QStringLiteral("DatumAnlage")));
    QCOMPARE(Pruefen(r), QStringList());
}

void TestERechnungseingang::mandantFinden_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ustId");
    QTest::addColumn<int>("mandant");  // 0: none
    QTest::newRow("USt-IdNr. mit Leerzeichen") << "Irgendwer" << "de 812 447 290" << 1;
    QTest::newRow("Name in anderer Schreibung") << "BRANDT  transporte gmbh" << "" << 1;
    QTest::newRow("fremde USt-IdNr., richtiger Name") << "Brandt Transporte GmbH" << "DE999999999" << 1;
    QTest::newRow("leicht anderer Name") << "Brandt Transport GmbH" << "" << 0;
}

void TestERechnungseingang::mandantFinden()
{
    QFETCH(QString, name);
    QFETCH(QString, ustId);
    QFETCH(int, mandant);
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    ERechnungsmuster muster;
    muster.kaeufer = name;
    muster.kaeuferUstId = ustId;
    QCOMPARE(ERechnungUebernahme::MandantFinden(db, Lesen(muster.xml())).value_or(0), mandant);
}

namespace {

int anzahl(Datenbank& db, const QString& tabelle)
{
    return db.wert(QStringLiteral("SELECT count(*) FROM ") + tabelle).toInt();
}

ERechnungUebernahme::Auftrag auftrag()
{
    return {.erloeskontoID = 2, .mandant = 1, .dateiname = QStringLiteral("rechnung.xml"), .anwender = QStringLiteral("Administrator")};
}

} // namespace

void TestERechnungseingang::uebernehmen_data()
{
    QTest::addColumn<bool>("gutschrift");
    QTest::newRow("Rechnung") << false;
    QTest::newRow("Gutschrift") << true;
}

// One entry per rate with the gross of that rate, on the debit side (a credit
// note on the credit side), linked to the original stored byte for byte.
void TestERechnungseingang::uebernehmen()
{
    QFETCH(bool, gutschrift);
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    ERechnungsmuster muster;
    muster.gutschrift = gutschrift;
    const QByteArray xml = muster.xml();
    const Rechnung r = Lesen(xml);
    const ERechnungUebernahme::Ergebnis ergebnis = ERechnungUebernahme::Uebernehmen(db, r, xml, auftrag());
    QCOMPARE(ergebnis.nummern.size(), 2);
    Recordset zeilen = Recordset::sql(db, QStringLiteral("SELECT * FROM Buchungsjournal WHERE BelegID = ? ORDER BY MwSt"),
                                      {ergebnis.belegID});
    QCOMPARE(zeilen.anzahl(), 2);
    // Lines 1 and 3 at 19 % (20,50 + 40,50), line 2 at 7 % (30,50 × 1,07).
    const QStringList erwartet = {gutschrift ? "32,64" : "-32,64", gutschrift ? "72,59" : "-72,59"};
    QStringList betraege;
    for (zeilen.zumAnfang(); !zeilen.istEof(); zeilen.geheZuNaechstem()) {
        betraege << zeilen.betrag(QStringLiteral("Betrag")).text();
        QCOMPARE(zeilen.text(QStringLiteral("SollHaben")), gutschrift ? QStringLiteral("H") : QStringLiteral("S"));
        QCOMPARE(zeilen.text(QStringLiteral("BelegNr")), QStringLiteral("WK-2026-0815"));
        QCOMPARE(zeilen.datum(QStringLiteral("BelegDatum")), QDate(2026, 11, 20));
        QCOMPARE(zeilen.zahl(QStringLiteral("Monat")), 11);
        QCOMPARE(zeilen.zahl(QStringLiteral("ErloeskontoID")), 2);
        QCOMPARE(zeilen.text(QStringLiteral("Verwendungszweck1")), QStringLiteral("Werkstatt Nord GmbH"));
        QCOMPARE(zeilen.text(QStringLiteral("Verwendungszweck2")),
                 (gutschrift ? QStringLiteral("Gutschrift") : QStringLiteral("Rechnung")) + QStringLiteral(" WK-2026-0815 vom 20.11.2026"));
    }
    QCOMPARE(betraege, erwartet);
    const std::optional<ERechnungUebernahme::Archivbeleg> beleg =
        ERechnungUebernahme::BelegZurBuchung(db, ergebnis.nummern.first(), ergebnis.jahr);
    QVERIFY(beleg);
    QCOMPARE(beleg->inhalt, xml);
    QCOMPARE(beleg->pruefsumme.toLatin1(), QCryptographicHash::hash(xml, QCryptographicHash::Sha256).toHex());
    QCOMPARE(beleg->dateiname, QStringLiteral("rechnung.xml"));
    QCOMPARE(db.wert(QStringLiteral("SELECT AdressenID FROM Eingangsbelege")).toInt(), 1);
}

// The same file, or the same seller and number in another file, is refused
// naming the earlier entry; nothing more is stored.
void TestERechnungseingang::doppelt()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    const ERechnungsmuster muster;
    const QByteArray xml = muster.xml();
    const ERechnungUebernahme::Ergebnis erstes = ERechnungUebernahme::Uebernehmen(db, Lesen(xml), xml, auftrag());
    const int buchungen = anzahl(db, QStringLiteral("Buchungsjournal"));
    const QString frueher = QStringLiteral("als Buchung %1/%2 (Beleg-Nr. WK-2026-0815 vom 20.11.2026)")
                                .arg(erstes.nummern.first())
                                .arg(erstes.jahr);
    QByteArray anders = xml;
    anders.replace("<cbc:BuyerReference>", "\n<cbc:BuyerReference>");
    const QList<QPair<QByteArray, QString>> faelle = {
        {xml, QStringLiteral("Diese Datei wurde bereits übernommen, ") + frueher + QLatin1Char('.')},
        {anders, QStringLiteral("Die Rechnung WK-2026-0815 von Werkstatt Nord GmbH (USt-IdNr. DE811234567) wurde bereits "
                                "übernommen, ") + frueher + QLatin1Char('.')}};
    for (const auto& [inhalt, meldung] : faelle) {
        try {
            ERechnungUebernahme::Uebernehmen(db, Lesen(inhalt), inhalt, auftrag());
            QFAIL("nicht abgelehnt");
        } catch (const Abgelehnt& a) {
            QCOMPARE(a.meldung(), meldung);
        }
    }
    QCOMPARE(anzahl(db, QStringLiteral("Buchungsjournal")), buchungen);
    QCOMPARE(anzahl(db, QStringLiteral("Eingangsbelege")), 1);
    // Another seller may use the same number.
    ERechnungsmuster andererLieferant;
    andererLieferant.verkaeuferUstId = QStringLiteral("DE700000001");
    const QByteArray zweites = andererLieferant.xml();
    ERechnungUebernahme::Uebernehmen(db, Lesen(zweites), zweites, auftrag());
    QCOMPARE(anzahl(db, QStringLiteral("Eingangsbelege")), 2);
}

// A failure at the second entry leaves neither entries, nor document, nor drawn numbers.
void TestERechnungseingang::abbruchMittendrin()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    const int buchungen = anzahl(db, QStringLiteral("Buchungsjournal"));
    const QString zaehler = QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReEin'");
    const QVariant nummer = db.wert(zaehler);
    db.ausfuehren(QStringLiteral("CREATE TEMP TRIGGER zweite_scheitert BEFORE INSERT ON Buchungsjournal WHEN NEW.MwSt = 1900 "
                                 "BEGIN SELECT RAISE(ABORT, 'Platte voll'); END"));
    const QByteArray xml = ERechnungsmuster().xml();
    QVERIFY_THROWS_EXCEPTION(DatenFehler, ERechnungUebernahme::Uebernehmen(db, Lesen(xml), xml, auftrag()));
    QCOMPARE(anzahl(db, QStringLiteral("Buchungsjournal")), buchungen);
    QCOMPARE(anzahl(db, QStringLiteral("Eingangsbelege")), 0);
    QCOMPARE(db.wert(zaehler), nummer);
}

// GoBD: the stored original never changes and stays while entries name it.
void TestERechnungseingang::archivUnveraenderlich()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    const QByteArray xml = ERechnungsmuster().xml();
    const ERechnungUebernahme::Ergebnis ergebnis = ERechnungUebernahme::Uebernehmen(db, Lesen(xml), xml, auftrag());
    QVERIFY_THROWS_EXCEPTION(DatenFehler, db.ausfuehren(QStringLiteral("UPDATE Eingangsbelege SET Inhalt = x'00'")));
    QVERIFY_THROWS_EXCEPTION(DatenFehler, db.ausfuehren(QStringLiteral("DELETE FROM Eingangsbelege")));
    QCOMPARE(anzahl(db, QStringLiteral("Eingangsbelege")), 1);
    db.ausfuehren(QStringLiteral("DELETE FROM Buchungsjournal WHERE BelegID = ?"), {ergebnis.belegID});
    db.ausfuehren(QStringLiteral("DELETE FROM Eingangsbelege"));
    QCOMPARE(anzahl(db, QStringLiteral("Eingangsbelege")), 0);
}

QTEST_MAIN(TestERechnungseingang)
#include "tst_erechnungseingang.moc"
