// Report output: layouts, page model, formats, printed totals, PDF, print
// seam, preview and damaged layout files, on a small fixture database.
#include "Berichtsaufruf.h"
#include "Berichtsdruck.h"
#include "Berichtsformat.h"
#include "Berichtsinhalt.h"
#include "Berichtslayout.h"
#include "Berichtssatz.h"
#include "Berichtsvorschau.h"
#include "Datenbank.h"
#include "Iban.h"
#include "Programmordner.h"
#include "Testumgebung.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>

// Registers the job type with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(Berichtsauftrag)

namespace {

// Builds a report job for the tests. The defaults give month 0, Mandant 1 and reminder level 0.
// The user is fixed to "Administrator", which the appointment report prints in its title line.
Berichtsauftrag auftrag(const QString& bericht, qint32 nr, qint16 jahr, quint8 monat = 0, qint32 mandant = 1,
                        quint8 stufe = 0)
{
    Berichtsauftrag a;
    a.bericht = bericht;
    a.rechnungsNr = nr;
    a.jahr = jahr;
    a.monat = monat;
    a.mandant = mandant;
    a.mahnstufeID = stufe;
    a.anwender = QStringLiteral("Administrator");
    return a;
}

// Pairs the set pages with the run-time values the content reader produced, so tests can check
// both the printed texts and named values such as the totals labels.
struct Gesetzt {
    Seitenmodell modell;
    Laufzeitwerte werte;
};

// Loads the named layout, reads its data for the job and sets the pages. A job without content
// ends the whole test run through qFatal rather than failing one test, so each job passed here
// must have rows in the data.
Gesetzt setzen(const Berichtsauftrag& a)
{
    const Berichtslayout layout = LayoutLaden(a.bericht);
    Datenbank db;
    const std::optional<Berichtsinhalt> inhalt = BerichtsinhaltLesen(db, layout, a);
    if (!inhalt)
        qFatal("keine Zeilen für %s", qPrintable(a.bericht));
    // The werte returned are the same ones handed to BerichtSetzen, so named values and page texts
    // come from one read.
    return {BerichtSetzen(layout, inhalt->daten, inhalt->werte), inhalt->werte};
}

// An invoice of one or more positions (quantity units, price cents, text).
struct Position {
    qint64 menge;
    qint64 preis;
    QString text;
};
// Inserts invoice 2026/nr for address 1 with its positions, numbered in list order. Quantities are
// in thousandths (1000 is one unit) and prices in cents, as the format cases read them. A non-zero
// fahrpreisKm also sets the travel-cost flag and adds one trip at that rate.
void rechnungAnlegen(qint32 nr, bool mwst, int satz, const QList<Position>& positionen, qint64 fahrpreisKm = 0,
                     bool gutschrift = false)
{
    Datenbank db;
    // Header and footer texts carry markup, an entity and quotes, so report tests can check they
    // are printed literally. Every position is written with a discount of 0.
    db.ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, KundenNr, Monat, "
                                 "ZahlungsbedingungID, ZahlungsartID, FahrtkostenJN, MwStJN, MwStSatz, GutschriftJN, "
                                 "Kopftext, Fusstext, DatumAnlage) VALUES (?, 2026, 1, 2, 12, 0, 1, ?, ?, ?, ?, ?, ?, '2026-12-11')"),
                  {nr, fahrpreisKm != 0 ? 1 : 0, mwst ? 1 : 0, satz, gutschrift ? 1 : 0, QStringLiteral("Kopf <i>&amp;</i>"),
                   QStringLiteral("Fuß & \"Ende\"")});
    // Counter for the Position column; the prefix increment makes the first position 1.
    int nummer = 0;
    for (const Position& p : positionen)
        db.ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, "
                                     "Stundenlohn, Rabatt, Taetigkeit) VALUES (?, 2026, ?, ?, ?, 0, ?)"),
                      {nr, ++nummer, p.menge, p.preis, p.text});
    // With fahrpreisKm 100 cents and 50000 kilometres in thousandths, travel costs come to 50 ×
    // 1,00 € = 50,00 €. The "Fahrtkosten einmal" case adds this to the 100,00 € position.
    if (fahrpreisKm != 0)
        db.ausfuehren(QStringLiteral("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, AnzahlFahrten, Kilometerbetrag, "
                                     "GefahreneKilometer, Positionstext) VALUES (?, 2026, 1, ?, 50000, 'Anfahrt')"),
                      {nr, fahrpreisKm});
}

// Counts exact matches of a whole element text; the same text inside a longer one does not count.
// The cast narrows the qsizetype that count returns.
int anzahl(const QStringList& texte, const QString& text)
{
    return static_cast<int>(texte.count(text));
}

// Collects the element texts of every page in page order, for checks that do not care which page a
// text sits on.
QStringList alleTexte(const Seitenmodell& modell)
{
    QStringList texte;
    for (const Berichtsseite& s : modell.seiten)
        texte << s.texte();
    return texte;
}

// The text of each page of a PDF, as pdftotext reads it.
QStringList pdfSeiten(const QString& pfad)
{
    // Runs pdftotext with UTF-8 output to standard output ("-"), so umlauts compare directly with
    // QString literals.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pfad, QStringLiteral("-")});
    // A failed run, or one taking over 30 seconds, yields an empty list, which the callers'
    // page-count checks then reject.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed. Splitting on it gives one piece per page plus a
    // trailing blank piece, which is dropped next.
    QStringList seiten = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
        seiten.removeLast();
    return seiten;
}

// The title in a PDF's document information, as pdfinfo reads it.
QString pdfTitel(const QString& pfad)
{
    // pdfinfo prints one "Key: value" line per field; only the Title line is wanted.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pfad});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // mid(6) skips the six characters of "Title:" and trimmed drops the padding after it. A
    // missing Title line or a failed run gives an empty string.
    for (const QString& zeile : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (zeile.startsWith(QLatin1String("Title:")))
            return zeile.mid(6).trimmed();
    return {};
}

// The print seam pointed at a PDF file; notes the printer name it is asked for.
Druckerquelle pdfDrucker(const QString& ziel, QString* gewaehlt = nullptr)
{
    // The lambda keeps the raw pointer, so the string behind gewaehlt must outlive every call
    // while this source is installed. Each call makes a new PDF printer writing to the same file,
    // so a later print replaces an earlier one.
    return [ziel, gewaehlt](const QString& name) {
        if (gewaehlt)
            *gewaehlt = name;
        auto drucker = std::make_unique<QPrinter>();
        drucker->setOutputFormat(QPrinter::PdfFormat);
        drucker->setOutputFileName(ziel);
        return drucker;
    };
}

// Only visible top-level Berichtsvorschau windows are listed; hidden or closed windows that still
// exist are left out.
QList<Berichtsvorschau*> vorschauen()
{
    QList<Berichtsvorschau*> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<Berichtsvorschau*>(w); v && v->isVisible())
            fenster << v;
    return fenster;
}

