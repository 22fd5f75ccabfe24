// The payment code of the printed invoice: its text for demo invoices and
// bad master data, its limits, and the code read back from the rendered page
// and from the ZUGFeRD file, which stays valid.
#include "Berichtsaufruf.h"
#include "Datenbank.h"
#include "ERechnungAusgabe.h"
#include "GiroCode.h"
#include "Testumgebung.h"
#include "hilfe/EinvoicePruefer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <memory>

namespace {

// The code of demo invoice 2026-3: 554,50 positions + 94,60 travel costs,
// 19 % VAT.
const QString kRechnung3 = QStringLiteral("BCD\n002\n1\nSCT\nSPBIDE3BXXX\nBrandt Transporte GmbH\nDE61480501610072004518\n"
                                          "EUR772.43\n\n\nRechnung 2026-3");

QString mitName(QString text, const QString& name)
{
    return text.replace(QStringLiteral("Brandt Transporte GmbH"), name);
}

// Output of a program, empty when it does not start or fails.
QByteArray ausgabe(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// Every QR code on the pages of a PDF, as a banking app's scanner reads it:
// pages rendered at 200 dpi, then decoded to the bytes, which the code's
// character set 1 declares UTF-8 (the scanner's own guess would take them
// for Shift JIS).
QString codesLesen(const QString& pdf)
{
    const QString praefix = pdf + QStringLiteral("-seite");
    if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"), pdf, praefix})
        != 0)
        return QStringLiteral("pdftoppm fehlgeschlagen");
    QString gelesen;
    const QFileInfo info(pdf);
    for (const QString& bild : QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral("-seite*.png")}, QDir::Files,
                                                                    QDir::Name))
        gelesen += QString::fromUtf8(
            ausgabe(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"),
                                                info.absolutePath() + QLatin1Char('/') + bild}));
    if (gelesen.endsWith(QLatin1Char('\n')))
        gelesen.chop(1);
    return gelesen;
}

QString seitentext(const QString& pdf)
{
    return QString::fromUtf8(ausgabe(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
}

Berichtsauftrag rechnung(qint32 nr)
{
    Berichtsauftrag a;
    a.bericht = QStringLiteral("rptRechnung");
    a.rechnungsNr = nr;
    a.jahr = 2026;
    a.mandant = 1;
    return a;
}

} // namespace

class TestGiroCode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nutzlast_data();
    void nutzlast();
    void grenzen();
    void gedrucktGelesen_data();
    void gedrucktGelesen();
    void zugferdMitCode();

private:
    QString pfad(const QString& name) const { return QDir(m_umgebung->ordner()).filePath(name); }

    std::unique_ptr<Testumgebung> m_umgebung;
};

void TestGiroCode::init()
{
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
}

void TestGiroCode::cleanup()
{
    m_umgebung.reset();
}

void TestGiroCode::nutzlast_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("erwartet");  // empty: no code

    const QString mandant = QStringLiteral("UPDATE Adressen SET %1 WHERE AdressenID = 1");
    // Draft 2026-7 is paid in cash; here by transfer.
    const QString rechnung7 = QStringLiteral("UPDATE RechnungsPositionen SET Stundenlohn = %1 WHERE RechnungsNr = 7; "
                                             "DELETE FROM RechnungsPositionen WHERE RechnungsNr = 7 AND Position = 2; "
                                             "UPDATE RechnungsKopf SET MwStJN = 0, ZahlungsartID = 1 WHERE RechnungsNr = 7");
    QTest::newRow("Rechnung mit Fahrtkosten") << 3 << QString() << kRechnung3;
    QTest::newRow("gebucht") << 1 << QString()
                             << QStringLiteral("BCD\n002\n1\nSCT\nSPBIDE3BXXX\nBrandt Transporte GmbH\nDE61480501610072004518\n"
                                               "EUR737.21\n\n\nRechnung 2026-1");
    QTest::newRow("Umlaute, Zeilenumbruch, IBAN mit Leerzeichen")
        << 3 << mandant.arg(QStringLiteral("Name = 'Güterverkehr Müller &\r\n Söhne', IBAN = 'de61 4805 0161 0072 0045 18', BIC = 'spbide3bxxx'"))
        << mitName(kRechnung3, QStringLiteral("Güterverkehr Müller & Söhne"));
    QTest::newRow("langer Name auf 70 Zeichen")
        << 3 << mandant.arg(QStringLiteral("Name = 'Internationale Spedition Brandt Bielefeld – Güterkraftverkehr und Logistik GmbH & Co. KG'"))
        << mitName(kRechnung3, QStringLiteral("Internationale Spedition Brandt Bielefeld – Güterkraftverkehr und Logi"));
    QTest::newRow("ohne BIC") << 3 << mandant.arg(QStringLiteral("BIC = NULL")) << QString(kRechnung3).replace(QStringLiteral("SPBIDE3BXXX"), QString());
    QTest::newRow("Entwurf mit Cent-Betrag")
        << 7 << rechnung7.arg(298)
        << QStringLiteral("BCD\n002\n1\nSCT\nSPBIDE3BXXX\nBrandt Transporte GmbH\nDE61480501610072004518\nEUR2.98\n\n\nRechnung 2026-7");
    QTest::newRow("nichts fällig") << 7 << rechnung7.arg(0) << QString();
    QTest::newRow("Barzahlung") << 7 << QString() << QString();
    QTest::newRow("ohne IBAN") << 3 << mandant.arg(QStringLiteral("IBAN = ' '")) << QString();
    QTest::newRow("IBAN mit falscher Prüfziffer") << 3 << mandant.arg(QStringLiteral("IBAN = 'DE62480501610072004518'")) << QString();
    QTest::newRow("Gutschrift") << 5 << QString() << QString();
    QTest::newRow("storniert") << 4 << QString() << QString();
}

