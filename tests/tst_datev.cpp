// The DATEV booking batch: what goes in, the file the shared checker accepts,
// the totals, refusals that leave no file, and the tool command.

#include "Bedienung.h"
#include "Datenbank.h"
#include "DatevExport.h"
#include "DatevPruefer.h"
#include "Rechnungssummen.h"
#include "Kindfenster.h"
#include "Testumgebung.h"
#include "frmDatevExport.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Fixed export time: it goes into the batch header, the export log and the warning about an
// earlier export.
const QDateTime kJetzt(QDate(2026, 8, 3), QTime(9, 30));

// Export order for the fixture month. The leading 1 is the same number that erneuterExportWarnt
// passes as the Mandant to FruehererExport, and kJetzt is used as the export time.
Datev::Auftrag Juli()
{
    return {1, QDate(2026, 7, 1), QDate(2026, 7, 31), QStringLiteral("Administrator"), kJetzt};
}

// One fixture invoice; RechnungAnlegen turns it into one header row and one position row.
struct Rechnung {
    int nummer;
    int kunde;
    int status;
    int steuer;     // Steuerbehandlung
    int satz;       // MwStSatz in hundredths
    bool gutschrift;
    QString datum;
    // Null for no cancellation; otherwise the cancellation timestamp.
    QVariant storno;
    // Null for an unbooked invoice; otherwise the booking date, which also sets GebuchtJN to 1.
    QVariant gebucht;
    qint64 stundenlohn;  // cents, one hour
};

// Writes the header with MwStJN and the rate set only when steuer is 0, so every other treatment
// has a rate of 0. Befreiungsgrund is set to 0 only for treatment 4 and is otherwise null. The
// single position uses the invoice's hourly rate.
void RechnungAnlegen(Datenbank& db, const Rechnung& r)
{
    db.ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, KundenNr, Monat, "
                                 "MwStJN, MwStSatz, GutschriftJN, Verarbeitungsstatus, GedrucktJN, GebuchtJN, Buchungsdatum, "
                                 "DatumAnlage, Steuerbehandlung, Befreiungsgrund, StornoDatum) "
                                 "VALUES (?, 2026, 1, ?, 7, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                  {r.nummer, r.kunde, r.steuer == 0 ? 1 : 0, r.steuer == 0 ? r.satz : 0, r.gutschrift ? 1 : 0, r.status,
                   r.gebucht.isNull() ? 0 : 1, r.gebucht, r.datum, r.steuer, r.steuer == 4 ? QVariant(0) : QVariant(),
                   r.storno});
    db.ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, "
                                 "Stundenlohn, Taetigkeit) VALUES (?, 2026, 1, 1000, ?, 'Transport')"),
                  {r.nummer, r.stundenlohn});
}