void vorschauenSchliessen()
{
    for (Berichtsvorschau* v : vorschauen())
        v->close();
    // Processes the deferred deletions queued so far, so windows removed with deleteLater are gone
    // before the next step runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each test function gets its own demo environment from init. Cleanup closes previews and resets
// the print seam before dropping that environment, so no test sees the files, rows, windows or
// printers of another. Each *_data function feeds the function of the same stem, row by row.
class TestBerichte : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eingebauteVorlagen();
    void formate_data();
    void formate();
    void seitenmodell_data();
    void seitenmodell();
    void summen_data();
    void summen();
    void langerTextUeberSeiten();
    void pdfRechnungUndJournal();
    void druckUeberDieNaht();
    void giroCodeImFuss();
    void ibanGruppen_data();
    void ibanGruppen();
    void bankzeile_data();
    void bankzeile();
    void vorschauUndExport();
    void dokumentnamen_data();
    void dokumentnamen();
    void beschaedigteVorlage_data();
    void beschaedigteVorlage();
    void bruchImBetrag_data();
    void bruchImBetrag();
    void leistungsdatum();

private:
    // Owns the per-test environment: its folder takes written PDFs and layout overrides, and its
    // message recorder captures dialogs and answers them.
    std::unique_ptr<Testumgebung> m_umgebung;
};

void TestBerichte::init()
{
    // Demo data is recreated in init, so rows added by one test do not reach the next.
    m_umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
    Datenbank db;  // a reminder with a fee beside the demo's one without
    // Reminder level 2 for invoice 3 is what the "Mahnung mit Gebühr", bank-line and file-name
    // cases read with mahnstufeID 2.
    db.ausfuehren(QStringLiteral("INSERT INTO Mahnvorschlag (RechnungsNr, RechnungsJahr, MahnstufenID, KundenNr, DatumAnlage) "
                                 "VALUES (3, 2026, 2, 2, '2026-12-20')"));
}

void TestBerichte::cleanup()
{
    // Previews are closed first, while the environment they were opened in still exists.
    vorschauenSchliessen();
    // An empty source removes the PDF or failing printer a test installed.
    DruckerquelleSetzen({});
    // Dropping the environment last discards the demo data and files of this test.
    m_umgebung.reset();
}

void TestBerichte::eingebauteVorlagen()
{
    const QStringList namen = EingebauteLayouts();
    // The number of built-in layouts is fixed at eight here; adding or removing one must update
    // this count.
    QCOMPARE(namen.size(), 8);
    for (const QString& name : namen) {
        const Berichtslayout layout = LayoutLaden(name);  // checks every element against its section and the page
        QCOMPARE(layout.name, name);
        // Every built-in layout is at least 10095 units wide, in the layout's own units.
        QVERIFY(layout.breite() >= 10095);
    }
}

void TestBerichte::formate_data()
{
    // Each row gives a raw value, a format string, an Einheit carried as int, and the expected
    // text.
    QTest::addColumn<QVariant>("wert");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("einheit");
    QTest::addColumn<QString>("text");
    // Amounts are integer cents: 123456789 becomes 1.234.567,89 with German separators.
    const int betrag = static_cast<int>(Einheit::Betrag);
    QTest::newRow("Tausender") << QVariant(123456789LL) << "#.##0,00" << betrag << "1.234.567,89";
    QTest::newRow("Euro") << QVariant(48000LL) << "#.##0,00 \"€\"" << betrag << "480,00 €";
    QTest::newRow("ohne Gruppen") << QVariant(123456LL) << "0,00" << betrag << "1234,56";
    // German ("#.##0,00") and English-style ("#,###.00") patterns both print German separators. A
    // zero is added before the decimal comma even where the pattern has none: 50 cents prints 0,50
    // and 7 cents prints 0,07.
    QTest::newRow("#.00 führende Null") << QVariant(50LL) << "#.00" << betrag << "0,50";
    QTest::newRow("#,###.00") << QVariant(1845000LL) << "#,###.00" << betrag << "18.450,00";
    QTest::newRow("#,###.00 klein") << QVariant(7LL) << "#,###.00" << betrag << "0,07";
    QTest::newRow("negativ") << QVariant(-318455LL) << "#.##0,00" << betrag << "-3.184,55";
    // Quantities are in thousandths and round half up at the last shown digit: 1505 is 1,505 and
    // prints as 1,51. Percentages are in hundredths: 1255 gives 12,6, and -1255 gives -12,6,
    // rounding away from zero.
    QTest::newRow("Menge gerundet") << QVariant(1505LL) << "0,00" << static_cast<int>(Einheit::Menge) << "1,51";
    QTest::newRow("Rabatt eine Stelle") << QVariant(1255LL) << "0,0" << static_cast<int>(Einheit::Prozent) << "12,6";
    QTest::newRow("Rabatt negativ") << QVariant(-1255LL) << "0,0" << static_cast<int>(Einheit::Prozent) << "-12,6";
    QTest::newRow("ganze Zahl aus Text") << QVariant(QStringLiteral("481223")) << "0" << 0 << "481223";
    // An empty format prints the raw value in its unit: 55 cents as 0,55 and 86000 thousandths as
    // 86.
    QTest::newRow("roh Betrag") << QVariant(55LL) << "" << betrag << "0,55";
    QTest::newRow("roh Menge") << QVariant(86000LL) << "" << static_cast<int>(Einheit::Menge) << "86";
    // ISO date strings are parsed and printed with German weekday and month names.
    QTest::newRow("Long Date") << QVariant(QStringLiteral("2004-03-12")) << "Long Date" << 0 << "Freitag, 12. März 2004";
    QTest::newRow("dd.MM.yy") << QVariant(QStringLiteral("2026-12-03")) << "dd.MM.yy" << 0 << "03.12.26";
    QTest::newRow("dd.MM.yyyy") << QVariant(QStringLiteral("2026-12-03")) << "dd.MM.yyyy" << 0 << "03.12.2026";
    QTest::newRow("HH:mm") << QVariant(QStringLiteral("07:30")) << "HH:mm" << 0 << "07:30";
    // A null value prints as empty text, not as 0,00.
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::LongLong)) << "#.##0,00" << betrag << "";
    // Text is not read as markup; tags and entities come out literally.
    QTest::newRow("Markup bleibt Text") << QVariant(QStringLiteral("<b>&amp;")) << "" << 0 << "<b>&amp;";
}

void TestBerichte::formate()
{
    QFETCH(QVariant, wert);
    QFETCH(QString, format);
    QFETCH(int, einheit);
    QFETCH(QString, text);
    // The Einheit travels as int in the data table and is cast back here.
    QCOMPARE(FeldFormatieren(wert, format, static_cast<Einheit>(einheit)), text);
}

