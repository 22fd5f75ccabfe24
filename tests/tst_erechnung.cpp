// E-invoice export: IBAN check, unit codes, the CII XML of demo invoices
// checked by the independent validator, rounding, refusals and safe writing.
#include "Datenbank.h"
#include "DatenbankAnlage.h"
#include "ERechnung.h"
#include "FacturX.h"
#include "Iban.h"
#include "Rechnungsprotokoll.h"
#include "hilfe/EinvoicePruefer.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The demo template is created with this password. Every later Datenbank open in this test passes
// no password.
const QString kKennwort = QStringLiteral("Geheim1");
// Credit note 2026-5 credits invoice 2026-3 of 05.11.2026.
const QString kGutschriftZuDrei =
    QStringLiteral("UPDATE RechnungsKopf SET BezugRechnungsNr = 3, BezugRechnungsJahr = 2026 WHERE RechnungsNr = 5;");

// Gives the text after the last newline, or the whole text when it has no newline. The caller
// trims first, so a trailing newline does not leave an empty result.
QString letzteZeile(const QString& text) { return text.section(QLatin1Char('\n'), -1); }

// A page as the report renderer writes it: text in an embedded font.
QByteArray rechnungsseite()
{
    QByteArray pdf;
    QBuffer puffer(&pdf);
    puffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in this inner scope so that their destructors finish the PDF
        // into the buffer before the bytes are returned.
        QPdfWriter schreiber(&puffer);
        schreiber.setTitle(QStringLiteral("rptRechnung"));
        QPainter maler(&schreiber);
        maler.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        maler.drawText(QPointF(500, 500), QStringLiteral("Rechnung 2026-3 – Brandt Transporte GmbH"));
    }
    return pdf;
}

} // namespace

class TestERechnung : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void iban_data();
    void iban();
    void einheiten_data();
    void einheiten();
    void gueltigeExporte_data();
    void gueltigeExporte();
    void abgelehnt_data();
    void abgelehnt();
    void zahlungsmittel_data();
    void zahlungsmittel();
    void bruchImBetrag_data();
    void bruchImBetrag();
    void sicheresSchreiben();
    void kommandozeile();
    void zugferd_data();
    void zugferd();
    void leistungszeit_data();
    void leistungszeit();
    void dateiname();

private:
    void vorbereiten(const QString& sql);
    QByteArray exportieren();

    // Holds the template, the per-row copies and every exported file. It is removed with the test
    // object.
    QTemporaryDir m_ordner;
    // Built once in initTestCase. init copies it for each test row so that every row's SQL starts
    // from the same demo data.
    QString m_vorlage;
    QString m_datei;
};

void TestERechnung::initTestCase()
{
    // qputenv must run before anything reads the settings store. Child processes started later
    // inherit it through the system environment.
    QVERIFY(m_ordner.isValid());
    // The settings store (database password) of this run and of the tool it starts.
    qputenv("XDG_CONFIG_HOME", m_ordner.filePath(QStringLiteral("einstellungen")).toUtf8());
    m_vorlage = m_ordner.filePath(QStringLiteral("vorlage.varnik"));
    Rechnungsprotokoll::Einrichten();
    // The demo data supplies the invoices, credit note, draft and cancelled invoice that the rows
    // below refer to.
    DatenbankAnlage::neueDatenbank(m_vorlage, kKennwort, {.demo = true, .stammlisten = false});
}

void TestERechnung::init()
{
    // The name comes from the data tag with spaces removed, for example row "19 Prozent" gives
    // "19Prozent.varnik". Slots without data rows get an empty tag and share ".varnik".
    m_datei = m_ordner.filePath(QStringLiteral("%1.varnik").arg(QTest::currentDataTag()).remove(QLatin1Char(' ')));
    // QFile::copy does not overwrite an existing file. Tags repeat across slots (such as
    // "Gutschrift") and dataless slots share one name, so the old copy is removed first.
    QFile::remove(m_datei);
    QVERIFY(QFile::copy(m_vorlage, m_datei));
}