// July 2026 of the demo firm: each tax treatment, a credit note, a cancelled
// and a booked invoice, journal entries on both sides, awkward names.
void JuliAnlegen(Datenbank& db)
{
    // The customer names contain a double quote, a semicolon, a newline, umlauts, and letters and
    // a currency sign outside a single-byte set, so the export's quoting and character conversion
    // are exercised.
    db.ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, Name, Vorname) VALUES "
                                 "(501, 'Spedition \"Groß\"; Söhne', 'Jürgen\nZweite Zeile'), (502, 'Łódź Trans €', '')"));
    // Fields in struct order: number, customer, status, tax treatment, rate in hundredths, credit
    // note, invoice date, cancellation, booking date, hourly rate in cents. Only 109 is cancelled
    // and only 110 is booked.
    const QList<Rechnung> rechnungen = {
        {101, 501, 20, 0, 1900, false, "2026-07-02", {}, {}, 100000},
        {102, 502, 20, 0, 1600, false, "2026-07-03", {}, {}, 50050},
        {103, 501, 20, 0, 700, false, "2026-07-04", {}, {}, 20000},
        {104, 502, 20, 1, 0, false, "2026-07-06", {}, {}, 30000},
        {105, 502, 20, 2, 0, false, "2026-07-07", {}, {}, 40000},
        {106, 501, 20, 3, 0, false, "2026-07-08", {}, {}, 12345},
        {107, 501, 20, 4, 0, false, "2026-07-09", {}, {}, 9999},
        {108, 501, 20, 0, 1900, true, "2026-07-10", {}, {}, 10000},
        {109, 502, 200, 0, 1900, false, "2026-07-13", "2026-07-20 11:00:00", {}, 70000},
        {110, 501, 50, 0, 1900, false, "2026-07-14", {}, "2026-07-28", 25000},
        {111, 501, 10, 0, 1900, false, "2026-07-15", {}, {}, 99900},   // still a draft: not exported
        {112, 501, 20, 0, 1900, false, "2026-08-01", {}, {}, 99900},   // next month
    };
    for (const Rechnung& r : rechnungen)
        RechnungAnlegen(db, r);
    // Travel costs count on the printed invoice, so in the batch too.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET FahrtkostenJN = 1 WHERE RechnungsNr = 103"));
    // Two trips at 120500 hundredths of a kilometre each, at 50 cents per kilometre, on invoice
    // 103.
    db.ausfuehren(QStringLiteral("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, AnzahlFahrten, Kilometerbetrag, "
                                 "GefahreneKilometer) VALUES (103, 2026, 2, 50, 120500)"));
    // Entry 901 is a negative debit amount at a rate of 1900, and entry 902 is a positive credit
    // amount with no tax. Their document number and purpose text hold characters that the export
    // must quote or strip.
    db.ausfuehren(QStringLiteral(
        "INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, ErloeskontoID, Monat, BelegNr, BelegDatum, "
        "WertZustelldatum, Verwendungszweck1, Betrag, MwSt, SollHaben) VALUES "
        "(901, 2026, 4, 7, 'TK_07 ä', '2026-07-05', '2026-07-06', 'Diesel; \"Juli\"', -31845, 1900, 'S'), "
        "(902, 2026, 1, 7, '', '2026-07-21', '2026-07-21', 'Erstattung', 24000, 0, 'H')"));
}

// Reads the checker's sum lines. For "SUMME\t10501\t8400\t1\t2\t3", the key is fields one and two,
// "10501\t8400", and the value is everything from field three on, "1\t2\t3". Lines without the
// prefix are ignored.
QMap<QString, QString> Summen(const QString& ausgabe)
{
    QMap<QString, QString> summen;
    for (const QString& zeile : ausgabe.split(QLatin1Char('\n')))
        if (zeile.startsWith(QLatin1String("SUMME\t")))
            summen.insert(zeile.section(QLatin1Char('\t'), 1, 2), zeile.section(QLatin1Char('\t'), 3));
    return summen;
}

// Gross total of an invoice in cents, with travel costs counted as on the printed invoice, so that
// the expected sums match the printed invoices.
qint64 Brutto(Datenbank& db, int nummer)
{
    return RechnungssummenLesen(db, {nummer, 2026}, Fahrtkosten::WiePapier).brutto.einheiten();
}

} // namespace

class TestDatev : public QObject
{
    Q_OBJECT

private slots:
    void monatExportieren();
    void abgelehnt_data();
    void abgelehnt();
    void schreibfehlerLaesstDateiStehen_data();
    void schreibfehlerLaesstDateiStehen();
    void erneuterExportWarnt();
    void zeichensatz();
    void werkzeug();
    void bildschirm();
};