void TestBerichte::seitenmodell_data()
{
    // "vorhanden" is checked on the first page only, "fehlend" across all pages, and each
    // "gezaehlt" entry as an exact count over all pages.
    QTest::addColumn<Berichtsauftrag>("a");
    QTest::addColumn<int>("seiten");
    QTest::addColumn<QStringList>("vorhanden");  // texts on the first page
    QTest::addColumn<QStringList>("fehlend");    // texts nowhere
    QTest::addColumn<QStringList>("gezaehlt");   // "text=count" over all pages

    // Invoice 4 printed as a copy must show "Kopie" and the cancellation note. The rows show that
    // invoice 3 has neither, and that the copy has no travel-cost block.
    Berichtsauftrag kopie = auftrag(QStringLiteral("rptRechnung"), 4, 2026);
    kopie.kopie = true;
    // Demo invoice 3 fits on one page with one travel-cost block and one "Seite:" label.
    QTest::newRow("Rechnung mit Fahrtkosten")
        << auftrag(QStringLiteral("rptRechnung"), 3, 2026) << 1
        << QStringList{"Rechnungs-Nr: 2026 - 3", "Seite:", "Fahrtkosten", "Leerfahrten Bielefeld – Harsewinkel und zurück",
                       "Palettenstellplatz Nahzone, Getränke und Leergut", "EUR", "Betrag"}
        << QStringList{"Kopie", "Rechnung storniert"} << QStringList{"Fahrtkosten=1", "Seite:=1"};
    QTest::newRow("stornierte Kopie") << kopie << 1 << QStringList{"Kopie", "Rechnung storniert"}
                                      << QStringList{"Fahrtkosten"} << QStringList{};
    QTest::newRow("Gutschrift") << auftrag(QStringLiteral("rptGutschrift"), 5, 2026) << 1
                                << QStringList{"Gutschrift-Nr: 2026 - 5", "Gutschrift", "Erstattung Standgeld Rampe Am Ölbach"}
                                << QStringList{"Rechnung storniert", "Zahlungsziel:"} << QStringList{};
    // Mandant 0 at level 1 prints a payment reminder without fee: its title appears twice and
    // there is no bank line. Level 2, added in init, prints "1. Mahnung", the 5,00 fee and the
    // bank line.
    QTest::newRow("Zahlungserinnerung ohne Gebühr")
        << auftrag(QStringLiteral("rptMahnung"), 3, 2026, 0, 0, 1) << 1
        << QStringList{"Zahlungserinnerung", "Zu Rechnungs-Nr.", "2026-3", "Donnerstag, 10. Dezember 2026"}
        << QStringList{"Mahngebühren", "Mahnung", "Bankverbindung: Sparkasse Bielefeld · IBAN DE61 4805 0161 0072 0045 18 · BIC SPBI DE3B XXX"}
        << QStringList{"Zahlungserinnerung=2"};
    QTest::newRow("Mahnung mit Gebühr")
        << auftrag(QStringLiteral("rptMahnung"), 3, 2026, 0, 0, 2) << 1
        << QStringList{"1. Mahnung", "Mahngebühren", "5,00", "EUR", "Sonntag, 20. Dezember 2026",
                       "Bankverbindung: Sparkasse Bielefeld · IBAN DE61 4805 0161 0072 0045 18 · BIC SPBI DE3B XXX"}
        << QStringList{} << QStringList{"1. Mahnung=2"};
    // The November journal shows the count 3, the opening balance 18.450,00 EUR and that month's
    // bookings, but not the entry listed as missing.
    QTest::newRow("Journal November") << auftrag(QStringLiteral("rptBuchungsjournal"), 0, 2026, 11, 0) << 1
                                      << QStringList{"November", "3", "18.450,00 EUR", "Tankkarte Oktober 2026", "-3.184,55",
                                                     "04.11.2026", "481223"}
                                      << QStringList{"Kfz-Steuer BI-BT 203"} << QStringList{"EUR=3"};
    // The statistics report prints three "Monat:" and "Summen:" labels and one overall total.
    QTest::newRow("Statistik") << auftrag(QStringLiteral("rptRechnungsStatistik"), 0, 2026) << 1
                               << QStringList{"Rechnungs-Statistik", "2026", "Monat:", "Summen:", "Gesamt:"}
                               << QStringList{} << QStringList{"Monat:=3", "Summen:=3", "Gesamt:=1"};
    // Termine for December shows the user and month in its title, but not the appointment listed
    // as missing.
    QTest::newRow("Termine") << auftrag(QStringLiteral("rptTermine"), 0, 2026, 12, 0) << 1
                             << QStringList{"Mitarbeiter: Administrator / Monat: Dezember", "03.12.26", "10:00", "11:30",
                                            "Tourenplanung Weihnachtsgeschäft"}
                             << QStringList{"Abstimmung Rückladungen 2027"} << QStringList{"Kunden:=1", "Grund=1"};
    // Rows made by the program: printed, unbooked invoices and credit notes of the Mandant.
    QTest::newRow("Offene Posten") << auftrag(QStringLiteral("rptOffenePosten"), 0, 0) << 1
                                   << QStringList{"Offene Posten", "Brandt Transporte GmbH", "2026-3", "GS 2026-5", "Summe:"}
                                   << QStringList{"2026-4", "2026-7"} << QStringList{"Summe:=1"};
}

void TestBerichte::seitenmodell()
{
    QFETCH(Berichtsauftrag, a);
    QFETCH(int, seiten);
    QFETCH(QStringList, vorhanden);
    QFETCH(QStringList, fehlend);
    QFETCH(QStringList, gezaehlt);
    // Each row is set from the data as it stands; this function inserts nothing.
    const Seitenmodell modell = setzen(a).modell;
    QCOMPARE(modell.seiten.size(), seiten);
    // first() needs at least one page, which the size check against the row value has just
    // confirmed.
    const QStringList erste = modell.seiten.first().texte();
    for (const QString& text : vorhanden)
        QVERIFY2(erste.contains(text), qPrintable(text + QStringLiteral(" fehlt in: ") + erste.join(QLatin1String(" | "))));
    const QStringList alle = alleTexte(modell);
    for (const QString& text : fehlend)
        QVERIFY2(!alle.contains(text), qPrintable(text));
    for (const QString& paar : gezaehlt) {
        // section(…, 0, -2) keeps everything before the last '=', so a text that itself contains
        // '=' still splits correctly. The part after it is the count.
        const QString text = paar.section(QLatin1Char('='), 0, -2);
        QCOMPARE(anzahl(alle, text), paar.section(QLatin1Char('='), -1).toInt());
    }
}