void TestGiroCode::nutzlast()
{
    QFETCH(int, nummer);
    QFETCH(QString, sql);
    QFETCH(QString, erwartet);
    Datenbank db;
    if (!sql.isEmpty())
        db.skriptAusfuehren(sql);
    const std::optional<QString> text = GiroCode::RechnungsNutzlast(db, {nummer, 2026});
    QCOMPARE(text.value_or(QString()), erwartet);
}

// Remittance text cut to 140, names of four-byte characters cut to the 331
// bytes of the whole, never half a character; amounts up to 999999999.99.
void TestGiroCode::grenzen()
{
    QString name;
    for (int i = 0; i < 80; ++i)
        name += QStringLiteral("\U0001F69A");  // a lorry: two UTF-16 units, four UTF-8 bytes
    GiroCode::Ueberweisung u{name, QStringLiteral("DE61480501610072004518"), QStringLiteral("SPBIDE3BXXX"),
                             Betrag::ausEinheiten(99999999999), QString(200, QLatin1Char('x'))};
    const QString text = GiroCode::Nutzlast(u).value_or(QString());
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    QCOMPARE(zeilen.size(), 11);
    QCOMPARE(zeilen[7], QStringLiteral("EUR999999999.99"));
    QCOMPARE(zeilen[10], QString(140, QLatin1Char('x')));
    QVERIFY(text.toUtf8().size() <= 331);
    QVERIFY(zeilen[5].size() >= 2 && zeilen[5].isValidUtf16());

    u.betrag = Betrag::ausEinheiten(100000000000);
    QVERIFY(!GiroCode::Nutzlast(u));
    u.betrag = Betrag::ausEinheiten(1);
    u.name = QStringLiteral("  ");
    QVERIFY(!GiroCode::Nutzlast(u));
}

void TestGiroCode::gedrucktGelesen_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("erwartet");  // empty: no code, no label
    QTest::addColumn<bool>("lastschrift");  // the direct-debit notice is printed
    QTest::newRow("Demo-Rechnung") << QString() << kRechnung3 << false;
    QTest::newRow("Umlaute") << QStringLiteral("UPDATE Adressen SET Name = 'Güterverkehr Müller & Söhne' WHERE AdressenID = 1")
                             << mitName(kRechnung3, QStringLiteral("Güterverkehr Müller & Söhne")) << false;
    QTest::newRow("ohne IBAN") << QStringLiteral("UPDATE Adressen SET IBAN = NULL WHERE AdressenID = 1") << QString() << false;
    // Only a transfer (or no payment type at all) gets the code.
    const QString art = QStringLiteral("UPDATE RechnungsKopf SET ZahlungsartID = %1 WHERE RechnungsNr = 3");
    QTest::newRow("ohne Zahlungsart") << art.arg(0) << kRechnung3 << false;
    QTest::newRow("Lastschrift") << art.arg(2) << QString() << true;
    QTest::newRow("Barzahlung") << art.arg(3) << QString() << false;
    QTest::newRow("Karte") << QStringLiteral("UPDATE Zahlungsarten SET Zahlweise = 3 WHERE ZahlungsartID = 1") << QString() << false;
    QTest::newRow("Sonstige") << art.arg(4) << QString() << false;
}

// The invoice as printed carries a code that a scanner reads back line by
// line as expected; without one the label goes too and the page stays one.
// A direct debit prints its notice instead.
void TestGiroCode::gedrucktGelesen()
{
    QFETCH(QString, sql);
    QFETCH(QString, erwartet);
    QFETCH(bool, lastschrift);
    if (!sql.isEmpty()) {
        Datenbank db;
        db.skriptAusfuehren(sql);
    }
    const QString pdf = pfad(QStringLiteral("rechnung.pdf"));
    QCOMPARE(BerichtAlsPdfSpeichern(rechnung(3), pdf), Berichtsergebnis::Gespeichert);
    QCOMPARE(codesLesen(pdf).split(QLatin1Char('\n')), erwartet.split(QLatin1Char('\n')));
    const QString text = seitentext(pdf);
    QVERIFY(text.contains(QStringLiteral("772,43 €")));
    QCOMPARE(text.contains(QStringLiteral("Bezahlen per GiroCode")), !erwartet.isEmpty());
    QCOMPARE(text.contains(QStringLiteral("Der Betrag wird per Lastschrift eingezogen.")), lastschrift);
    QCOMPARE(text.count(QLatin1Char('\f')), qsizetype(1));
}

// The ZUGFeRD file is the printed page with the code on it, and still valid.
void TestGiroCode::zugferdMitCode()
{
    const QString pdf = pfad(QStringLiteral("Rechnung-2026-3.pdf"));
    Datenbank db;
    ERechnungAusgeben(db, {3, 2026}, ERechnung::Format::Zugferd, pdf);
    QCOMPARE(codesLesen(pdf), kRechnung3);
    EinvoicePruefen(pdf);
}

QTEST_MAIN(TestGiroCode)
#include "tst_girocode.moc"
