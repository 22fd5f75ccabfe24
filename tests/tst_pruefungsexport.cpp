/*
 * Runs the auditor export over the demo data for December 2026 into a temporary folder and checks
 * the output against itself. index.xml is parsed to learn each CSV file's declared column count,
 * and every line of that file must split into exactly that many fields. The lines read must add up
 * to the line count that Exportieren reports. A few invoice and customer lines are then checked
 * for their exact text. The second test expects Exportieren to throw Abgelehnt both for a reversed
 * date range and for a target path that is an existing file.
 */
#include "Datenbank.h"
#include "Pruefungsexport.h"
#include "Testumgebung.h"

#include <QtTest>

// The auditor's files: every table in index.xml with exactly the columns its
// CSV file has, amounts with decimal comma, quotes doubled.
class TestPruefungsexport : public QObject
{
    Q_OBJECT

private slots:
    void dezember();
    void ungueltig();
};

namespace {

// Reads the file as UTF-8 and splits it on CRLF. An unreadable or missing file gives an empty
// list, which then counts as zero lines in the total.
QStringList zeilen(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    // Splitting "a\r\nb\r\n" yields "a", "b" and a trailing empty piece. The next step drops that
    // piece so the count is two.
    QStringList ergebnis = QString::fromUtf8(datei.readAll()).split(QStringLiteral("\r\n"));
    if (!ergebnis.isEmpty() && ergebnis.last().isEmpty())
        ergebnis.removeLast();
    return ergebnis;
}

// Column count of a CSV line with ";" between fields and "…" texts.
int spalten(const QString& zeile)
{
    // Starts at one because n separators outside texts mean n+1 fields, so an empty line counts as
    // one column.
    int anzahl = 1;
    bool inText = false;
    for (const QChar z : zeile) {
        // Each quote toggles the text state, so a doubled quote inside a text toggles twice and
        // leaves it unchanged. For example, 1;"x;""y""";2 counts 3: the ; inside the quoted text
        // is skipped.
        if (z == QLatin1Char('"'))
            inText = !inText;
        else if (z == QLatin1Char(';') && !inText)
            ++anzahl;
    }
    return anzahl;
}

} // namespace

void TestPruefungsexport::dezember()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    // Gives customer 12 a name with embedded quotes, so kunden.csv must show them doubled inside a
    // quoted field; this is checked at the end.
    db.ausfuehren(QStringLiteral("UPDATE Kunden SET Name = 'Huber \"Linz\" GmbH' WHERE KundenNr = 12"));
    QTemporaryDir ziel;
    // Exports only December 2026. The result reports the number of tables and the total number of
    // lines written.
    const Pruefungsexport::Ergebnis ergebnis =
        Pruefungsexport::Exportieren(db, QDate(2026, 12, 1), QDate(2026, 12, 31), ziel.filePath(QStringLiteral("pruefer")));
    QCOMPARE(ergebnis.tabellen, 6);
    const QDir ordner(ziel.filePath(QStringLiteral("pruefer")));

    QFile index(ordner.filePath(QStringLiteral("index.xml")));
    QVERIFY(index.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&index);
    QMap<QString, int> spaltenJeDatei;
    QString url;
    // Each URL element sets the current file, and each VariableColumn after it counts for that
    // file. This relies on URL coming before its columns in index.xml.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("URL"))
            url = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("VariableColumn"))
            ++spaltenJeDatei[url];
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Six distinct file names must match the six tables reported.
    QCOMPARE(spaltenJeDatei.size(), 6);
    qint64 gelesen = 0;
    for (auto it = spaltenJeDatei.cbegin(); it != spaltenJeDatei.cend(); ++it) {
        const QStringList inhalt = zeilen(ordner.filePath(it.key()));
        // Every line read counts, so the sum compares directly with ergebnis.zeilen.
        gelesen += inhalt.size();
        for (const QString& zeile : inhalt)
            QVERIFY2(spalten(zeile) == it.value(), qPrintable(it.key() + QLatin1String(": ") + zeile));
    }
    QCOMPARE(gelesen, ergebnis.zeilen);

    // December's invoices only, with their totals as printed: 2026-9 is reverse charge.
    const QStringList rechnungen = zeilen(ordner.filePath(QStringLiteral("rechnungen.csv")));
    QCOMPARE(rechnungen.size(), 9);  // 6 to 14
    // value(0) gives an empty string when no line starts with invoice 9 of 2026, so the checks
    // below fail rather than crash.
    const QString neun = rechnungen.filter(QRegularExpression(QStringLiteral("^9;2026;"))).value(0);
    // The line must end with the three amounts 1315,00, 0,00 and 1315,00.
    QVERIFY2(neun.endsWith(QStringLiteral(";1315,00;0,00;1315,00")), qPrintable(neun));
    // Dates in the CSV use the dd.MM.yyyy form.
    QVERIFY(neun.contains(QStringLiteral(";11.12.2026;")));
    // Exactly one customer line holds the name with each inner quote doubled and the whole field
    // quoted.
    QVERIFY(zeilen(ordner.filePath(QStringLiteral("kunden.csv"))).filter(QStringLiteral("\"Huber \"\"Linz\"\" GmbH\"")).size() == 1);
    QVERIFY(!zeilen(ordner.filePath(QStringLiteral("pruefkette.csv"))).isEmpty());
}

void TestPruefungsexport::ungueltig()
{
    Testumgebung umgebung;
    Datenbank db;
    QTemporaryDir ziel;
    // A start date after the end date is refused.
    QVERIFY_THROWS_EXCEPTION(Pruefungsexport::Abgelehnt,
                             Pruefungsexport::Exportieren(db, QDate(2026, 12, 31), QDate(2026, 12, 1), ziel.path()));
    // Creates an empty file inside the temporary folder, then passes that file's path as the
    // export folder.
    QFile datei(ziel.filePath(QStringLiteral("belegt")));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.close();
    // A file where the folder should be.
    QVERIFY_THROWS_EXCEPTION(Pruefungsexport::Abgelehnt,
                             Pruefungsexport::Exportieren(db, QDate(2026, 12, 1), QDate(2026, 12, 31), datei.fileName()));
}

QTEST_MAIN(TestPruefungsexport)
#include "tst_pruefungsexport.moc"