void TestERechnung::vorbereiten(const QString& sql)
{
    // An empty row SQL leaves the copy as it is and does not open the database.
    if (sql.isEmpty())
        return;
    // This connection closes when the function returns, before the caller opens its own.
    Datenbank db(m_datei);
    db.skriptAusfuehren(sql);
}

void TestERechnung::iban_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<bool>("gueltig");
    // Spaces and lower case are accepted. Hyphens, a wrong check digit, two swapped digits, a
    // short number and a missing country prefix are all rejected.
    QTest::newRow("Demo") << "DE61480501610072004518" << true;
    QTest::newRow("mit Leerzeichen klein") << "de61 4805 0161 0072 0045 18" << true;
    QTest::newRow("Beispiel GB") << "GB82 WEST 1234 5698 7654 32" << true;
    QTest::newRow("Prüfziffer falsch") << "DE62480501610072004518" << false;
    QTest::newRow("Zahlendreher") << "DE61480501610072004581" << false;
    QTest::newRow("zu kurz") << "DE6148" << false;
    QTest::newRow("Land fehlt") << "6148050161007200451812" << false;
    QTest::newRow("Sonderzeichen") << "DE61-4805-0161-0072-0045-18" << false;
}

void TestERechnung::iban()
{
    QFETCH(QString, eingabe);
    QFETCH(bool, gueltig);
    QCOMPARE(Iban::gueltig(eingabe), gueltig);
}

void TestERechnung::einheiten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tagespauschale");
    QTest::addColumn<QString>("code");
    // The daily-rate flag alone gives DAY. Otherwise the text decides: "km" as a word in any case
    // gives KMT, pallets and pieces give C62, and anything else falls back to HUR.
    QTest::newRow("Stunden") << "Wartezeit bei der Beladung (2 Stunden)" << false << "HUR";
    QTest::newRow("Tagespauschale") << "Kühltransport Samstag" << true << "DAY";
    QTest::newRow("je km") << "Fernverkehr Paderborn – München, je km" << false << "KMT";
    QTest::newRow("pro km") << "Maut pro KM" << false << "KMT";
    QTest::newRow("Paletten") << "Tausch Europaletten" << false << "C62";
    QTest::newRow("Stück") << "Gitterboxen je Stück" << false << "C62";
    // "Kmetz" begins with the letters km but is not the word km, so the fallback code is expected.
    QTest::newRow("km im Wort") << "Komplettladung Kmetz-Straße" << false << "HUR";
}

void TestERechnung::einheiten()
{
    QFETCH(QString, text);
    QFETCH(bool, tagespauschale);
    QFETCH(QString, code);
    QCOMPARE(ERechnung::Einheitencode(text, tagespauschale), code);
}