void TestDatev::monatExportieren()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    JuliAnlegen(db);
    const QString ziel = umgebung.ordner() + QLatin1Char('/') + Datev::Dateiname(QDate(2026, 7, 1), QDate(2026, 7, 31));
    // Datev::Exportieren builds the batch, writes it to ziel and returns the Stapel, whose count,
    // total and invoice list are checked below.
    const Datev::Stapel stapel = Datev::Exportieren(db, Juli(), ziel);
    QCOMPARE(QFileInfo(ziel).fileName(), QStringLiteral("EXTF_Buchungsstapel_20260701_20260731.csv"));

    // The shared checker validates the file; "--summen" makes it also print the per-pair SUMME
    // lines that Summen parses.
    const DatevPruefer::Befund befund = DatevPruefer::Pruefen(ziel, {QStringLiteral("--summen")});
    QVERIFY2(befund.gueltig, qPrintable(befund.ausgabe));
    // 10 invoices, the reversal, the payment, two journal entries.
    QCOMPARE(stapel.anzahl, 14);
    const QByteArray inhalt = Dateiinhalt(ziel);
    // Only the start of the header line is compared; its fields come from the stored settings and
    // kJetzt.
    QVERIFY(inhalt.startsWith("\"EXTF\";700;21;\"Buchungsstapel\";13;20260803093000000;;\"RE\";\"Administrator\";\"\";"
                              "1234567;10001;20260101;4;20260701;20260731;"));
    // Inside a quoted text field, a double quote is doubled and the first name's newline becomes a
    // space. The text is written in the single-byte code page.
    QVERIFY(inhalt.contains("1190,00;\"S\";\"EUR\";;;;10501;8400;;0207;\"2026-101\";;;\"Rechnung Spedition \"\"Gro\xdf\"\"; "
                            "S\xf6hne, J\xfcrgen Zweite Zeile\";"));
    // Letters with no single-byte code appear as '?' in the booking text.
    QVERIFY(inhalt.contains("\"Rechnung ?\xf3""d? Trans \x80\""));
    // The journal entry's document number appears as TK07, with the underscore, the space and the
    // umlaut removed.
    QVERIFY(inhalt.contains(";\"TK07\";"));

    // Per account pair, in cents: debit, credit, count.
    const auto paar = [](qint64 soll, qint64 haben, int anzahl) {
        // Formats an expected value in the same tab-separated layout as the SUMME value field.
        return QStringLiteral("%1\t%2\t%3").arg(soll).arg(haben).arg(anzahl);
    };
    const QMap<QString, QString> summen = Summen(befund.ausgabe);
    // Invoices 101 and 110 are debited to this pair and credit note 108 is credited to it, so the
    // pair holds three bookings.
    QCOMPARE(summen.value(QStringLiteral("10501\t8400")),
             paar(Brutto(db, 101) + Brutto(db, 110), Brutto(db, 108), 3));
    // The cancelled invoice 109 appears twice, once as the invoice and once as its reversal, with
    // the same amount on each side.
    QCOMPARE(summen.value(QStringLiteral("10502\t8400")), paar(Brutto(db, 109), Brutto(db, 109), 2));
    QCOMPARE(summen.value(QStringLiteral("10502\t8340")), paar(Brutto(db, 102), 0, 1));
    QCOMPARE(summen.value(QStringLiteral("10501\t8300")), paar(Brutto(db, 103), 0, 1));
    QCOMPARE(summen.value(QStringLiteral("10502\t8338")), paar(Brutto(db, 104), 0, 1));
    QCOMPARE(summen.value(QStringLiteral("10502\t8120")), paar(Brutto(db, 105), 0, 1));
    QCOMPARE(summen.value(QStringLiteral("10501\t8100")), paar(Brutto(db, 106), 0, 1));
    QCOMPARE(summen.value(QStringLiteral("10501\t8120")), paar(Brutto(db, 107), 0, 1));
    // Only the booked invoice 110 produces a payment line, and it has its own account pair.
    QCOMPARE(summen.value(QStringLiteral("1200\t10501")), paar(Brutto(db, 110), 0, 1));
    // Journal entry 901 appears with its amount as a positive debit.
    QCOMPARE(summen.value(QStringLiteral("4530\t1200")), paar(31845, 0, 1));
    QCOMPARE(summen.value(QStringLiteral("8400\t1200")), paar(0, 24000, 1));
    QCOMPARE(Brutto(db, 101), 119000);
    // 50050 cents at a rate of 1600 hundredths gives 50050 × 1,16 = 58058.
    QCOMPARE(Brutto(db, 102), 58058);
    QCOMPARE(Brutto(db, 103), 34294);  // (200,00 + 2 × 120,5 km × 0,50) × 1,07
    QCOMPARE(summen.size(), 12);  // the eleven pairs and the total

    // Logged with its period, count and sum.
    QCOMPARE(db.wert(QStringLiteral("SELECT DatumVon || ' ' || DatumBis || ' ' || Anzahl || ' ' || Summe FROM DatevExporte"))
                 .toString(),
             QStringLiteral("2026-07-01 2026-07-31 14 %1").arg(stapel.summe.einheiten()));
    // The invoice log names the export for every invoice in it (the fixture's
    // invoices were written behind the program's back, so only these rows count).
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM Pruefkette WHERE Ereignis = 'DATEV exportiert'")).toInt(),
             stapel.rechnungen.size());
    QVERIFY(stapel.rechnungen.contains(Rechnungsschluessel{101, 2026}));
}