void TestBerichte::summen_data()
{
    // The VAT rate is in hundredths of a percent (1900 = 19 %). The price is in cents, for one
    // position of quantity 1000 (one unit).
    QTest::addColumn<bool>("mwst");
    QTest::addColumn<int>("satz");
    QTest::addColumn<qint64>("preis");
    QTest::addColumn<qint64>("fahrpreisKm");
    QTest::addColumn<bool>("gutschrift");
    QTest::addColumn<QStringList>("texte");  // lblGesamt, lblMwSt, lblMwStBetrag, lblBetrag
    // 100,00 € net at 19 % gives 19,00 € tax and 119,00 € gross. A false mwst flag prints rate and
    // tax as zero whatever the stored rate.
    QTest::newRow("19 %") << true << 1900 << 10000LL << 0LL << false << QStringList{"100,00 €", "MwSt 19%", "19,00 €", "119,00 €"};
    QTest::newRow("7 %") << true << 700 << 10000LL << 0LL << false << QStringList{"100,00 €", "MwSt 7%", "7,00 €", "107,00 €"};
    QTest::newRow("alte 16 %") << true << 1600 << 10000LL << 0LL << false << QStringList{"100,00 €", "MwSt 16%", "16,00 €", "116,00 €"};
    QTest::newRow("ohne MwSt") << false << 1900 << 10000LL << 0LL << false << QStringList{"100,00 €", "MwSt 0%", "0,00 €", "100,00 €"};
    // One position of 100,00 € plus 50,00 € travel costs gives 150,00 € net, 28,50 € tax and
    // 178,50 € gross.
    QTest::newRow("Fahrtkosten einmal") << true << 1900 << 10000LL << 100LL << false
                                        << QStringList{"150,00 €", "MwSt 19%", "28,50 €", "178,50 €"};
    // 10,50 € at 19 % is 1,995 €, rounded to 2,00 €, so the gross is 12,50 €.
    QTest::newRow("halber Cent") << true << 1900 << 1050LL << 0LL << false << QStringList{"10,50 €", "MwSt 19%", "2,00 €", "12,50 €"};
    // The credit note prints its gross amount without thousands grouping, while net and tax keep
    // it.
    QTest::newRow("Gutschrift ohne Gruppen") << true << 1900 << 1000000LL << 0LL << true
                                             << QStringList{"10.000,00 €", "MwSt 19%", "1.900,00 €", "11900,00 €"};
}

void TestBerichte::summen()
{
    QFETCH(bool, mwst);
    QFETCH(int, satz);
    QFETCH(qint64, preis);
    QFETCH(qint64, fahrpreisKm);
    QFETCH(bool, gutschrift);
    QFETCH(QStringList, texte);
    // One position of quantity 1000 at the row's price; the credit-note case flags the same
    // invoice and sets it with the credit layout.
    rechnungAnlegen(100, mwst, satz, {{1000, preis, QStringLiteral("Leistung")}}, fahrpreisKm, gutschrift);
    const Gesetzt g = setzen(auftrag(gutschrift ? QStringLiteral("rptGutschrift") : QStringLiteral("rptRechnung"), 100, 2026));
    const QStringList namen = {"lblGesamt", "lblMwSt", "lblMwStBetrag", "lblBetrag"};
    // Values are compared by label name and then looked for among the printed texts, so a value
    // that is computed but not placed on a page still fails.
    for (int i = 0; i < namen.size(); ++i)
        QCOMPARE(g.werte.texte.value(namen[i]), texte[i]);
    const QStringList gedruckt = alleTexte(g.modell);
    for (const QString& text : texte)
        QVERIFY2(gedruckt.contains(text), qPrintable(text));
}

// A text taller than a page is cut between its lines and goes on below the
// repeated page header; nothing is lost, later positions follow it.
void TestBerichte::langerTextUeberSeiten()
{
    QStringList woerter;
    // Appends numbered words until the joined text reaches 8000 characters, far taller than one
    // page.
    for (int i = 0; woerter.join(QLatin1Char(' ')).size() < 8000; ++i)
        woerter << QStringLiteral("Wort%1").arg(i);
    const QString lang = woerter.join(QLatin1Char(' '));
    rechnungAnlegen(101, true, 1900, {{1000, 1000, lang}, {1000, 2000, QStringLiteral("Danach")}});
    const Seitenmodell modell = setzen(auftrag(QStringLiteral("rptRechnung"), 101, 2026)).modell;
    QVERIFY(modell.seiten.size() >= 2);
    QString gesammelt;
    for (const Berichtsseite& seite : modell.seiten) {
        const QStringList texte = seite.texte();
        // Every page repeats the header with the invoice number exactly once.
        QCOMPARE(anzahl(texte, QStringLiteral("Rechnungs-Nr: 2026 - 101")), 1);
        for (const Seitenelement& t : seite.elemente) {
            // Text4 carries the position text; collecting its pieces that start with "Wort"
            // rebuilds the long text across pages.
            if (t.name == QLatin1String("Text4") && t.text.startsWith(QLatin1String("Wort")))
                gesammelt += t.text + QLatin1Char(' ');
            // No element may reach into the bottom 850 units of the paper.
            QVERIFY2(t.box.top() + t.box.height() <= modell.papier.height() - 850, qPrintable(t.name));
        }
    }
    // simplified() folds the trailing space and the joins between pieces, so equality means every
    // word arrived once and in order.
    QCOMPARE(gesammelt.simplified(), lang);
    const QStringList letzte = modell.seiten.last().texte();
    QVERIFY(letzte.contains(QStringLiteral("Danach")));
    // The last page shows the page count, which comes from the %P placeholder.
    QVERIFY(letzte.contains(QString::number(modell.seiten.size())));  // %P
}