void TestERechnung::gueltigeExporte_data()
{
    QTest::addColumn<QString>("rechnung");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("erwartet");  // fragments of the XML

    // Replaces all positions of invoice 1 with one position. The arguments are quantity, rate and
    // discount in stored integer units: 1000, 250 and 0 mean 1 × 2,50 with no discount.
    const QString einePosition = QStringLiteral(
        "DELETE FROM RechnungsPositionen WHERE RechnungsNr = 1 AND RechnungsJahr = 2026;"
        "INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, Stundenlohn, Rabatt, Taetigkeit) "
        "VALUES (1, 2026, 1, %1, %2, %3, 'Rundungsfall');");
    // Builds the three header total fragments (net, VAT, gross), written with a dot and two
    // decimals.
    const auto summen = [](const char* netto, const char* mwst, const char* brutto) {
        return QStringList{QStringLiteral("<ram:TaxBasisTotalAmount>%1</ram:TaxBasisTotalAmount>").arg(QLatin1String(netto)),
                           QStringLiteral("<ram:TaxTotalAmount currencyID=\"EUR\">%1</ram:TaxTotalAmount>").arg(QLatin1String(mwst)),
                           QStringLiteral("<ram:GrandTotalAmount>%1</ram:GrandTotalAmount>").arg(QLatin1String(brutto))};
    };

    // 480,00 + 2 × 45,00 + 33 × 1,50 = 619,50; 19 % = 117,705 -> 117,71.
    QTest::newRow("19 Prozent") << "2026-1" << QString()
                                << summen("619.50", "117.71", "737.21")
                                       + QStringList{"<ram:TypeCode>380</ram:TypeCode>", "unitCode=\"C62\"", "<ram:IBANID>DE61"};
    // MwStSatz 1600 must show as 16.00 percent: 619,50 × 16 % = 99,12, and the gross is 718,62.
    QTest::newRow("16 Prozent") << "2026-1"
                                << "UPDATE RechnungsKopf SET DatumAnlage = '2020-09-15', MwStSatz = 1600 WHERE RechnungsNr = 1;"
                                << summen("619.50", "99.12", "718.62")
                                       + QStringList{"<ram:RateApplicablePercent>16.00</ram:RateApplicablePercent>"};
    // With VAT switched off, the tax is 0.00 and the gross equals the net. The line must use
    // category E with an exemption reason.
    QTest::newRow("ohne MwSt") << "2026-1" << "UPDATE RechnungsKopf SET MwStJN = 0 WHERE RechnungsNr = 1;"
                               << summen("619.50", "0.00", "619.50")
                                      + QStringList{"<ram:CategoryCode>E</ram:CategoryCode>", "<ram:ExemptionReason>"};
    // Positions 456,00 + 8,50 + 90,00 after 10 % off 100,00, travel 2 × 86 km × 0,55 = 94,60.
    QTest::newRow("Fahrtkosten und Rabatt")
        << "2026-3" << QString()
        << summen("649.10", "123.33", "772.43")
               + QStringList{"<ram:ActualDeliverySupplyChainEvent>", "<ram:ActualAmount>10.00</ram:ActualAmount>", "<ram:BilledQuantity unitCode=\"KMT\">172.000",
                             "<ram:LineTotalAmount>94.60</ram:LineTotalAmount>"};
    // 325,00 × 19 % = 61,75, gross 386,75. A credit note gets type code 381, where the first row's
    // invoice gets 380.
    QTest::newRow("Gutschrift") << "2026-5" << QString()
                                << summen("325.00", "61.75", "386.75") + QStringList{"<ram:TypeCode>381</ram:TypeCode>"};
    // The same credit note after kGutschriftZuDrei must also carry a reference block with the
    // credited invoice's number and its date in format 102.
    QTest::newRow("Gutschrift mit Bezug")
        << "2026-5" << kGutschriftZuDrei
        << summen("325.00", "61.75", "386.75")
               + QStringList{"<ram:InvoiceReferencedDocument>", "<ram:IssuerAssignedID>2026-3</ram:IssuerAssignedID>",
                             "<qdt:DateTimeString format=\"102\">20261105</qdt:DateTimeString>"};
    // 2510,00 × 19 % = 476,90, gross 2986,90. The unit must be DAY.
    QTest::newRow("Tagespauschale") << "2026-6" << QString()
                                    << summen("2510.00", "476.90", "2986.90") + QStringList{"unitCode=\"DAY\""};
    // 19 % of 2,50 is 0,475, which must round up to 0,48, so the gross is 2,98.
    QTest::newRow("Rundung 2,50") << "2026-1" << einePosition.arg(1000).arg(250).arg(0) << summen("2.50", "0.48", "2.98");
    // 3 × 33,33 = 99,99. 19 % of that is 18,9981, which rounds to 19,00, giving a gross of 118,99.
    QTest::newRow("Rundung 3 x 33,33") << "2026-1" << einePosition.arg(3000).arg(3333).arg(0)
                                       << summen("99.99", "19.00", "118.99");
    // 1,5 × 0,33 = 0,495 less 10 % = 0,4455 -> 0,45; the line allowance is 0,50 − 0,45.
    QTest::newRow("Rundung Rabatt") << "2026-1" << einePosition.arg(1500).arg(33).arg(1000)
                                    << summen("0.45", "0.09", "0.54") + QStringList{"<ram:ActualAmount>0.05</ram:ActualAmount>"};
    // The doubled quote puts literal quotes around ÄÖÜß, and the SQLite printf adds 8000 × 'x'. No
    // totals are expected here: the row checks that &, < and quotes are escaped, umlauts pass
    // through, and the long text still validates.
    QTest::newRow("Sonderzeichen und langer Text")
        << "2026-1"
        << "UPDATE RechnungsPositionen SET Taetigkeit = '<Fracht> & \"Zoll\" ''ÄÖÜß''' || printf('%.8000c', 'x') "
           "WHERE RechnungsNr = 1 AND Position = 1;"
           "UPDATE Kunden SET Name = 'Holz & Söhne <GmbH>' WHERE KundenNr = 1;"
        << QStringList{"&lt;Fracht", "&amp; ", "ÄÖÜß", "Holz &amp; Söhne &lt;GmbH"};
}