void TestDatev::abgelehnt_data()
{
    QTest::addColumn<QString>("aenderung");
    QTest::addColumn<QDate>("bis");
    QTest::addColumn<QString>("meldung");
    // Each row is a change applied to the fixture, a period end, and a fragment that the refusal
    // message must contain. An empty fragment means the export must succeed.
    QTest::newRow("keine Einstellungen") << "DELETE FROM DatevEinstellungen" << QDate(2026, 7, 31)
                                         << "fehlt oder stimmt nicht: Beraternummer, Mandantennummer, Beginn";
    QTest::newRow("Einstellung fehlt") << "UPDATE DatevEinstellungen SET Bankkonto = NULL, Mandantennummer = NULL"
                                       << QDate(2026, 7, 31) << "stimmt nicht: Mandantennummer, Bankkonto.";
    QTest::newRow("Konto zu lang") << "UPDATE DatevEinstellungen SET Konto16 = 84000" << QDate(2026, 7, 31)
                                   << "Erlöskonto 16 % (84000 hat nicht 4 Stellen)";
    QTest::newRow("Journal-Konto zu kurz") << "UPDATE Erloeskonten SET Erloeskonto = 453 WHERE ErloeskontoID = 4"
                                           << QDate(2026, 7, 31)
                                           << "Das Erlöskonto 453 des Buchungsjournal-Eintrags 2026-901 hat nicht 4 Stellen.";
    // Without a change, a period end in the next calendar year crosses the boundary of the fiscal
    // year.
    QTest::newRow("zwei Wirtschaftsjahre") << "" << QDate(2027, 1, 31) << "reicht über zwei Wirtschaftsjahre";
    // With the fiscal year starting in month 7, a period from the fixture month up to month 6 of
    // the next year stays inside one fiscal year, so this row must succeed.
    QTest::newRow("Wirtschaftsjahr ab Juli") << "UPDATE DatevEinstellungen SET WJBeginnMonat = 7" << QDate(2027, 6, 30)
                                             << "";
    // With the fiscal year starting in month 8, the fixture month and the month after it fall into
    // different fiscal years.
    QTest::newRow("Wirtschaftsjahr ab August") << "UPDATE DatevEinstellungen SET WJBeginnMonat = 8" << QDate(2026, 8, 31)
                                               << "reicht über zwei Wirtschaftsjahre";
}