void TestBerichte::pdfRechnungUndJournal()
{
    QString lang;
    // Repeats a sentence with umlauts past 8000 characters, so the first position spans pages and
    // the PDF text check covers non-ASCII output.
    while (lang.size() < 8000)
        lang += QStringLiteral("Lange Tätigkeit mit Umlauten äöü und Zeichen. ");
    QList<Position> positionen{{1000, 1000, lang}};
    for (int i = 0; i < 10; ++i)
        positionen.append({1000, 100, QStringLiteral("Position %1").arg(i + 2)});
    // A position text with markup and quotes must come out literally in the PDF.
    positionen.append({1000, 100, QStringLiteral("<b>fett</b> & \"zitiert\"")});
    rechnungAnlegen(102, true, 1900, positionen);
    const QString rechnung = QDir(m_umgebung->ordner()).filePath(QStringLiteral("rechnung.pdf"));
    QCOMPARE(BerichtAlsPdfSpeichern(auftrag(QStringLiteral("rptRechnung"), 102, 2026), rechnung), Berichtsergebnis::Gespeichert);
    const QStringList seiten = pdfSeiten(rechnung);
    // The footer with its payment code no longer fits below the last position.
    QCOMPARE(seiten.size(), 4);
    // The header with the invoice number repeats on each of the four pages.
    for (const QString& seite : seiten)
        QVERIFY(seite.contains(QStringLiteral("Rechnungs-Nr: 2026 - 102")));
    QVERIFY(seiten[0].contains(QStringLiteral("Lange Tätigkeit mit Umlauten äöü")));
    QVERIFY(seiten[2].contains(QStringLiteral("<b>fett</b> & \"zitiert\"")));
    QVERIFY(seiten[3].contains(QStringLiteral("Fuß & \"Ende\"")));
    QVERIFY(seiten[3].contains(QStringLiteral("Bezahlen per GiroCode")));
    for (const QString& seite : seiten)  // the footer's bank line, on one line
        QVERIFY(seite.contains(QStringLiteral("IBAN DE61 4805 0161 0072 0045 18 · BIC SPBI DE3B XXX")));

    Datenbank db;
    // Twenty more November bookings of -10,00 € each, with invoice numbers 200 to 219 and receipts
    // B-0 to B-19, push the journal onto a second page.
    for (int i = 0; i < 20; ++i)
        db.ausfuehren(QStringLiteral("INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, Monat, Monatsanfangsbestand, BelegNr, "
                                     "BelegDatum, WertZustelldatum, Verwendungszweck1, Betrag, SollHaben) "
                                     "VALUES (?, 2026, 11, 1845000, ?, '2026-11-20', '2026-11-21', 'Beleg', -1000, 'S')"),
                      {200 + i, QStringLiteral("B-%1").arg(i)});
    const QString journal = QDir(m_umgebung->ordner()).filePath(QStringLiteral("journal.pdf"));
    QCOMPARE(BerichtAlsPdfSpeichern(auftrag(QStringLiteral("rptBuchungsjournal"), 0, 2026, 11, 0), journal),
             Berichtsergebnis::Gespeichert);
    const QStringList journalseiten = pdfSeiten(journal);
    QCOMPARE(journalseiten.size(), 2);
    // Both pages repeat the count and the opening balance. The count is 23: the 3 November
    // bookings the page-model row checks, plus the 20 inserted here.
    for (const QString& seite : journalseiten) {
        QVERIFY(seite.contains(QStringLiteral("Anzahl der gebuchten Umsätze:")));
        QVERIFY(seite.contains(QStringLiteral("18.450,00 EUR")));
        QVERIFY(seite.contains(QStringLiteral("23")));
    }
    // The last inserted booking lands on the second page.
    QVERIFY(journalseiten[1].contains(QStringLiteral("B-19")));
}

void TestBerichte::druckUeberDieNaht()
{
    const QString ziel = QDir(m_umgebung->ordner()).filePath(QStringLiteral("drucker.pdf"));
    // Starts with a marker text, so the comparison below proves the seam was called and handed the
    // chosen printer name.
    QString gewaehlt = QStringLiteral("unberührt");
    DruckerquelleSetzen(pdfDrucker(ziel, &gewaehlt));
    // The chosen printer name reaches the seam. It is cleared right after the job so it does not
    // carry into the later calls.
    BerichtsdruckerWaehlen(QStringLiteral("Büro"));
    Berichtsauftrag a = auftrag(QStringLiteral("rptRechnung"), 3, 2026);
    a.drucken = true;
    // Two copies of the one-page invoice give two pages in the PDF.
    a.kopien = 2;
    QCOMPARE(BerichtVorschauDrucken(a), Berichtsergebnis::Gedruckt);
    BerichtsdruckerWaehlen({});
    QCOMPARE(gewaehlt, QStringLiteral("Büro"));
    QCOMPARE(pdfSeiten(ziel).size(), 2);
    // A print job opens no preview and records no message.
    QVERIFY(vorschauen().isEmpty());
    QVERIFY(m_umgebung->meldungen().eintraege().isEmpty());

    // Without positions: nothing printed, no message.
    QFile::remove(ziel);
    // An invoice without positions makes the job return KeineDaten without writing the file.
    rechnungAnlegen(103, true, 1900, {});
    a.rechnungsNr = 103;
    QCOMPARE(BerichtVorschauDrucken(a), Berichtsergebnis::KeineDaten);
    QVERIFY(!QFileInfo::exists(ziel));
    QVERIFY(m_umgebung->meldungen().eintraege().isEmpty());

    // No printer: the printer message, the outcome is not "printed".
    DruckerquelleSetzen([](const QString&) { return std::unique_ptr<QPrinter>(); });
    // Switching back to invoice 3 means the failure comes from the missing printer, not from
    // missing data.
    a.rechnungsNr = 3;
    QCOMPARE(BerichtVorschauDrucken(a), Berichtsergebnis::Fehlgeschlagen);
    // A seam returning no printer gives Fehlgeschlagen and exactly this one message.
    QCOMPARE(m_umgebung->meldungen().texte(),
             QStringList{"Beim initalisieren Ihres Druckers trat ein Fehler auf!\r\n"
                         "Bitte kontrollieren Sie die Verbindung zu Ihrem Drucker!"});
}

// The payment code sits under the totals, kept with them on one page; a
// footer without it shrinks, so the same invoice then needs one page less.
void TestBerichte::giroCodeImFuss()
{
    QList<Position> positionen;
    for (int i = 0; i < 20; ++i)
        positionen.append({1000, 1000, QStringLiteral("Leistung %1").arg(i + 1)});
    rechnungAnlegen(104, true, 1900, positionen);
    const Berichtsauftrag a = auftrag(QStringLiteral("rptRechnung"), 104, 2026);
    // Finds the element named imgGiroCode on a page; a default element with an empty name stands
    // for none found.
    const auto code = [](const Berichtsseite& seite) {
        for (const Seitenelement& t : seite.elemente)
            if (t.name == QLatin1String("imgGiroCode"))
                return t;
        return Seitenelement();
    };

    const Seitenmodell mit = setzen(a).modell;
    // Twenty positions of 10,00 € at 19 % total 238,00 €. With the code in the footer, the invoice
    // needs two pages.
    QCOMPARE(mit.seiten.size(), 2);
    const Seitenelement bild = code(mit.seiten.last());
    QCOMPARE(bild.art, Seitenelement::Art::Bild);
    // The code is a square image drawn in a 1985 by 1985 box.
    QCOMPARE(bild.box.size(), QSize(1985, 1985));
    QCOMPARE(bild.bild.width(), bild.bild.height());
    const QStringList texte = mit.seiten.last().texte();
    QVERIFY(texte.contains(QStringLiteral("Bezahlen per GiroCode")) && texte.contains(QStringLiteral("238,00 €")));

    // Removing the IBAN of address 1 drops the code, and the smaller footer then fits on the first
    // page.
    Datenbank().ausfuehren(QStringLiteral("UPDATE Adressen SET IBAN = NULL WHERE AdressenID = 1"));
    const Seitenmodell ohne = setzen(a).modell;
    QCOMPARE(ohne.seiten.size(), 1);
    QVERIFY(code(ohne.seiten.first()).name.isEmpty());
    QVERIFY(!alleTexte(ohne).contains(QStringLiteral("Bezahlen per GiroCode")));
}

