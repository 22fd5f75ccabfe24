// SEPA direct debits: the checks of creditor identifier and mandate, the
// pain.008 files the shared checker accepts, what collecting marks and
// records, refusals that leave nothing behind, and the tool command.

#include "Bedienung.h"
#include "Berichtsaufruf.h"
#include "Datenbank.h"
#include "ERechnung.h"
#include "Kindfenster.h"
#include "Lastschrift.h"
#include "Lastschriftmandat.h"
#include "SepaPruefer.h"
#include "Testumgebung.h"
#include "Transaktion.h"
#include "Uhr.h"
#include "Zahlungsbestand.h"
#include "frmLastschriften.h"
#include "hilfe/EinvoicePruefer.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Fixed "now" for every order built by Auftrag() and, in bildschirm, for the clock. The message id
// checked in einziehen repeats its date and time digits with three more for milliseconds, then "-"
// and the scheme.
const QDateTime kJetzt(QDate(2026, 12, 14), QTime(10, 15, 30));
// Four days after kJetzt. Einziehen uses it as the requested collection date, and Kopf reports it
// as the booking date of each collected invoice. It must lie after kJetzt's day; the "fällig
// heute" row shows that the same day is refused.
const QDate kFaellig(2026, 12, 18);

// The demo's direct-debit invoices are 2026-13 (customer 9, CORE, first
// debit) and 2026-14 (customer 5, B2B, recurring); 2026-6 is made one too,
// but its customer signed no mandate.
void OhneMandatAnlegen(Datenbank& db)
{
    // Called before any Kandidaten or Einziehen call, so that candidate lists hold three invoices
    // and nichtEingezogen holds one. In werkzeug and bildschirm its connection sits in a scope of
    // its own that closes before the tool or window opens the database.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET ZahlungsartID = 2 WHERE RechnungsNr = 6 AND RechnungsJahr = 2026"));
}

// The first member is 1, as the mandant passed to Kandidaten. The third member is auswahl, left
// empty so that every collectable invoice is taken. abgelehnt and auswahl change faellig and
// auswahl on their own copy.
Lastschrift::Auftrag Auftrag()
{
    return {1, kFaellig, std::nullopt, kJetzt};
}

QString Kopf(Datenbank& db, int nummer)
{
    // Joins status, booking date and collection date with '|'. COALESCE turns NULL into an empty
    // part, so an untouched invoice reads "20||" and a collected one reads "50|<due>|<day of
    // collection>". Only year 2026 is read; nummer binds the single placeholder.
    return db.wert(QStringLiteral("SELECT Verarbeitungsstatus || '|' || COALESCE(Buchungsdatum, '') || '|' || "
                                  "COALESCE(EingezogenAm, '') FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = 2026"),
                   {nummer})
        .toString();
}

// The text of a PDF's pages with line breaks as blanks.
QString Seitentext(const QString& pdf)
{
    // pdftotext writes UTF-8 text to standard output ("-"), and the wait is capped at 60 s. If the
    // tool is missing or times out, the text is empty and every contains() check on it fails.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    // simplified() turns line breaks and runs of blanks into single blanks, so a sentence the
    // report wraps over two lines still matches one contains() string.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Prints invoice nummer of year 2026 for mandant 1 into the test folder and returns its page text.
// If the report is not saved, it returns an empty string, and the caller's QVERIFY2 then shows the
// empty text.
QString RechnungstextDrucken(const Testumgebung& umgebung, qint32 nummer)
{
    Berichtsauftrag a;
    a.bericht = QStringLiteral("rptRechnung");
    a.rechnungsNr = nummer;
    a.jahr = 2026;
    a.mandant = 1;
    const QString pdf = umgebung.ordner() + QStringLiteral("/rechnung-%1.pdf").arg(nummer);
    if (BerichtAlsPdfSpeichern(a, pdf) != Berichtsergebnis::Gespeichert)
        return {};
    return Seitentext(pdf);
}

} // namespace

class TestLastschrift : public QObject
{
    Q_OBJECT

private slots:
    void glaeubigerID_data();
    void glaeubigerID();
    void mandat_data();
    void mandat();
    void zeichensatz();
    void einziehen();
    void abgelehnt_data();
    void abgelehnt();
    void schreibfehlerMarkiertNichts();
    void auswahl();
    void werkzeug();
    void rechnungKuendigtAn();
    void erechnungMitMandat();
    void bildschirm();
};