void TestDatev::abgelehnt()
{
    QFETCH(QString, aenderung);
    QFETCH(QDate, bis);
    QFETCH(QString, meldung);
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    JuliAnlegen(db);
    if (!aenderung.isEmpty())
        db.ausfuehren(aenderung);
    Datev::Auftrag auftrag = Juli();
    auftrag.bis = bis;
    const QString ziel = umgebung.ordner() + QStringLiteral("/stapel.csv");
    try {
        Datev::Exportieren(db, auftrag, ziel);
        // Reaching this line is only allowed for rows with an empty fragment.
        QVERIFY2(meldung.isEmpty(), "nicht abgelehnt");
        QVERIFY(DatevPruefer::Pruefen(ziel).gueltig);
    } catch (const Datev::Abgelehnt& abgelehnt) {
        // The first argument requires both an expected fragment and a match, so an unexpected
        // refusal also fails here and prints its message.
        QVERIFY2(!meldung.isEmpty() && abgelehnt.meldung().contains(meldung), qPrintable(abgelehnt.meldung()));
        // A refused export must leave neither a file nor a row in the export log.
        QVERIFY(!QFile::exists(ziel));
        QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM DatevExporte")).toInt(), 0);
    }
}

void TestDatev::schreibfehlerLaesstDateiStehen_data()
{
    // Both cases fail for every user, root included (root writes into
    // read-only folders, so permissions cannot stand for a failing target).
    QTest::addColumn<bool>("datentraegerVoll");
    QTest::newRow("Datenträger voll") << true;
    QTest::newRow("Ziel ist ein Ordner") << false;
}

void TestDatev::schreibfehlerLaesstDateiStehen()
{
    QFETCH(bool, datentraegerVoll);
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    JuliAnlegen(db);
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(QStringLiteral("stapel.csv"));
    // What stands at the target before: a file, or a folder holding one.
    const QString alt = datentraegerVoll ? ziel : ziel + QStringLiteral("/alt.csv");
    if (!datentraegerVoll)
        QVERIFY(QDir().mkpath(ziel));
    {
        QFile datei(alt);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("alter Stapel");
    }
    // The batch is built before the file size limit is lowered, so only the write step meets the
    // limit.
    const Datev::Stapel stapel = Datev::Erstellen(db, Juli());
    rlimit vorher{};
    if (datentraegerVoll) {
        // A file may grow to 100 bytes only: the batch cannot be written.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &vorher);
        rlimit klein = vorher;
        klein.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &klein);
    }
    QString meldung;
    try {
        Datev::Schreiben(db, Juli(), stapel, ziel);
    } catch (const Datev::Abgelehnt& abgelehnt) {
        meldung = abgelehnt.meldung();
    }
    // The old limit is restored before any check, because a failing QVERIFY returns at once and
    // would otherwise leave the limit in place for later tests.
    if (datentraegerVoll)
        setrlimit(RLIMIT_FSIZE, &vorher);
    QVERIFY2(meldung.startsWith(QStringLiteral("Die Datei ") + ziel + QStringLiteral(" kann nicht geschrieben werden")),
             qPrintable(meldung));
    // A failed write must leave the old content in place.
    QCOMPARE(Dateiinhalt(alt), QByteArray("alter Stapel"));
    // Only the target entry may remain in the temporary folder, so no temporary file from the
    // write may be left behind.
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("stapel.csv")});
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM DatevExporte")).toInt(), 0);
}

void TestDatev::erneuterExportWarnt()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    JuliAnlegen(db);
    // FruehererExport returns an empty optional while nothing has been exported, and a message
    // once an overlapping export of the same Mandant exists.
    QVERIFY(!Datev::FruehererExport(db, 1, QDate(2026, 7, 1), QDate(2026, 7, 31)));
    Datev::Exportieren(db, Juli(), umgebung.ordner() + QStringLiteral("/a.csv"));
    // Any overlapping period of the same Mandant warns; another Mandant or period does not.
    QCOMPARE(Datev::FruehererExport(db, 1, QDate(2026, 7, 15), QDate(2026, 8, 15)).value_or(QString()),
             QStringLiteral("Der Zeitraum 15.07.2026–15.08.2026 wurde am 03.08.2026 um 09:30 Uhr von Administrator "
                            "bereits exportiert (01.07.2026–31.07.2026)."));
    // A different Mandant with the same period gets no warning.
    QVERIFY(!Datev::FruehererExport(db, 2, QDate(2026, 7, 1), QDate(2026, 7, 31)));
    // A period that only borders the exported one gets no warning.
    QVERIFY(!Datev::FruehererExport(db, 1, QDate(2026, 8, 1), QDate(2026, 8, 31)));
}