// The XML of the row's invoice after the row's SQL.
QByteArray TestERechnung::exportieren()
{
    // Reads the current row's rechnung and sql columns, so it is only called from slots whose data
    // table has both.
    QFETCH(QString, rechnung);
    QFETCH(QString, sql);
    vorbereiten(sql);
    // Opened after vorbereiten's connection has closed, so the export sees the row's changes.
    Datenbank db(m_datei);
    return ERechnung::CiiXml(db, *Rechnungsschluessel::lesen(rechnung));
}

void TestERechnung::gueltigeExporte()
{
    QFETCH(QStringList, erwartet);
    const QByteArray xml = exportieren();
    const QString text = QString::fromUtf8(xml);
    // Each fragment is checked on its own, and a failure message names the fragment that is
    // missing.
    for (const QString& teil : erwartet)
        QVERIFY2(text.contains(teil), qPrintable(teil));

    const QString ziel = m_ordner.filePath(QStringLiteral("Rechnung-%1.xml").arg(QTest::currentDataTag()));
    // The XML is written through the program's own writer, so the validated file is exactly what
    // that writer produces.
    ExportdateiSchreiben(xml, ziel);
    EinvoicePruefen(ziel);
}

void TestERechnung::abgelehnt_data()
{
    QTest::addColumn<QString>("rechnung");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Entwurf") << "2026-7" << QString()
                             << "Die Rechnung 2026-7 ist noch nicht gedruckt; ein Entwurf wird nicht als E-Rechnung ausgegeben.";
    QTest::newRow("storniert") << "2026-4" << QString()
                               << "Die Rechnung 2026-4 ist storniert und wird nicht als E-Rechnung ausgegeben.";
    // The key parses, so the refusal for the missing invoice comes from CiiXml itself.
    QTest::newRow("unbekannt") << "2026-99" << QString() << "Die Rechnung 2026-99 gibt es nicht.";
    QTest::newRow("ohne IBAN") << "2026-1" << "UPDATE Adressen SET IBAN = NULL;"
                               << "Für die E-Rechnung fehlt: IBAN des Mandanten";
    // A UStIdNr of only a space counts as missing, just like an empty or NULL value. All missing
    // items are listed in one message, comma separated, in this order.
    QTest::newRow("ohne Stammdaten") << "2026-1"
                                     << "UPDATE Adressen SET UStIdNr = ' ', EMail = '';"
                                        "UPDATE Kunden SET Kaeuferreferenz = NULL, EMail = '' WHERE KundenNr = 1;"
                                     << "Für die E-Rechnung fehlt: E-Mail des Mandanten, USt-IdNr. des Mandanten, "
                                        "E-Mail des Kunden, Käuferreferenz / Leitweg-ID des Kunden";
    // The header stays but its positions are deleted, so the refusal is about the empty invoice,
    // not an unknown one.
    QTest::newRow("ohne Positionen") << "2026-3" << "DELETE FROM RechnungsPositionen WHERE RechnungsNr = 3;"
                                     << "Die Rechnung 2026-3 hat keine Positionen und wird nicht als E-Rechnung ausgegeben.";
}