void TestLastschrift::glaeubigerID_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("fehler");  // start of the message, empty when valid
    const QString form = QStringLiteral("Die Gläubiger-ID muss aus DE");
    // Rows with an empty second value must pass; the second row shows that lower case and blanks
    // between groups are accepted.
    QTest::newRow("Test-ID") << "DE98ZZZ09999999999" << "";
    QTest::newRow("klein, mit Leerzeichen") << "de98 zzz0 9999 9999 99" << "";
    QTest::newRow("andere Nummer") << "DE79ZZZ01234567890" << "";
    // A single changed check digit fails the checksum, not the form, and the message quotes the ID
    // as entered.
    QTest::newRow("Prüfziffer falsch") << "DE97ZZZ09999999999" << "Die Prüfziffern der Gläubiger-ID DE97ZZZ09999999999";
    // Swapping the last two digits keeps the form but breaks the check digits.
    QTest::newRow("Ziffer vertauscht") << "DE98ZZZ09999999990" << "Die Prüfziffern";
    // The remaining rows fail the form check: a code other than ZZZ, 17 characters instead of 18,
    // a country other than DE, a hyphen, or empty input.
    QTest::newRow("ohne ZZZ") << "DE98ABC09999999999" << form;
    QTest::newRow("zu kurz") << "DE98ZZZ0999999999" << form;
    QTest::newRow("anderes Land") << "AT61ZZZ01234567890" << form;
    QTest::newRow("Sonderzeichen") << "DE98ZZZ0999999999-" << form;
    QTest::newRow("leer") << "" << form;
}

void TestLastschrift::glaeubigerID()
{
    QFETCH(QString, eingabe);
    QFETCH(QString, fehler);
    // Only the start of the message is fixed by the row, so startsWith is used; the full message
    // is printed when the check fails.
    const QString meldung = GlaeubigerID::fehler(eingabe);
    QVERIFY2(fehler.isEmpty() ? meldung.isEmpty() : meldung.startsWith(fehler), qPrintable(meldung));
    // gueltig and fehler must agree: valid exactly when fehler returns an empty text.
    QCOMPARE(GlaeubigerID::gueltig(eingabe), fehler.isEmpty());
}

void TestLastschrift::mandat_data()
{
    QTest::addColumn<QString>("referenz");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QStringList>("maengel");  // starts of the messages
    const QDate heute(2026, 12, 14);
    const QString iban = QStringLiteral("DE89 3704 0044 0532 0130 00");
    // A complete CORE mandate signed on the test day itself is accepted, since only a later day
    // counts as future.
    QTest::newRow("vollständig") << "M-2026/17 (neu)" << heute << "CORE" << iban << "COBADEFFXXX" << QStringList{};
    // B2B needs no BIC, and the reference may use the punctuation . , ' + ? : and /, as well as a
    // signature date years back.
    QTest::newRow("B2B ohne BIC") << "A.B,C'D+E?F:G" << QDate(2020, 1, 1) << "B2B" << iban << "" << QStringList{};
    // An eight-character BIC in lower case is accepted.
    QTest::newRow("BIC achtstellig") << "X" << heute << "CORE" << iban << "cobadeff" << QStringList{};
    // Empty input gives four messages in this order; mandat compares them by position, so Maengel
    // must keep that order.
    QTest::newRow("leer") << "" << QDate() << "" << "" << ""
                          << QStringList{"Die Mandatsreferenz fehlt", "Das Datum der Unterschrift des Mandats fehlt",
                                         "Die Art des Mandats", "Die IBAN des Mandats fehlt"};
    // An umlaut is outside the allowed reference characters.
    QTest::newRow("Referenz mit Umlaut") << "Müller-1" << heute << "CORE" << iban << "" << QStringList{"Die Mandatsreferenz darf"};
    // 36 characters are refused while the next row's 35 pass, so 35 is the longest reference.
    QTest::newRow("Referenz zu lang") << QString(36, QLatin1Char('A')) << heute << "CORE" << iban << ""
                                      << QStringList{"Die Mandatsreferenz darf"};
    QTest::newRow("Referenz 35 Zeichen") << QString(35, QLatin1Char('A')) << heute << "CORE" << iban << "" << QStringList{};
    // The day is judged against the day passed to Maengel, the same day as heute here.
    QTest::newRow("Unterschrift morgen") << "X" << heute.addDays(1) << "CORE" << iban << ""
                                         << QStringList{"Das Datum der Unterschrift des Mandats liegt in der Zukunft"};
    // Only CORE and B2B are among the rows that pass; COR1 is refused.
    QTest::newRow("Art COR1") << "X" << heute << "COR1" << iban << "" << QStringList{"Die Art des Mandats"};
    // Changing the check digits from 89 to 88 makes the IBAN fail its mod-97 check.
    QTest::newRow("IBAN-Prüfziffer falsch") << "X" << heute << "CORE" << "DE88370400440532013000" << ""
                                            << QStringList{"Die IBAN des Mandats ist ungültig"};
    // A digit inside the letters of the BIC is refused.
    QTest::newRow("BIC falsch") << "X" << heute << "CORE" << iban << "COBA1EFF" << QStringList{"Die BIC des Mandats"};
}