void TestDatev::zeichensatz()
{
    // Each character maps to one byte. CR, LF and tab each become a space, while a letter outside
    // the code page, a CJK character and a control character each become '?'.
    QCOMPARE(Datev::Cp1252(QStringLiteral("Äß€„“–\r\nŁ\t中\x01")), QByteArray("\xc4\xdf\x80\x84\x93\x96  ? ??"));
}

void TestDatev::werkzeug()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    const QString ziel = umgebung.ordner() + QStringLiteral("/demo.csv");
    // Runs the command-line tool, waits up to a minute, optionally captures stderr, and returns
    // the exit code.
    const auto aufruf = [&](const QStringList& argumente, QString* fehler = nullptr) {
        QProcess prozess;
        prozess.start(Testumgebung::werkzeug(QStringLiteral("torvanis-db")), argumente);
        prozess.waitForFinished(60000);
        if (fehler)
            *fehler = QString::fromUtf8(prozess.readAllStandardError());
        return prozess.exitCode();
    };
    // A valid call for the demo database, with German-style dates and an explicit target.
    const QStringList demo = {QStringLiteral("datev"), umgebung.datenbankpfad(), QStringLiteral("--von"),
                              QStringLiteral("01.10.2026"), QStringLiteral("--bis"), QStringLiteral("31.12.2026"),
                              QStringLiteral("--ziel"), ziel};
    QString fehler;
    QCOMPARE(aufruf(demo, &fehler), 0);
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    const DatevPruefer::Befund befund = DatevPruefer::Pruefen(ziel);
    QVERIFY2(befund.gueltig, qPrintable(befund.ausgabe));
    // Again: exported once more, with a warning.
    QCOMPARE(aufruf(demo + QStringList{QStringLiteral("--mandant"), QStringLiteral("1")}, &fehler), 0);
    // Repeating the export still exits with 0, but stderr begins with the earlier-export warning.
    QVERIFY2(fehler.startsWith(QStringLiteral("Warnung: Der Zeitraum 01.10.2026–31.12.2026 wurde am ")), qPrintable(fehler));

    // Bad calls: no --ziel, a date in ISO form, and a non-numeric Mandant.
    const QList<QStringList> falsch = {
        {QStringLiteral("datev"), umgebung.datenbankpfad(), QStringLiteral("--von"), QStringLiteral("01.10.2026"),
         QStringLiteral("--bis"), QStringLiteral("31.12.2026")},
        {QStringLiteral("datev"), umgebung.datenbankpfad(), QStringLiteral("--von"), QStringLiteral("2026-10-01"),
         QStringLiteral("--bis"), QStringLiteral("31.12.2026"), QStringLiteral("--ziel"), ziel},
        demo + QStringList{QStringLiteral("--mandant"), QStringLiteral("eins")},
    };
    for (const QStringList& argumente : falsch) {
        // Each bad call must exit with 2 and print the usage line.
        QCOMPARE(aufruf(argumente, &fehler), 2);
        QVERIFY2(fehler.contains(QStringLiteral("torvanis-db datev DATEI --von TT.MM.JJJJ")), qPrintable(fehler));
    }
}