// Only ERechnung::Abgelehnt is caught. Any other exception leaves the slot and fails the row.
void TestERechnung::abgelehnt()
{
    QFETCH(QString, rechnung);
    QFETCH(QString, sql);
    QFETCH(QString, meldung);
    vorbereiten(sql);
    Datenbank db(m_datei);
    try {
        ERechnung::CiiXml(db, *Rechnungsschluessel::lesen(rechnung));
        QFAIL("keine Ablehnung");
    } catch (const ERechnung::Abgelehnt& fehler) {
        QCOMPARE(fehler.meldung(), meldung);
    }
}

void TestERechnung::zahlungsmittel_data()
{
    QTest::addColumn<int>("zahlweise");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("abgelehnt");  // empty: exported and valid
    QTest::newRow("Überweisung") << 0 << "58" << QString();
    QTest::newRow("Lastschrift") << 1 << "59"
                                 << "Für die E-Rechnung fehlt: Mandatsreferenz und Konto des Kunden für die Lastschrift";
    QTest::newRow("Barzahlung") << 2 << "10" << QString();
    QTest::newRow("Karte") << 3 << "48" << "Für die E-Rechnung fehlt: Angaben zur Karte der Kartenzahlung";
    QTest::newRow("Sonstige") << 4 << "1" << QString();
}

// The payment means code follows the kind of the invoice's payment type;
// only a transfer names the account to pay into. Kinds whose details the
// recipient needs but the program does not keep are refused.
void TestERechnung::zahlungsmittel()
{
    QFETCH(int, zahlweise);
    QFETCH(QString, code);
    QFETCH(QString, abgelehnt);
    // The pure mapping is checked for every kind, including the kinds whose export is refused.
    QCOMPARE(ERechnung::Zahlungsmittelcode(static_cast<Zahlweise>(zahlweise)), code);
    // Switches the payment type used by invoice 1 to the row's kind.
    vorbereiten(QStringLiteral("UPDATE Zahlungsarten SET Zahlweise = %1 "
                               "WHERE ZahlungsartID = (SELECT ZahlungsartID FROM RechnungsKopf WHERE RechnungsNr = 1);")
                    .arg(zahlweise));
    Datenbank db(m_datei);
    QByteArray xml;
    try {
        xml = ERechnung::CiiXml(db, *Rechnungsschluessel::lesen(QStringLiteral("2026-1")));
    } catch (const ERechnung::Abgelehnt& fehler) {
        QCOMPARE(fehler.meldung(), abgelehnt);
        return;
    }
    // Reaching this line means the export went through, which the row must expect by leaving the
    // message empty.
    QVERIFY2(abgelehnt.isEmpty(), "nicht abgelehnt");
    const QString text = QString::fromUtf8(xml);
    // The code must be the first child of the payment means block, with only whitespace before it.
    QVERIFY(text.contains(QRegularExpression(
        QStringLiteral("<ram:SpecifiedTradeSettlementPaymentMeans>\\s*<ram:TypeCode>%1</ram:TypeCode>").arg(code))));
    // An IBAN element must appear for kind 0 and for no other kind.
    QCOMPARE(text.contains(QStringLiteral("<ram:IBANID>")), zahlweise == 0);
    const QString ziel = m_ordner.filePath(QStringLiteral("Rechnung-Zahlweise-%1.xml").arg(zahlweise));
    ExportdateiSchreiben(xml, ziel);
    EinvoicePruefen(ziel);
}