void TestLastschrift::mandat()
{
    QFETCH(QString, referenz);
    QFETCH(QDate, datum);
    QFETCH(QString, art);
    QFETCH(QString, iban);
    QFETCH(QString, bic);
    QFETCH(QStringList, maengel);
    // The day is passed in explicitly, so the result does not depend on the real date.
    const QStringList gefunden = Mandatspruefung::Maengel({referenz, datum, art, false, iban, bic}, QDate(2026, 12, 14));
    // Counts are compared first, so a missing or extra message fails before the
    // position-by-position loop.
    QCOMPARE(gefunden.size(), maengel.size());
    for (qsizetype i = 0; i < maengel.size(); ++i)
        QVERIFY2(gefunden.at(i).startsWith(maengel.at(i)), qPrintable(gefunden.at(i)));
}

void TestLastschrift::zeichensatz()
{
    // Digits, blanks and ( ) / : , + . ' ? lie within the SEPA character set; the umlaut and & do
    // not.
    QVERIFY(Sepa::zeichensatz(QStringLiteral("Rechnung 2026-17 (Teil 1/2): 12,50 + 3.00 'x'?")));
    QVERIFY(!Sepa::zeichensatz(QStringLiteral("Kröger")));
    QVERIFY(!Sepa::zeichensatz(QStringLiteral("A&B")));
    // umgesetzt writes ö as oe and turns & into +.
    QCOMPARE(Sepa::umgesetzt(QStringLiteral("Baustoffe Kröger GmbH & Co. KG"), 70), QStringLiteral("Baustoffe Kroeger GmbH + Co. KG"));
    // The dash and semicolon are dropped, the blanks around the dash collapse into one, ß becomes
    // ss and é becomes e.
    QCOMPARE(Sepa::umgesetzt(QStringLiteral("Özdemir, Selin – Straße; André"), 70), QStringLiteral("Oezdemir, Selin Strasse Andre"));
    // "Äußerst   lang" becomes "Aeusserst lang", which is then cut to 8 characters: "Aeussers".
    // Transliteration comes before the cut.
    QCOMPARE(Sepa::umgesetzt(QStringLiteral("Äußerst   lang"), 8), QStringLiteral("Aeussers"));
}