void TestBerichte::ibanGruppen_data()
{
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<QString>("gedruckt");
    // IBANs are uppercased, stripped of blanks and tabs, and printed in groups of four with a
    // shorter last group.
    QTest::newRow("deutsche IBAN") << "DE89370400440532013000" << "DE89 3704 0044 0532 0130 00";
    QTest::newRow("österreichische IBAN") << "AT611904300234573201" << "AT61 1904 3002 3457 3201";
    QTest::newRow("klein, mit Blanks") << " de89 3704\t0044 0532 013000 " << "DE89 3704 0044 0532 0130 00";
    // BICs use the same grouping: eight characters as 4+4, eleven as 4+4+3.
    QTest::newRow("BIC 8 Zeichen") << "cobadeff" << "COBA DEFF";
    QTest::newRow("BIC 11 Zeichen") << "COBADEFFXXX" << "COBA DEFF XXX";
    // Blanks only give an empty string.
    QTest::newRow("leer") << "  " << "";
}

void TestBerichte::ibanGruppen()
{
    QFETCH(QString, gespeichert);
    QFETCH(QString, gedruckt);
    QCOMPARE(Iban::gruppiert(gespeichert), gedruckt);
}

// Invoice, credit note and reminder show the bank line of their invoice's
// Mandant; bank code and account only where it has no IBAN.
void TestBerichte::bankzeile_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<Berichtsauftrag>("a");
    QTest::addColumn<QString>("zeile");
    // With an IBAN, the line shows bank name, grouped IBAN and grouped BIC, separated by middle
    // dots.
    const QString mitIban = QStringLiteral("Bankverbindung: Sparkasse Bielefeld · IBAN DE61 4805 0161 0072 0045 18 · BIC SPBI DE3B XXX");
    // Without one, it falls back to bank code and account number joined by asterisks, the account
    // grouped in threes from the right.
    const QString ohneIban = QStringLiteral("Bankverbindung: Sparkasse Bielefeld * Bankleitzahl: 48050161 * Konto-Nr: 72 004 518");
    const Berichtsauftrag rechnung = auftrag(QStringLiteral("rptRechnung"), 3, 2026);
    const Berichtsauftrag gutschrift = auftrag(QStringLiteral("rptGutschrift"), 5, 2026);
    const Berichtsauftrag mahnung = auftrag(QStringLiteral("rptMahnung"), 3, 2026, 0, 0, 2);
    // There is no WHERE clause, so every address loses its IBAN.
    const QStringList keineIban{QStringLiteral("UPDATE Adressen SET IBAN = NULL")};
    QTest::newRow("Rechnung mit IBAN") << QStringList() << rechnung << mitIban;
    QTest::newRow("Gutschrift mit IBAN") << QStringList() << gutschrift << mitIban;
    QTest::newRow("Mahnung mit IBAN") << QStringList() << mahnung << mitIban;
    QTest::newRow("Rechnung ohne IBAN") << keineIban << rechnung << ohneIban;
    QTest::newRow("Gutschrift, IBAN nur Blanks") << QStringList{"UPDATE Adressen SET IBAN = '  '"} << gutschrift << ohneIban;
    QTest::newRow("Mahnung ohne IBAN") << keineIban << mahnung << ohneIban;
    // Adds a second address that has only a lowercase IBAN and moves invoice 3 to it. The line
    // then shows just the grouped IBAN, with no bank name or BIC part.
    const QStringList zweiterMandant{"INSERT INTO Adressen (AdressenID, Name, IBAN) VALUES (2, 'Brandt Wien', 'at61 1904 3002 3457 3201')",
                                     "UPDATE RechnungsKopf SET AdressenID = 2 WHERE RechnungsNr = 3 AND RechnungsJahr = 2026"};
    QTest::newRow("Mahnung des zweiten Mandanten, ohne Bank und BIC")
        << zweiterMandant << mahnung << "Bankverbindung: IBAN AT61 1904 3002 3457 3201";
}

void TestBerichte::bankzeile()
{
    QFETCH(QStringList, sql);
    QFETCH(Berichtsauftrag, a);
    QFETCH(QString, zeile);
    Datenbank db;
    // The row's SQL runs before setting, so the report reads the changed addresses.
    for (const QString& befehl : std::as_const(sql))
        db.ausfuehren(befehl);
    const QStringList texte = alleTexte(setzen(a).modell);
    // On failure, the message lists every printed text containing "Bankverbindung".
    QVERIFY2(texte.contains(zeile), qPrintable(texte.filter(QStringLiteral("Bankverbindung")).join(QLatin1String(" | "))));
}

void TestBerichte::vorschauUndExport()
{
    // Without drucken, the job opens a preview and returns Angezeigt.
    QCOMPARE(BerichtVorschauDrucken(auftrag(QStringLiteral("rptRechnung"), 3, 2026)), Berichtsergebnis::Angezeigt);
    QCOMPARE(BerichtVorschauDrucken(auftrag(QStringLiteral("rptBuchungsjournal"), 0, 2026, 12, 0)), Berichtsergebnis::Angezeigt);
    const QList<Berichtsvorschau*> fenster = vorschauen();
    QCOMPARE(fenster.size(), 2);  // each start its own window, the first unchanged
    // Previews do not block: no modal widget is active after both calls.
    QVERIFY(!QApplication::activeModalWidget());
    // topLevelWidgets has no fixed order, so the invoice window is picked by its title.
    Berichtsvorschau* rechnung = fenster[0]->windowTitle() == QLatin1String("Rechnung 2026-3") ? fenster[0] : fenster[1];
    QCOMPARE(rechnung->windowModality(), Qt::NonModal);
    QVERIFY(rechnung->modell().seiten.first().texte().contains(QStringLiteral("Rechnungs-Nr: 2026 - 3")));
    QVERIFY(!rechnung->grab().isNull());  // draws its pages

    // Steuerelement looks up the named button inside the preview.
    auto* speichern = Steuerelement<QPushButton>(rechnung, QStringLiteral("cmdPdfSpeichern"));
    const QString pfad = QDir(m_umgebung->ordner()).filePath(QStringLiteral("vorschau.pdf"));
    // Sets the path the recorded save dialog will return.
    m_umgebung->meldungen().waehle(pfad);
    speichern->click();
    // The first recorded entry is the save dialog.
    QCOMPARE(m_umgebung->meldungen().eintraege().first().art, Meldung::Eintrag::Art::Speichern);
    QCOMPARE(pdfSeiten(pfad).size(), 1);

    // "Drucken" of the preview goes through the same seam, once.
    const QString gedruckt = QDir(m_umgebung->ordner()).filePath(QStringLiteral("vorschau-druck.pdf"));
    // The preview's print button uses the print source installed here; one page confirms a single
    // print.
    DruckerquelleSetzen(pdfDrucker(gedruckt));
    Steuerelement<QPushButton>(rechnung, QStringLiteral("cmdDrucken"))->click();
    QCOMPARE(pdfSeiten(gedruckt).size(), 1);

    // An existing file is replaced only after a yes.
    QFile::resize(pfad, 10);
    // The file was shrunk to 10 bytes as a marker. Answering no to the overwrite question must
    // leave that size unchanged.
    m_umgebung->meldungen().leeren();
    m_umgebung->meldungen().waehle(pfad);
    m_umgebung->meldungen().antworte(Meldung::Antwort::Nein);
    speichern->click();
    QCOMPARE(QFileInfo(pfad).size(), 10);
    // The overwrite question offers yes and no buttons.
    QCOMPARE(m_umgebung->meldungen().eintraege().last().knoepfe, Meldung::Knoepfe::JaNein);

    // A folder that cannot be written: the message, the file stays as it was.
    m_umgebung->meldungen().leeren();
    // The folder "fehlt" is never created, so writing there fails.
    const QString unerreichbar = QDir(m_umgebung->ordner()).filePath(QStringLiteral("fehlt/vorschau.pdf"));
    QCOMPARE(BerichtAlsPdfSpeichern(auftrag(QStringLiteral("rptRechnung"), 3, 2026), unerreichbar),
             Berichtsergebnis::Fehlgeschlagen);
    QCOMPARE(m_umgebung->meldungen().texte(),
             QStringList{"Der Zugriff wurde verweigert!\r\nBitte wenden Sie sich an den Systemadministrator!"});
}