// A fraction in a units column is a data error, not a rounded amount in the file.
void TestERechnung::bruchImBetrag_data()
{
    QTest::addColumn<QString>("rechnung");
    QTest::addColumn<QString>("sql");
    QTest::newRow("Stundenlohn") << "2026-1" << "UPDATE RechnungsPositionen SET Stundenlohn = 4500.5 WHERE RechnungsNr = 1 AND Position = 2";
    QTest::newRow("Menge") << "2026-1" << "UPDATE RechnungsPositionen SET AnzahlStunden = 2000.5 WHERE RechnungsNr = 1 AND Position = 2";
    QTest::newRow("Kilometerbetrag") << "2026-3" << "UPDATE Fahrkosten SET Kilometerbetrag = 55.5 WHERE RechnungsNr = 3";
}

void TestERechnung::bruchImBetrag()
{
    QFETCH(QString, rechnung);
    QFETCH(QString, sql);
    Datenbank db(m_datei);
    // As another program writes, past the file's checks.
    db.ausfuehren(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    db.skriptAusfuehren(sql);
    try {
        ERechnung::CiiXml(db, *Rechnungsschluessel::lesen(rechnung));
        QFAIL("kein Fehler");
    } catch (const DatenFehler& fehler) {
        // Expects a DatenFehler with number 13 rather than an ERechnung::Abgelehnt refusal. Any
        // other exception fails the row.
        QCOMPARE(fehler.nummer(), 13);
    }
}

// A target that cannot be written gives a message and leaves what is there.
void TestERechnung::sicheresSchreiben()
{
    const QString vorhanden = m_ordner.filePath(QStringLiteral("vorhanden.xml"));
    // The second write replaces the first. The size of 3 and the content show that nothing was
    // appended or left over.
    ExportdateiSchreiben("alt", vorhanden);
    ExportdateiSchreiben("neu", vorhanden);
    QCOMPARE(QFile(vorhanden).size(), 3);
    {
        QFile datei(vorhanden);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), QByteArray("neu"));
    }
    // A path below a regular file cannot be created, so the write must fail.
    const QString unterDatei = vorhanden + QStringLiteral("/Rechnung-2026-1.xml");
    try {
        ExportdateiSchreiben("x", unterDatei);
        QFAIL("keine Ablehnung");
    } catch (const ERechnung::Abgelehnt& fehler) {
        QVERIFY2(fehler.meldung().startsWith(QStringLiteral("Die Datei ")), qPrintable(fehler.meldung()));
    }
    // After the failed write the existing file must still hold "neu".
    QFile datei(vorhanden);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QCOMPARE(datei.readAll(), QByteArray("neu"));
}