void TestLastschrift::einziehen()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    OhneMandatAnlegen(db);
    // A part already paid is not collected again.
    {
        Transaktion transaktion(db);
        // Records 100 of invoice 13 as paid from a bank statement; the Transaktion is confirmed so
        // that StandLesen and Einziehen see it.
        Zahlungsbestand::ZahlungErfassen(db, {13, 2026}, {QDate(2026, 12, 1), Betrag::ganz(100), Zahlungsbestand::Herkunft::Kontoauszug, {}, {}});
        transaktion.bestaetigen();
    }
    const Betrag offen13 = Zahlungsbestand::StandLesen(db, {13, 2026}).offen;
    const Betrag offen14 = Zahlungsbestand::StandLesen(db, {14, 2026}).offen;
    // In hundredths, 50575 − 10000 = 40575, so 405.75 is left open on 13. This is the amount the
    // CORE file must carry, not the invoice total of 505.75.
    QCOMPARE(offen13, Betrag::ausEinheiten(50575 - 10000));
    QCOMPARE(offen14, Betrag::ausEinheiten(148750));

    const QString ziel = umgebung.ordner() + QStringLiteral("/lastschriften.xml");
    // ziel is a base name. With two schemes, each file gets "-B2B" or "-CORE" before the
    // extension, and nothing is written under ziel itself.
    const Lastschrift::Ergebnis ergebnis = Lastschrift::Einziehen(db, Auftrag(), ziel);

    // One file per scheme, each accepted by the German banks' schema.
    QCOMPARE(ergebnis.dateien.size(), 2);
    QCOMPARE(ergebnis.dateien.at(0).art, QStringLiteral("B2B"));
    QCOMPARE(ergebnis.dateien.at(0).pfad, umgebung.ordner() + QStringLiteral("/lastschriften-B2B.xml"));
    QCOMPARE(ergebnis.dateien.at(1).pfad, umgebung.ordner() + QStringLiteral("/lastschriften-CORE.xml"));
    QVERIFY(!QFileInfo::exists(ziel));
    for (const Lastschrift::Datei& datei : ergebnis.dateien) {
        // Each file must pass the shared checker, and its bytes on disk must equal the inhalt
        // returned in the result.
        const SepaPruefer::Befund befund = SepaPruefer::Pruefen(datei.pfad);
        QVERIFY2(befund.gueltig, qPrintable(befund.ausgabe));
        QCOMPARE(Dateiinhalt(datei.pfad), datei.inhalt);
    }
    // Index 1 is the CORE file and index 0 the B2B file, following the order checked above.
    const QString core = QString::fromUtf8(ergebnis.dateien.at(1).inhalt);
    const QString b2b = QString::fromUtf8(ergebnis.dateien.at(0).inhalt);
    // The same id reappears in the referenz of the booked payment below.
    QCOMPARE(ergebnis.dateien.at(1).msgId, QStringLiteral("LS-20261214101530000-CORE"));
    // CORE file: one transaction, FRST because the mandate of customer 9 had not been used, and
    // amount and CtrlSum equal to the 405.75 still open. The first IBAN is the debtor's, the one
    // recorded as gegenIban below. The second is the company's own, the one the "eigene IBAN
    // falsch" row spoils.
    for (const char* teil : {"<NbOfTxs>1</NbOfTxs>", "<Cd>CORE</Cd>", "<SeqTp>FRST</SeqTp>", "<ReqdColltnDt>2026-12-18</ReqdColltnDt>",
                             "<EndToEndId>2026-13</EndToEndId>", "<Ustrd>Rechnung 2026-13 vom 12.12.2026</Ustrd>",
                             "<MndtId>HOFF-2026-001</MndtId>", "<DtOfSgntr>2026-05-11</DtOfSgntr>",
                             "<IBAN>DE02120300000000202051</IBAN>", "<Id>DE98ZZZ09999999999</Id>",
                             "<Nm>Papier + Pappe Hoffmann OHG</Nm>", "<InstdAmt Ccy=\"EUR\">405.75</InstdAmt>", "<CtrlSum>405.75</CtrlSum>", "<IBAN>DE61480501610072004518</IBAN>", "<BICFI>SPBIDE3BXXX</BICFI>",
                             "<Id>NOTPROVIDED</Id>"})
        QVERIFY2(core.contains(QLatin1String(teil)), teil);
    // B2B file: recurring, with the debtor's BIC, and 1487.50 for the untouched invoice 14.
    for (const char* teil : {"<Cd>B2B</Cd>", "<SeqTp>RCUR</SeqTp>", "<EndToEndId>2026-14</EndToEndId>", "<BICFI>COBADEFFXXX</BICFI>",
                             "<MndtId>MWAG-B2B-2026-01</MndtId>", "<Nm>Moebelfabrik Wiedenbrueck AG</Nm>", "<InstdAmt Ccy=\"EUR\">1487.50</InstdAmt>"})
        QVERIFY2(b2b.contains(QLatin1String(teil)), teil);
    // Each file's summe equals the open amount of its single invoice.
    QCOMPARE(ergebnis.dateien.at(1).summe, offen13);
    QCOMPARE(ergebnis.dateien.at(0).summe, offen14);

    // Listed, not collected: the invoice without a mandate.
    QCOMPARE(ergebnis.nichtEingezogen.size(), 1);
    QCOMPARE(ergebnis.nichtEingezogen.first().rechnung, (Rechnungsschluessel{6, 2026}));
    QCOMPARE(ergebnis.nichtEingezogen.first().grund, QStringLiteral("Der Kunde hat kein Lastschriftmandat."));
    QCOMPARE(Kopf(db, 6), QStringLiteral("20||"));

    // Collected: booked on the due date by the payment, marked, the first mandate now recurring.
    QCOMPARE(Kopf(db, 13), QStringLiteral("50|2026-12-18|2026-12-14"));
    QCOMPARE(Kopf(db, 14), QStringLiteral("50|2026-12-18|2026-12-14"));
    // Two payments on 13: the earlier 100 from the statement, then the collected remainder.
    const QList<Zahlungsbestand::Zahlung> zahlungen = Zahlungsbestand::ZahlungenLesen(db, {13, 2026});
    QCOMPARE(zahlungen.size(), 2);
    QCOMPARE(zahlungen.last().herkunft, Zahlungsbestand::Herkunft::Lastschrift);
    QCOMPARE(zahlungen.last().betrag, offen13);
    QCOMPARE(zahlungen.last().datum, kFaellig);
    QCOMPARE(zahlungen.last().referenz, QStringLiteral("Lastschrift LS-20261214101530000-CORE"));
    QCOMPARE(zahlungen.last().gegenIban, QStringLiteral("DE02120300000000202051"));
    // Customer 9 now has MandatFolge 1 instead of the 0 that schreibfehlerMarkiertNichts still
    // finds after a failed run.
    QCOMPARE(db.wert(QStringLiteral("SELECT MandatFolge FROM Kunden WHERE KundenNr = 9")).toInt(), 1);

    // Nothing is collected twice.
    QVERIFY_THROWS_EXCEPTION(ExportAbgelehnt, Lastschrift::Einziehen(db, Auftrag(), ziel));
}