void TestDatev::bildschirm()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    {
        // The scope closes this connection before the window opens its own.
        Datenbank db;
        JuliAnlegen(db);
    }
    umgebung.kindfensterBereich();
    // Kindfenster finds the export window opened in the child window area; Aufruf prepares it
    // before its fields are filled in.
    frmDatevExport* fenster = Kindfenster<frmDatevExport>();
    fenster->Aufruf();
    Element<QLineEdit>(fenster, QStringLiteral("txtVon"))->setText(QStringLiteral("01.07.2026"));
    Element<QLineEdit>(fenster, QStringLiteral("txtBis"))->setText(QStringLiteral("31.07.2026"));
    QCOMPARE(Element<QComboBox>(fenster, QStringLiteral("cmbMandant"))->currentData().toInt(), 1);
    auto* exportieren = Element<QPushButton>(fenster, QStringLiteral("cmdExportieren"));
    // Opens a fresh connection on each call, so it counts the log rows that the window's exports
    // have written.
    const auto anzahl = [] {
        Datenbank db;
        return db.wert(QStringLiteral("SELECT count(*) FROM DatevExporte")).toInt();
    };

    const QString ziel = umgebung.ordner() + QStringLiteral("/bildschirm.csv");
    // Sets the path that the test's message double returns from the save dialog.
    umgebung.meldungen().waehle(ziel);
    QTest::mouseClick(exportieren, Qt::LeftButton);
    const QList<Meldung::Eintrag> erste = umgebung.meldungen().eintraege();
    // The first export shows exactly two messages: the save dialog with the suggested file name,
    // then the confirmation with the booking count.
    QCOMPARE(erste.size(), 2);
    QCOMPARE(erste.at(0).art, Meldung::Eintrag::Art::Speichern);
    QCOMPARE(erste.at(0).vorschlag, QStringLiteral("EXTF_Buchungsstapel_20260701_20260731.csv"));
    QVERIFY2(erste.at(1).text.startsWith(QStringLiteral("DATEV-Export gespeichert: 14 Buchungen")), qPrintable(erste.at(1).text));
    const DatevPruefer::Befund befund = DatevPruefer::Pruefen(ziel);
    QVERIFY2(befund.gueltig, qPrintable(befund.ausgabe));

    // The same month again: asked first (default No); No writes nothing, Yes exports.
    umgebung.meldungen().leeren();
    // The answer is set in advance; the question about the earlier export must be the only message
    // and must default to No.
    umgebung.meldungen().antworte(Meldung::Antwort::Nein);
    QTest::mouseClick(exportieren, Qt::LeftButton);
    QCOMPARE(umgebung.meldungen().eintraege().size(), 1);
    QVERIFY(umgebung.meldungen().eintraege().at(0).text.contains(QStringLiteral("bereits exportiert")));
    QCOMPARE(umgebung.meldungen().eintraege().at(0).vorgabe, Meldung::Antwort::Nein);
    // Answering No writes no log row, so the count stays at one.
    QCOMPARE(anzahl(), 1);
    umgebung.meldungen().leeren();
    umgebung.meldungen().antworte(Meldung::Antwort::Ja);
    umgebung.meldungen().waehle(umgebung.ordner() + QStringLiteral("/nochmal.csv"));
    QTest::mouseClick(exportieren, Qt::LeftButton);
    // Answering Yes with a new file path exports again and adds a second log row.
    QCOMPARE(anzahl(), 2);

    // Settings missing: the message names them, no file dialog.
    {
        Datenbank db;
        // Removing the Beraternummer makes the next export fail its settings check.
        db.ausfuehren(QStringLiteral("UPDATE DatevEinstellungen SET Beraternummer = NULL"));
    }
    Element<QLineEdit>(fenster, QStringLiteral("txtVon"))->setText(QStringLiteral("01.08.2026"));
    Element<QLineEdit>(fenster, QStringLiteral("txtBis"))->setText(QStringLiteral("31.08.2026"));
    umgebung.meldungen().leeren();
    QTest::mouseClick(exportieren, Qt::LeftButton);
    // The refusal is the only message, so no save dialog is shown, and it names the missing
    // setting.
    QCOMPARE(umgebung.meldungen().eintraege().size(), 1);
    QVERIFY(umgebung.meldungen().eintraege().at(0).text.endsWith(QStringLiteral("stimmt nicht: Beraternummer.")));
}

QTEST_MAIN(TestDatev)
#include "tst_datev.moc"