// The database tool saves a printed invoice in both formats without a
// display, refuses a draft without touching the target, and rejects an
// incomplete call.
void TestERechnung::kommandozeile()
{
    // Runs the database tool and returns its exit code, or -1 after a 60 second timeout. If asked,
    // it also stores the last line of standard error.
    const auto aufrufen = [this](const QStringList& argumente, QString* fehlerausgabe = nullptr) {
        QProcess prozess;
        // Headless as in CI: the tool chooses its platform itself.
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // These variables are removed so that the tool runs with no platform or display given.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            umgebung.remove(QLatin1String(name));
        prozess.setProcessEnvironment(umgebung);
        // The TORVANIS_DB macro supplies the tool's path. The first arguments are the subcommand
        // and the database copy.
        prozess.start(QStringLiteral(TORVANIS_DB), QStringList{QStringLiteral("erechnung"), m_datei} + argumente);
        if (!prozess.waitForFinished(60000))
            return -1;
        if (fehlerausgabe)
            // The last line: Qt may note its platform set-up before it.
            *fehlerausgabe = letzteZeile(QString::fromUtf8(prozess.readAllStandardError()).trimmed());
        return prozess.exitCode();
    };
    const QString ziel = m_ordner.filePath(QStringLiteral("Rechnung-2026-3.xml"));
    // A printed invoice exported as XRechnung must exit with 0 and write a file that carries its
    // number.
    QCOMPARE(aufrufen({"--rechnung", "2026-3", "--format", "xrechnung", "--ziel", ziel}), 0);
    QFile erzeugt(ziel);
    QVERIFY(erzeugt.open(QIODevice::ReadOnly));
    QVERIFY(erzeugt.readAll().contains("<ram:ID>2026-3</ram:ID>"));

    const QString vorhanden = m_ordner.filePath(QStringLiteral("Rechnung-2026-7.xml"));
    // An existing target is prepared so the refused draft below can be shown to leave it
    // untouched.
    ExportdateiSchreiben("alt", vorhanden);
    QString meldung;
    // The refused draft exits with 1, and its refusal text must be the last line of standard
    // error.
    QCOMPARE(aufrufen({"--rechnung", "2026-7", "--format", "xrechnung", "--ziel", vorhanden}, &meldung), 1);
    QCOMPARE(meldung, QStringLiteral("Die Rechnung 2026-7 ist noch nicht gedruckt; ein Entwurf wird nicht als E-Rechnung ausgegeben."));
    QFile alt(vorhanden);
    QVERIFY(alt.open(QIODevice::ReadOnly));
    QCOMPARE(alt.readAll(), QByteArray("alt"));

    // The rendered invoice and credit note layouts as ZUGFeRD.
    for (const QLatin1String rechnung : {QLatin1String("2026-3"), QLatin1String("2026-5")}) {
        const QString pdf = m_ordner.filePath(QStringLiteral("Werkzeug-%1.pdf").arg(rechnung));
        QCOMPARE(aufrufen({"--rechnung", QString(rechnung), "--format", "zugferd", "--ziel", pdf}, &meldung), 0);
        EinvoicePruefen(pdf);
        // Stops after the first failed validation so the second PDF is not checked as well.
        if (QTest::currentTestFailed())
            return;
    }
    // An unsupported format and a missing --ziel both must exit with 2.
    QCOMPARE(aufrufen({"--rechnung", "2026-3", "--format", "pdf", "--ziel", ziel}), 2);
    QCOMPARE(aufrufen({"--rechnung", "2026-3", "--format", "xrechnung"}), 2);
}

void TestERechnung::zugferd_data()
{
    QTest::addColumn<QString>("rechnung");
    QTest::addColumn<QString>("sql");
    QTest::newRow("Rechnung mit Fahrtkosten") << "2026-3" << QString();
    QTest::newRow("Gutschrift") << "2026-5" << QString();
    QTest::newRow("Gutschrift mit Bezug") << "2026-5" << kGutschriftZuDrei;
}

// The rendered page with the XML embedded passes the PDF and the XML rules;
// the original bytes stay in front unchanged.
void TestERechnung::zugferd()
{
    QFETCH(QString, rechnung);
    QFETCH(QString, sql);
    vorbereiten(sql);
    Datenbank db(m_datei);
    const QByteArray xml = ERechnung::CiiXml(db, *Rechnungsschluessel::lesen(rechnung));
    // The reference block must appear only for the row with SQL, that is the credit note after
    // kGutschriftZuDrei.
    QCOMPARE(xml.contains("<ram:InvoiceReferencedDocument>"), !sql.isEmpty());
    const QByteArray seite = rechnungsseite();
    // A fixed UTC time is used instead of the current time.
    const QByteArray pdf = FacturX::Einbetten(seite, xml, QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC));
    QVERIFY(pdf.startsWith(seite));
    // The XML bytes must appear in the PDF unchanged.
    QVERIFY(pdf.contains(xml));
    const QString ziel = m_ordner.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()).remove(QLatin1Char(' ')));
    ExportdateiSchreiben(pdf, ziel);
    EinvoicePruefen(ziel);

    // Input that is not a PDF must be refused with Abgelehnt.
    QVERIFY_THROWS_EXCEPTION(ERechnung::Abgelehnt, FacturX::Einbetten("kein PDF", xml, QDateTime::currentDateTimeUtc()));
}