void TestLastschrift::abgelehnt_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QDate>("faellig");
    QTest::addColumn<QString>("meldung");
    // Every refusal message starts with this sentence; each row adds the reason.
    const QString nicht = QStringLiteral("Lastschriften sind nicht möglich. ");
    // Each row breaks one precondition on otherwise valid demo data; the first three spoil the
    // company data.
    QTest::newRow("ohne Gläubiger-ID") << "UPDATE Adressen SET GlaeubigerID = NULL" << kFaellig
                                       << nicht + "In den Firmendaten fehlt die Gläubiger-ID.";
    QTest::newRow("Gläubiger-ID falsch") << "UPDATE Adressen SET GlaeubigerID = 'DE97ZZZ09999999999'" << kFaellig
                                         << nicht + "Die Prüfziffern der Gläubiger-ID DE97ZZZ09999999999 stimmen nicht.";
    // The company IBAN in the data ends in 518 (see einziehen); changing it to 519 breaks its
    // check digits.
    QTest::newRow("eigene IBAN falsch") << "UPDATE Adressen SET IBAN = 'DE61480501610072004519'" << kFaellig
                                        << nicht + "Die IBAN in den Firmendaten fehlt oder ist ungültig.";
    // An empty sql means only the due date differs: kJetzt's own day, which must be passed by at
    // least one day.
    QTest::newRow("fällig heute") << "" << kJetzt.date() << nicht + "Das Fälligkeitsdatum muss nach dem heutigen Tag liegen.";
    // With no customer's mandate dated, no invoice is collectable and the whole run is refused.
    QTest::newRow("kein Mandat gültig")
        << "UPDATE Kunden SET MandatDatum = NULL" << kFaellig << nicht + "Keine der Rechnungen kann eingezogen werden.";
}

void TestLastschrift::abgelehnt()
{
    QFETCH(QString, sql);
    QFETCH(QDate, faellig);
    QFETCH(QString, meldung);
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    OhneMandatAnlegen(db);
    if (!sql.isEmpty())
        db.ausfuehren(sql);
    Lastschrift::Auftrag auftrag = Auftrag();
    auftrag.faellig = faellig;
    const QString ziel = umgebung.ordner() + QStringLiteral("/ls.xml");
    // try/catch is used instead of QVERIFY_THROWS_EXCEPTION so that the message text can be
    // compared.
    try {
        Lastschrift::Einziehen(db, auftrag, ziel);
        QFAIL("nicht abgelehnt");
    } catch (const ExportAbgelehnt& abgelehnt) {
        QCOMPARE(abgelehnt.meldung(), meldung);
    }
    // No file whose name starts with "ls" is left in the folder, and no payment with Herkunft 2 is
    // recorded.
    QCOMPARE(QDir(umgebung.ordner()).entryList({QStringLiteral("ls*")}), QStringList{});
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM Zahlungen WHERE Herkunft = 2")).toInt(), 0);
}

void TestLastschrift::schreibfehlerMarkiertNichts()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    OhneMandatAnlegen(db);
    // The B2B file goes first and is written; the CORE file cannot be: a folder has its name.
    QVERIFY(QDir(umgebung.ordner()).mkdir(QStringLiteral("ls-CORE.xml")));
    QVERIFY_THROWS_EXCEPTION(ExportAbgelehnt, Lastschrift::Einziehen(db, Auftrag(), umgebung.ordner() + QStringLiteral("/ls.xml")));
    // The B2B file written first is gone again. No invoice is marked, no payment is booked and
    // MandatFolge is unchanged: files and marks appear together or not at all.
    QVERIFY(!QFileInfo::exists(umgebung.ordner() + QStringLiteral("/ls-B2B.xml")));
    QCOMPARE(Kopf(db, 13), QStringLiteral("20||"));
    QCOMPARE(Kopf(db, 14), QStringLiteral("20||"));
    QCOMPARE(db.wert(QStringLiteral("SELECT count(*) FROM Zahlungen WHERE Herkunft = 2")).toInt(), 0);
    QCOMPARE(db.wert(QStringLiteral("SELECT MandatFolge FROM Kunden WHERE KundenNr = 9")).toInt(), 0);
}

void TestLastschrift::auswahl()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    OhneMandatAnlegen(db);
    // Three candidates, the uncollectable invoice 6 included; Kandidaten lists invoices with their
    // reason instead of dropping them.
    const QList<Lastschrift::Kandidat> kandidaten = Lastschrift::Kandidaten(db, 1, kJetzt.date());
    QCOMPARE(kandidaten.size(), 3);
    Lastschrift::Auftrag auftrag = Auftrag();
    // Only invoice 14 is selected, so the result is one B2B file and ziel is used without a scheme
    // suffix.
    auftrag.auswahl = QList<Rechnungsschluessel>{{14, 2026}};
    const Lastschrift::Ergebnis ergebnis = Lastschrift::Einziehen(db, auftrag, umgebung.ordner() + QStringLiteral("/ls.xml"));
    QCOMPARE(ergebnis.dateien.size(), 1);
    QCOMPARE(ergebnis.dateien.first().pfad, umgebung.ordner() + QStringLiteral("/ls.xml"));
    const SepaPruefer::Befund befund = SepaPruefer::Pruefen(ergebnis.dateien.first().pfad);
    QVERIFY2(befund.gueltig, qPrintable(befund.ausgabe));
    // Invoice 13 stays untouched because it was not selected.
    QCOMPARE(Kopf(db, 13), QStringLiteral("20||"));
    QCOMPARE(Kopf(db, 14), QStringLiteral("50|2026-12-18|2026-12-14"));
    // Collected once, the invoice is no longer offered; a reopened one says why it waits.
    db.ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = 20 WHERE RechnungsNr = 14 AND RechnungsJahr = 2026"));
    for (const Lastschrift::Kandidat& k : Lastschrift::Kandidaten(db, 1, kJetzt.date()))
        if (k.rechnung == Rechnungsschluessel{14, 2026})
            QCOMPARE(k.grund, QStringLiteral("Bereits am 14.12.2026 eingezogen."));
}