void TestBerichte::dokumentnamen_data()
{
    QTest::addColumn<Berichtsauftrag>("a");
    QTest::addColumn<QString>("vorher");  // SQL run first, or empty
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("datei");
    // Each row gives the document name, which must appear as PDF title, print title and window
    // title, and the file name suggested in the save dialog.
    QTest::newRow("Rechnung") << auftrag(QStringLiteral("rptRechnung"), 3, 2026) << "" << "Rechnung 2026-3"
                              << "Rechnung-2026-3.pdf";
    QTest::newRow("Gutschrift") << auftrag(QStringLiteral("rptGutschrift"), 5, 2026) << "" << "Gutschrift 2026-5"
                                << "Gutschrift-2026-5.pdf";
    QTest::newRow("Zahlungserinnerung") << auftrag(QStringLiteral("rptMahnung"), 3, 2026, 0, 0, 1) << ""
                                        << "Zahlungserinnerung 2026-3" << "Zahlungserinnerung-2026-3.pdf";
    // The example shows how the file name is cleaned: "2./3. Mahnung: \"Letzte\" 2026-3" becomes
    // 2.-3.-Mahnung-Letzte-2026-3.pdf. Slash, colon, quotes and spaces each give way to a single
    // hyphen, and no hyphen is left in front of ".pdf".
    QTest::newRow("Stufe mit Sonderzeichen")
        << auftrag(QStringLiteral("rptMahnung"), 3, 2026, 0, 0, 2)
        << "UPDATE Mahnstufen SET Bezeichnung = '2./3. Mahnung: \"Letzte\"' WHERE MahnstufenID = 2"
        << "2./3. Mahnung: \"Letzte\" 2026-3" << "2.-3.-Mahnung-Letzte-2026-3.pdf";
    // Moving every booking to March gives the March journal its rows. Its name carries month and
    // year as 03/2026, and the slash becomes a hyphen in the file name.
    QTest::newRow("Journal März") << auftrag(QStringLiteral("rptBuchungsjournal"), 0, 2026, 3, 0)
                                  << "UPDATE Buchungsjournal SET Monat = 3" << "Buchungsjournal 03/2026"
                                  << "Buchungsjournal-03-2026.pdf";
    QTest::newRow("Statistik") << auftrag(QStringLiteral("rptRechnungsStatistik"), 0, 2026) << "" << "Rechnungs-Statistik"
                               << "Rechnungs-Statistik.pdf";
    QTest::newRow("Termine") << auftrag(QStringLiteral("rptTermine"), 0, 2026, 12, 0) << "" << "Terminübersicht"
                             << "Terminübersicht.pdf";
    QTest::newRow("Offene Posten") << auftrag(QStringLiteral("rptOffenePosten"), 0, 0) << "" << "Offene Posten"
                                   << "Offene-Posten.pdf";
}

// PDF title, print job, preview window and suggested file name all carry the
// document's name, never the layout's.
void TestBerichte::dokumentnamen()
{
    QFETCH(Berichtsauftrag, a);
    QFETCH(QString, vorher);
    QFETCH(QString, name);
    QFETCH(QString, datei);
    // The optional SQL runs on a temporary Datenbank object before any output.
    if (!vorher.isEmpty())
        Datenbank().ausfuehren(vorher);
    const QString pdf = QDir(m_umgebung->ordner()).filePath(QStringLiteral("export.pdf"));
    QCOMPARE(BerichtAlsPdfSpeichern(a, pdf), Berichtsergebnis::Gespeichert);
    QCOMPARE(pdfTitel(pdf), name);

    const QString gedruckt = QDir(m_umgebung->ordner()).filePath(QStringLiteral("druck.pdf"));
    DruckerquelleSetzen(pdfDrucker(gedruckt));  // a PDF printer writes the job name as title
    Berichtsauftrag druck = a;
    druck.drucken = true;
    // Printing with the default copy count must also succeed and carry the name as title.
    QCOMPARE(BerichtVorschauDrucken(druck), Berichtsergebnis::Gedruckt);
    QCOMPARE(pdfTitel(gedruckt), name);

    // Without drucken, the same job opens exactly one preview, titled with the name.
    QCOMPARE(BerichtVorschauDrucken(a), Berichtsergebnis::Angezeigt);
    const QList<Berichtsvorschau*> fenster = vorschauen();
    QCOMPARE(fenster.size(), 1);
    QCOMPARE(fenster.first()->windowTitle(), name);
    const QString gespeichert = QDir(m_umgebung->ordner()).filePath(QStringLiteral("vorschau.pdf"));
    m_umgebung->meldungen().waehle(gespeichert);
    Steuerelement<QPushButton>(fenster.first(), QStringLiteral("cmdPdfSpeichern"))->click();
    // This checks the file name suggested to the save dialog, not the path the dialog returns.
    QCOMPARE(m_umgebung->meldungen().eintraege().first().vorschlag, datei);
    QCOMPARE(pdfTitel(gespeichert), name);
}

// A fraction another program wrote into a units column stops the report
// with a data error instead of printing a rounded amount.
void TestBerichte::bruchImBetrag_data()
{
    QTest::addColumn<Berichtsauftrag>("a");
    QTest::addColumn<QString>("sql");
    // Each row writes a fractional value into a column the report reads as whole cents or
    // thousandths, either in the invoice built in the test function or in demo rows.
    QTest::newRow("Preis der Rechnung") << auftrag(QStringLiteral("rptRechnung"), 100, 2026)
                                        << "UPDATE RechnungsPositionen SET Stundenlohn = 10000.5 WHERE RechnungsNr = 100";
    QTest::newRow("Menge") << auftrag(QStringLiteral("rptRechnung"), 100, 2026)
                                          << "UPDATE RechnungsPositionen SET AnzahlStunden = 1000.5 WHERE RechnungsNr = 100";
    QTest::newRow("Fahrtkosten") << auftrag(QStringLiteral("rptRechnung"), 100, 2026)
                                 << "UPDATE Fahrkosten SET Kilometerbetrag = 100.5 WHERE RechnungsNr = 100";
    QTest::newRow("Mahngebühr") << auftrag(QStringLiteral("rptMahnung"), 3, 2026, 0, 0, 2)
                                << "UPDATE Mahnstufen SET Mahngebuehr = 500.5 WHERE MahnstufenID = 2";
    QTest::newRow("Anfangsbestand") << auftrag(QStringLiteral("rptBuchungsjournal"), 0, 2026, 11, 0)
                                    << "UPDATE Buchungsjournal SET Monatsanfangsbestand = 1845000.5";
    QTest::newRow("Buchungsbetrag") << auftrag(QStringLiteral("rptBuchungsjournal"), 0, 2026, 11, 0)
                                    << "UPDATE Buchungsjournal SET Betrag = -318455.5 WHERE BelegNr = 'TK-2026-10-0412'";
}