void TestERechnung::leistungszeit_data()
{
    QTest::addColumn<QString>("rechnung");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("muster");   // must match
    QTest::addColumn<QString>("fehlend");  // must not occur
    // Matches one date element with whitespace around it. %1 takes the date as eight digits in
    // year, month, day order.
    const QString tag = QStringLiteral("\\s*<udt:DateTimeString format=\"102\">%1</udt:DateTimeString>\\s*");
    // With only a start date, the header delivery must hold a delivery event with that date, and
    // no billing period may appear.
    QTest::newRow("Leistungsdatum")
        << "2026-1" << "UPDATE RechnungsKopf SET Leistungsbeginn = '2026-09-28' WHERE RechnungsNr = 1;"
        << "<ram:ApplicableHeaderTradeDelivery>\\s*<ram:ActualDeliverySupplyChainEvent>\\s*<ram:OccurrenceDateTime>"
               + tag.arg(QLatin1String("20260928")) + "</ram:OccurrenceDateTime>"
        << "BillingSpecifiedPeriod";
    // With a start and an end, the billing period must follow the tax block directly, and no
    // delivery event may appear.
    QTest::newRow("Leistungszeitraum Gutschrift")
        << "2026-5"
        << "UPDATE RechnungsKopf SET Leistungsbeginn = '2026-10-15', Leistungsende = '2026-11-14' WHERE RechnungsNr = 5;"
        << "</ram:ApplicableTradeTax>\\s*<ram:BillingSpecifiedPeriod>\\s*<ram:StartDateTime>" + tag.arg(QLatin1String("20261015"))
               + "</ram:StartDateTime>\\s*<ram:EndDateTime>" + tag.arg(QLatin1String("20261114")) + "</ram:EndDateTime>"
        << "ActualDeliverySupplyChainEvent";
}

// A single service date is the delivery date, a period the invoicing period;
// both pass the rules as XRechnung and embedded in ZUGFeRD.
void TestERechnung::leistungszeit()
{
    QFETCH(QString, rechnung);
    QFETCH(QString, muster);
    QFETCH(QString, fehlend);
    // exportieren fetches rechnung and sql again and applies the SQL. rechnung is fetched here as
    // well because the file names need it.
    const QByteArray xml = exportieren();
    const QString text = QString::fromUtf8(xml);
    // On a mismatch the message prints the whole XML.
    QVERIFY2(text.contains(QRegularExpression(muster)), qPrintable(text));
    QVERIFY(!text.contains(fehlend));

    const QString ziel = m_ordner.filePath(QStringLiteral("Leistung-%1.xml").arg(rechnung));
    ExportdateiSchreiben(xml, ziel);
    EinvoicePruefen(ziel);
    // If the XML already failed validation, no PDF is built from it.
    if (QTest::currentTestFailed())
        return;
    const QString pdf = m_ordner.filePath(QStringLiteral("Leistung-%1.pdf").arg(rechnung));
    ExportdateiSchreiben(FacturX::Einbetten(rechnungsseite(), xml, QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC)), pdf);
    EinvoicePruefen(pdf);
}

// The suggested name says what the document is.
void TestERechnung::dateiname()
{
    Datenbank db(m_datei);
    // The key gives number then year. The prefix follows the document kind and the extension
    // follows the format.
    QCOMPARE(ERechnung::Dateiname(db, {3, 2026}, ERechnung::Format::XRechnung), QStringLiteral("Rechnung-2026-3.xml"));
    QCOMPARE(ERechnung::Dateiname(db, {5, 2026}, ERechnung::Format::XRechnung), QStringLiteral("Gutschrift-2026-5.xml"));
    QCOMPARE(ERechnung::Dateiname(db, {5, 2026}, ERechnung::Format::Zugferd), QStringLiteral("Gutschrift-2026-5.pdf"));
}

QTEST_MAIN(TestERechnung)
#include "tst_erechnung.moc"