void TestLastschrift::werkzeug()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    {
        // The connection is released at the end of this scope, before the tool process opens the
        // same database.
        Datenbank db;
        OhneMandatAnlegen(db);
    }
    // Runs the torvanis-db tool with the given arguments, waits up to 60 s, stores standard output
    // and error in the given strings and returns the exit code.
    const auto aufruf = [&](const QStringList& argumente, QString* ausgabe, QString* fehler) {
        QProcess prozess;
        prozess.start(Testumgebung::werkzeug(QStringLiteral("torvanis-db")), argumente);
        prozess.waitForFinished(60000);
        *ausgabe = QString::fromUtf8(prozess.readAllStandardOutput());
        *fehler = QString::fromUtf8(prozess.readAllStandardError());
        return prozess.exitCode();
    };
    const QString ziel = umgebung.ordner() + QStringLiteral("/dezember.xml");
    // No clock is set here, so the due date is taken from the real current day; five days ahead
    // keeps it strictly after today.
    const QString faellig = QDate::currentDate().addDays(5).toString(QStringLiteral("dd.MM.yyyy"));
    const QStringList befehl = {QStringLiteral("lastschriften"), umgebung.datenbankpfad(), QStringLiteral("--faellig"), faellig,
                                QStringLiteral("--ziel"), ziel};
    QString ausgabe, fehler;
    // Exit code 0 and nothing on standard error for a successful run.
    QCOMPARE(aufruf(befehl, &ausgabe, &fehler), 0);
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    // Three lines: one per file, B2B first, then the invoice that was not collected, with its
    // customer's name.
    const QStringList zeilen = ausgabe.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(zeilen.size(), 3);
    // The sum is checked only for its form: thousands dots, a decimal comma and two decimals.
    QVERIFY2(QRegularExpression(QStringLiteral("^Lastschriftdatei gespeichert: .*/dezember-B2B.xml \\(B2B, 1 Lastschrift, Summe [0-9.]+,[0-9]{2} EUR\\)$"))
                 .match(zeilen.at(0)).hasMatch(), qPrintable(zeilen.at(0)));
    QVERIFY2(zeilen.at(1).contains(QStringLiteral("/dezember-CORE.xml (CORE, 1 Lastschrift, Summe ")), qPrintable(zeilen.at(1)));
    QCOMPARE(zeilen.at(2), QStringLiteral("Nicht eingezogen: 2026-6 Frischdienst Westfalen GmbH: Der Kunde hat kein Lastschriftmandat."));
    for (const QString& art : {QStringLiteral("B2B"), QStringLiteral("CORE")}) {
        const SepaPruefer::Befund befund = SepaPruefer::Pruefen(umgebung.ordner() + QStringLiteral("/dezember-%1.xml").arg(art));
        QVERIFY2(befund.gueltig, qPrintable(befund.ausgabe));
    }
    // Again: nothing left to collect.
    QCOMPARE(aufruf(befehl, &ausgabe, &fehler), 1);
    QCOMPARE(fehler.trimmed(), QStringLiteral("Lastschriften sind nicht möglich. Keine der Rechnungen kann eingezogen werden."));

    // One call lacks --faellig, the other gives the date as yyyy-MM-dd instead of TT.MM.JJJJ. Both
    // must exit with 2 and print the usage line.
    const QList<QStringList> falsch = {
        {QStringLiteral("lastschriften"), umgebung.datenbankpfad(), QStringLiteral("--ziel"), ziel},
        {QStringLiteral("lastschriften"), umgebung.datenbankpfad(), QStringLiteral("--faellig"), QStringLiteral("2026-12-20"),
         QStringLiteral("--ziel"), ziel},
    };
    for (const QStringList& argumente : falsch) {
        QCOMPARE(aufruf(argumente, &ausgabe, &fehler), 2);
        QVERIFY2(fehler.contains(QStringLiteral("torvanis-db lastschriften DATEI --faellig TT.MM.JJJJ [--mandant N] --ziel PFAD")),
                 qPrintable(fehler));
    }
}