void TestBerichte::bruchImBetrag()
{
    QFETCH(Berichtsauftrag, a);
    QFETCH(QString, sql);
    // Invoice 100 gets a position and travel costs, so it has a price, a quantity and a kilometre
    // rate that the rows can corrupt.
    rechnungAnlegen(100, true, 1900, {{1000, 10000, QStringLiteral("Leistung")}}, 100);
    {
        // The Datenbank object ends with this scope, before the report is set.
        Datenbank db;
        FremdSchreiben(db, sql);
    }
    // Setting the report must raise error number 13.
    QCOMPARE(FehlernummerBeim([&] { setzen(a); }), 13);
    // Formatting a fractional double as an amount raises the same number directly.
    QCOMPARE(FehlernummerBeim([] { FeldFormatieren(12.5, QStringLiteral("#.##0,00"), Einheit::Betrag); }), 13);
}

void TestBerichte::beschaedigteVorlage_data()
{
    // The built-in invoice layout from the resources is the base for each damaged variant.
    QFile eingebaut(QStringLiteral(":/berichte/rptRechnung.json"));
    QVERIFY(eingebaut.open(QIODevice::ReadOnly));
    const QByteArray gut = eingebaut.readAll();
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("grund");
    // Each row changes one thing and names the reason text that the error message must contain.
    QTest::newRow("nicht lesbar") << QByteArray("{ \"bericht\": ") << "nicht lesbar";
    QTest::newRow("unbekannte Art") << QByteArray(gut).replace("\"Bild\"", "\"Video\"") << "unbekannte Elementart \"Video\"";
    QTest::newRow("unbekannte Spalte") << QByteArray(gut).replace("\"feld\": \"Taetigkeit\"", "\"feld\": \"Taetigkeiten\"")
                                       << "unbekannte Spalte \"Taetigkeiten\"";
    // Shifting the box [7965, 0, 1740, 1740] by 2000 units makes Symbol1 lie outside its bounds.
    QTest::newRow("außerhalb") << QByteArray(gut).replace("[7965, 0, 1740, 1740]", "[9965, 0, 1740, 1740]")
                               << "\"Symbol1\" liegt außerhalb";
    // Renaming the page-footer section's kind leaves the layout without that section.
    QTest::newRow("Abschnitt fehlt") << QByteArray(gut).replace("\"art\": \"Seitenfuss\"", "\"art\": \"Detail\"")
                                     << "Abschnitt \"Seitenfuss\" fehlt";
}

void TestBerichte::beschaedigteVorlage()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, grund);
    // A layout file in the environment's Berichte folder is loaded in place of the built-in one
    // with the same name.
    QVERIFY(QDir(m_umgebung->ordner()).mkpath(QStringLiteral("Berichte")));
    QFile datei(QDir(m_umgebung->ordner()).filePath(QStringLiteral("Berichte/rptRechnung.json")));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
    datei.close();

    // The damaged layout makes the job fail with no preview, one message naming the file and the
    // reason, and a log entry.
    QCOMPARE(BerichtVorschauDrucken(auftrag(QStringLiteral("rptRechnung"), 3, 2026)), Berichtsergebnis::Fehlgeschlagen);
    QVERIFY(vorschauen().isEmpty());
    const QStringList texte = m_umgebung->meldungen().texte();
    QCOMPARE(texte.size(), 1);
    QVERIFY2(texte[0].contains(QStringLiteral("rptRechnung.json")) && texte[0].contains(grund), qPrintable(texte[0]));
    const QList<Logbucheintrag> log = Logbucheintraege();
    QVERIFY(!log.isEmpty());
    // The logged function name joins the call and the layout name with a semicolon.
    QCOMPARE(log.last().funktionsname, QStringLiteral("BerichtVorschauDrucken;rptRechnung"));
}

// Invoice and credit note print the service date, or the period, below the
// invoice date: in the page model and read back from the PDF.
void TestBerichte::leistungsdatum()
{
    // Demo invoice 3 and credit note 5, each with its own expected service date.
    const QList<std::pair<QString, qint32>> belege{{QStringLiteral("rptRechnung"), 3}, {QStringLiteral("rptGutschrift"), 5}};
    const QStringList daten{QStringLiteral("Leistungsdatum: 05.11.2026"), QStringLiteral("Leistungsdatum: 20.11.2026")};
    const QString zeitraum = QStringLiteral("Leistungszeitraum: 01.11.2026 bis 30.11.2026");
    for (int i = 0; i < belege.size(); ++i) {
        const QStringList texte = setzen(auftrag(belege.at(i).first, belege.at(i).second, 2026)).modell.seiten.first().texte();
        QVERIFY2(texte.contains(daten.at(i)), qPrintable(texte.join(QLatin1String(" | "))));
    }
    Datenbank db;
    // Setting start and end on both documents switches them from a single service date to a
    // period.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Leistungsbeginn = '2026-11-01', Leistungsende = '2026-11-30' "
                                 "WHERE RechnungsNr IN (3, 5)"));
    for (const auto& [bericht, nummer] : belege) {
        const QStringList texte = alleTexte(setzen(auftrag(bericht, nummer, 2026)).modell);
        // The period appears exactly once, and no text mentions a single service date.
        QCOMPARE(anzahl(texte, zeitraum), 1);
        QVERIFY(!texte.join(QLatin1Char('|')).contains(QStringLiteral("Leistungsdatum")));
    }
    const QString pdf = QDir(m_umgebung->ordner()).filePath(QStringLiteral("gutschrift.pdf"));
    // The credit note's PDF must show the period on its first page, as pdftotext reads it back.
    QCOMPARE(BerichtAlsPdfSpeichern(auftrag(QStringLiteral("rptGutschrift"), 5, 2026), pdf), Berichtsergebnis::Gespeichert);
    const QStringList seiten = pdfSeiten(pdf);
    QVERIFY(!seiten.isEmpty());
    QVERIFY2(seiten.first().contains(zeitraum), qPrintable(seiten.first()));
}

// QTEST_MAIN creates the application object the preview windows need and runs the private slots,
// with init and cleanup around each test function.
QTEST_MAIN(TestBerichte)
#include "tst_berichte.moc"