// The printed invoice announces the debit: amount, the day the payment term
// gives, the account grouped in full (the customer checks his own account),
// mandate and creditor. Without a valid mandate it keeps the plain notice.
void TestLastschrift::rechnungKuendigtAn()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    // The full 505,75 appears because no payment is booked in this test, unlike einziehen.
    const QString text = RechnungstextDrucken(umgebung, 13);
    QVERIFY2(text.contains(QStringLiteral("Wir ziehen den Betrag von 505,75 € am 11.01.2027 von Ihrem Konto IBAN "
                                          "DE02 1203 0000 0000 2020 51 ein. Mandatsreferenz HOFF-2026-001, "
                                          "Gläubiger-ID DE98ZZZ09999999999.")),
             qPrintable(text));
    // The plain notice must not appear alongside the announcement.
    QVERIFY(!text.contains(QStringLiteral("Der Betrag wird per Lastschrift eingezogen.")));
    {
        Datenbank db;
        // Changing the check digits from 02 to 03 makes the mandate IBAN invalid. The connection
        // closes at the end of the scope, before the report reads the data again.
        db.ausfuehren(QStringLiteral("UPDATE Kunden SET MandatIBAN = 'DE03120300000000202051' WHERE KundenNr = 9"));
    }
    const QString ohne = RechnungstextDrucken(umgebung, 13);
    QVERIFY2(ohne.contains(QStringLiteral("Der Betrag wird per Lastschrift eingezogen.")), qPrintable(ohne));
    QVERIFY(!ohne.contains(QStringLiteral("Wir ziehen")));
}

// Payment means 59 with the mandate reference (BT-89), the creditor
// identifier (BT-90) and the debited account (BT-91); the validator accepts
// it. Without the creditor identifier the e-invoice is refused.
void TestLastschrift::erechnungMitMandat()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    Datenbank db;
    // Invoice 14 belongs to the B2B customer with mandate MWAG-B2B-2026-01.
    const QByteArray xml = ERechnung::CiiXml(db, {14, 2026});
    const QString text = QString::fromUtf8(xml);
    // The patterns are regular expressions; \s* allows indentation and line breaks between
    // neighbouring elements.
    for (const QString& muster :
         {QStringLiteral("<ram:CreditorReferenceID>DE98ZZZ09999999999</ram:CreditorReferenceID>\\s*<ram:PaymentReference>"),
          QStringLiteral("<ram:TypeCode>59</ram:TypeCode>\\s*<ram:PayerPartyDebtorFinancialAccount>\\s*"
                         "<ram:IBANID>DE89370400440532013000</ram:IBANID>"),
          QStringLiteral("<ram:DirectDebitMandateID>MWAG-B2B-2026-01</ram:DirectDebitMandateID>")})
        QVERIFY2(text.contains(QRegularExpression(muster)), qPrintable(muster));
    // The creditor's own account is no account to pay into.
    QVERIFY(!text.contains(QStringLiteral("PayeePartyCreditorFinancialAccount")));
    const QString ziel = umgebung.ordner() + QStringLiteral("/Rechnung-2026-14.xml");
    // The file is written to disk and passed to the shared e-invoice validator.
    ExportdateiSchreiben(xml, ziel);
    EinvoicePruefen(ziel);

    // With the company's creditor ID removed, CiiXml throws Abgelehnt instead of producing XML.
    db.ausfuehren(QStringLiteral("UPDATE Adressen SET GlaeubigerID = NULL"));
    try {
        ERechnung::CiiXml(db, {14, 2026});
        QFAIL("nicht abgelehnt");
    } catch (const ERechnung::Abgelehnt& abgelehnt) {
        QCOMPARE(abgelehnt.meldung(), QStringLiteral("Für die E-Rechnung fehlt: Gläubiger-ID des Mandanten"));
    }
}

// The screen lists every open "Lastschrift" invoice, the collectable ones
// ticked, the others with their reason and no box; only the ticked ones go
// into the file; refusals come before the file dialog.
void TestLastschrift::bildschirm()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    // Fixes the window's clock at kJetzt so that the default due date and the collection day are
    // predictable.
    Uhr::setzen([] { return kJetzt; });
    // unique_ptr calls its deleter only for a non-null pointer. &umgebung serves as that pointer,
    // so the clock is reset on every way out of the test, including an early return from a failed
    // QCOMPARE.
    const std::unique_ptr<void, void (*)(void*)> uhrZurueck(&umgebung, [](void*) { Uhr::setzen({}); });
    {
        Datenbank db;
        OhneMandatAnlegen(db);
    }
    // The MDI area must exist before the child window is opened into it.
    umgebung.kindfensterBereich();
    frmLastschriften* fenster = Kindfenster<frmLastschriften>();
    fenster->Aufruf();
    auto* liste = Element<QTreeWidget>(fenster, QStringLiteral("lstRechnungen"));
    auto* faellig = Element<QLineEdit>(fenster, QStringLiteral("txtFaellig"));
    auto* erstellen = Element<QPushButton>(fenster, QStringLiteral("cmdErstellen"));
    // The default due date lies seven days after kJetzt's day.
    QCOMPARE(faellig->text(), QStringLiteral("21.12.2026"));
    QCOMPARE(liste->topLevelItemCount(), 3);
    // Invoice 6 comes first, disabled, with its reason in column 5 and no check state at all, so
    // it cannot be ticked.
    const QTreeWidgetItem* ohne = liste->topLevelItem(0);
    QCOMPARE(ohne->text(0), QStringLiteral("2026-6"));
    QCOMPARE(ohne->text(5), QStringLiteral("Der Kunde hat kein Lastschriftmandat."));
    QVERIFY(!(ohne->flags() & Qt::ItemIsEnabled));
    QCOMPARE(ohne->data(0, Qt::CheckStateRole), QVariant());
    QTreeWidgetItem* b2b = liste->topLevelItem(2);
    // Columns 3 and 4 hold the scheme and the sequence type of invoice 14.
    QCOMPARE(b2b->text(0) + b2b->text(3) + b2b->text(4), QStringLiteral("2026-14B2BRCUR"));
    QCOMPARE(liste->topLevelItem(1)->checkState(0), Qt::Checked);
    // Both collectable invoices start ticked: 505,75 + 1.487,50 = 1.993,25 €. Unticking the B2B
    // row leaves 505,75 €.
    QCOMPARE(Element<QLabel>(fenster, QStringLiteral("lblSumme"))->text(), QStringLiteral("Summe der gewählten: 1.993,25 €"));
    b2b->setCheckState(0, Qt::Unchecked);
    QCOMPARE(Element<QLabel>(fenster, QStringLiteral("lblSumme"))->text(), QStringLiteral("Summe der gewählten: 505,75 €"));

    // A due date that is not ahead: refused, no file dialog.
    faellig->setText(QStringLiteral("14.12.2026"));
    QTest::mouseClick(erstellen, Qt::LeftButton);
    // Exactly one entry: the refusal, with no save dialog before it.
    QCOMPARE(umgebung.meldungen().eintraege().size(), 1);
    QCOMPARE(umgebung.meldungen().eintraege().at(0).text,
             QStringLiteral("Lastschriften sind nicht möglich. Das Fälligkeitsdatum muss nach dem heutigen Tag liegen."));

    umgebung.meldungen().leeren();
    faellig->setText(QStringLiteral("18.12.2026"));
    const QString ziel = umgebung.ordner() + QStringLiteral("/bildschirm.xml");
    // Preselects ziel as the answer to the next save dialog.
    umgebung.meldungen().waehle(ziel);
    QTest::mouseClick(erstellen, Qt::LeftButton);
    const QList<Meldung::Eintrag> eintraege = umgebung.meldungen().eintraege();
    // The save dialog comes first, suggesting a name built from the due date, then the result.
    // With one file, ziel is used unchanged.
    QCOMPARE(eintraege.size(), 2);
    QCOMPARE(eintraege.at(0).art, Meldung::Eintrag::Art::Speichern);
    QCOMPARE(eintraege.at(0).vorschlag, QStringLiteral("Lastschriften-20261218.xml"));
    QCOMPARE(eintraege.at(1).text, QStringLiteral("Lastschriftdatei gespeichert:\n%1 (CORE, 1 Lastschrift(en), Summe 505,75 €)\n"
                                                  "Die Rechnungen sind als eingezogen am 14.12.2026 vermerkt.")
                                       .arg(ziel));
    const SepaPruefer::Befund befund = SepaPruefer::Pruefen(ziel);
    QVERIFY2(befund.gueltig, qPrintable(befund.ausgabe));
    {
        Datenbank db;
        QCOMPARE(Kopf(db, 13), QStringLiteral("50|2026-12-18|2026-12-14"));
        QCOMPARE(Kopf(db, 14), QStringLiteral("20||"));
    }
    // The list now holds what is still open.
    QCOMPARE(liste->topLevelItemCount(), 2);
    QCOMPARE(liste->topLevelItem(1)->text(0), QStringLiteral("2026-14"));

    umgebung.meldungen().leeren();
    // With nothing ticked, the window asks for a choice and shows no save dialog.
    liste->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(erstellen, Qt::LeftButton);
    QCOMPARE(umgebung.meldungen().eintraege().size(), 1);
    QCOMPARE(umgebung.meldungen().eintraege().at(0).text, QStringLiteral("Bitte mindestens eine Rechnung zum Einziehen wählen."));
}

QTEST_MAIN(TestLastschrift)
#include "tst_lastschrift.moc"
