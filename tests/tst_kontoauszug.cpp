// Bank statements in: the shared camt samples with their counts and sums,
// ZIP archives, refused input, the invoice keys of remittance texts, and a
// statement made from the demo's open invoices through proposal, taking over
// and a second import.
#include "Datenbank.h"
#include "Kontoauszug.h"
#include "Kontoauszugvorlage.h"
#include "Rechnungssummen.h"
#include "Testumgebung.h"
#include "Transaktion.h"
#include "Zahlungsabgleich.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Zahlungsabgleich;
using Kontoauszug::Auszug;

namespace {

// The shared kit beside the source tree, or an empty text.
QString sepaOrdner()
{
    // Each relative path is tried from the SEPA_QUELLE directory, one level up and then two. The
    // first folder that holds samples/MANIFEST.tsv wins, so the kit is found wherever the build
    // tree sits beside it.
    for (const char* weg : {"/../shared/sepa", "/../../shared/sepa"}) {
        const QString ordner = QDir::cleanPath(QStringLiteral(SEPA_QUELLE) + QLatin1String(weg));
        if (QFileInfo(ordner + QStringLiteral("/samples/MANIFEST.tsv")).isFile())
            return ordner;
    }
    // If neither candidate has the manifest, the result is empty, and musterauszuege stops at its
    // QVERIFY2 with a readable message instead of failing on a missing file.
    return {};
}

// Builds a Betrag from whole smallest units, so cent(10000) is the partial payment in the demo
// test and cent(300) the bank's charge on the return.
Betrag cent(qint64 einheiten)
{
    return Betrag::ausEinheiten(einheiten);
}

// Gross total of invoice nummer of 2026, with travel costs as on paper. Each call opens its own
// Datenbank, so it sees whatever earlier transactions have committed.
Betrag brutto(int nummer)
{
    Datenbank db;
    return RechnungssummenLesen(db, Rechnungsschluessel{nummer, 2026}, Fahrtkosten::WiePapier).brutto;
}

// Returns "status|booking date", with an empty date when the column is NULL. So "20|" means status
// 20 and no booking date, while "50|2026-12-18" means status 50 with that date.
QString kopf(int nummer)
{
    Datenbank db;
    return db.wert(QStringLiteral("SELECT Verarbeitungsstatus || '|' || COALESCE(Buchungsdatum, '') FROM RechnungsKopf "
                                  "WHERE RechnungsNr = ? AND RechnungsJahr = 2026"),
                   {nummer})
        .toString();
}

// Counts every row in Zahlungen. The demo test uses it to prove that proposing writes nothing and
// that taking over writes exactly six payments.
qint64 zahlungen()
{
    Datenbank db;
    return db.wert(QStringLiteral("SELECT count(*) FROM Zahlungen")).toLongLong();
}

QString kundenname(int rechnung)
{
    Datenbank db;
    return db.wert(QStringLiteral("SELECT c.Name FROM Kunden c JOIN RechnungsKopf k ON k.KundenNr = c.KundenNr "
                                  "WHERE k.RechnungsNr = ? AND k.RechnungsJahr = 2026"),
                   {rechnung})
        .toString();
}

// Returns the message of a Kontoauszug::Fehler, or an empty text when the file reads without one.
// Other exception types pass through to the caller.
QString fehlerBeimLesen(const QString& pfad)
{
    try {
        Kontoauszug::DateiLesen(pfad);
    } catch (const Kontoauszug::Fehler& fehler) {
        return fehler.meldung();
    }
    return {};
}

// Returns an empty path when the file cannot be opened or is written short. The caller then reads
// an empty path, and its check fails there.
QString schreiben(const QTemporaryDir& ordner, const QString& name, const QByteArray& inhalt)
{
    const QString pfad = ordner.filePath(name);
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        return {};
    return pfad;
}

// Each take-over runs in its own transaction and is committed only when Uebernehmen returns. A
// ZahlungAbgelehnt thrown by Uebernehmen reaches the caller before bestaetigen, which the repeated
// take-over at the end relies on.
Zahlungsbestand::Folge uebernehmen(const Vorschlag& v, const Kandidat& k)
{
    Datenbank db;
    Transaktion transaktion(db);
    const Zahlungsbestand::Folge folge = Uebernehmen(db, v, k);
    transaktion.bestaetigen();
    return folge;
}

} // namespace

class TestKontoauszug : public QObject
{
    Q_OBJECT

private slots:
    void musterauszuege();
    void zipArchiv();
    void abgelehnt_data();
    void abgelehnt();
    void schluesselImText_data();
    void schluesselImText();
    void abgleichAusDemodaten();

private:
    // One temporary folder for the whole test object. Rows of abgelehnt that share a file name
    // write over each other's file in it.
    QTemporaryDir m_ordner;
};

// Checks every camt.053 sample listed in the manifest against the manifest's columns: 0 file, 1
// format, 2 version, 3 entry count, 4 sum of credits, 5 sum of debits. mid(1) skips the header
// row.
void TestKontoauszug::musterauszuege()
{
    const QString ordner = sepaOrdner();
    QVERIFY2(!ordner.isEmpty(), "Die Beispielauszüge fehlen (shared/sepa neben dem Projekt).");
    QFile manifest(ordner + QStringLiteral("/samples/MANIFEST.tsv"));
    QVERIFY(manifest.open(QIODevice::ReadOnly));
    int gelesen = 0;
    // SkipEmptyParts drops the empty piece after the final newline, so it is not read as a row.
    const QStringList zeilen = QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& zeile : zeilen.mid(1)) {
        const QStringList f = zeile.split(QLatin1Char('\t'));
        // value(1) yields an empty text for a row without a second column, so such a row is
        // skipped rather than indexed out of range.
        if (f.value(1) != QLatin1String("camt.053"))
            continue;
        const QList<Auszug> auszuege = Kontoauszug::DateiLesen(ordner + QStringLiteral("/samples/") + f.at(0));
        int eintraege = 0;
        Betrag haben;
        Betrag soll;
        for (const Auszug& a : auszuege) {
            QCOMPARE(a.version, f.at(2));
            for (const Kontoauszug::Eintrag& e : a.eintraege) {
                ++eintraege;
                (e.richtung == Kontoauszug::Richtung::Gutschrift ? haben : soll) += e.betrag;
                Betrag teile;
                for (const Kontoauszug::Umsatz& u : e.umsaetze)
                    teile += u.betrag;
                // A batch's transactions add up to the entry.
                if (e.umsaetze.size() > 1)
                    QCOMPARE(teile, e.betrag);
            }
        }
        // Each check carries the sample's file name, so a failure names the file that broke.
        QVERIFY2(eintraege == f.at(3).toInt(), qPrintable(f.at(0)));
        // The manifest sums go through the same amount parser as the statements, so both sides are
        // compared as Betrag values.
        QVERIFY2(haben == *Kontoauszug::BetragLesen(f.at(4)), qPrintable(f.at(0)));
        QVERIFY2(soll == *Kontoauszug::BetragLesen(f.at(5)), qPrintable(f.at(0)));
        ++gelesen;
    }
    // Exactly seven manifest rows have the format camt.053. A row dropped or skipped changes this
    // count.
    QCOMPARE(gelesen, 7);

    // The kit's German day statement: the batch split into its two debits, the return with its reason.
    const QList<Auszug> kit = Kontoauszug::DateiLesen(ordner + QStringLiteral("/samples/camt053.001.08-kit-de-rechnungen.xml"));
    QCOMPARE(kit.first().kontoIban, QStringLiteral("DE89370400440532013000"));
    // Entry 0 is a single credit transfer whose fields are checked one by one, down to value date
    // and amount.
    const Kontoauszug::Eintrag& ueberweisung = kit.first().eintraege.at(0);
    const Kontoauszug::Umsatz& u = ueberweisung.umsaetze.first();
    QCOMPARE(u.name, QStringLiteral("Mueller Bau GmbH"));
    QCOMPARE(u.iban, QStringLiteral("DE02120300000000202051"));
    QCOMPARE(u.verwendungszweck, QStringLiteral("RE2025-0042 ABZGL. GS2025-0003 KD-NR 10001"));
    QCOMPARE(u.endToEndId, QStringLiteral("RE2025-0042"));
    QCOMPARE(u.bankreferenz, QStringLiteral("2025033100001"));
    QCOMPARE(u.valuta, QDate(2025, 3, 31));
    QCOMPARE(u.betrag, cent(95200));
    // Entry 1 is a batch split into two transactions; the second one names the payer of the later
    // return.
    QCOMPARE(kit.first().eintraege.at(1).umsaetze.size(), 2);
    QCOMPARE(kit.first().eintraege.at(1).umsaetze.at(1).name, QStringLiteral("Praxis Dr. Kuehn"));
    // Entry 2 is a return. It keeps the ISO reason code and runs in the debit direction.
    const Kontoauszug::Umsatz& rueckgabe = kit.first().eintraege.at(2).umsaetze.first();
    QCOMPARE(rueckgabe.rueckgabegrund, QStringLiteral("AM04"));
    QCOMPARE(rueckgabe.richtung, Kontoauszug::Richtung::Lastschrift);
    QCOMPARE(rueckgabe.name, QStringLiteral("Praxis Dr. Kuehn"));
    QCOMPARE(kit.first().eintraege.at(3).umsaetze.first().name, QStringLiteral("Buerobedarf Nord KG"));
    QCOMPARE(kit.first().eintraege.at(4).umsaetze.first().verwendungszweck, QStringLiteral("ENTGELTABSCHLUSS 03/2025"));
}

// Two statements built in memory, the second in version 001.02, are packed into one ZIP. Each
// member comes back as its own Auszug, in archive order, with datei naming archive and member.
void TestKontoauszug::zipArchiv()
{
    QVERIFY(m_ordner.isValid());
    const QByteArray erster = Camt053({{cent(1234), QStringLiteral("RE 2026-9"), QStringLiteral("A"), {}, {}, QStringLiteral("R1")}},
                                      QStringLiteral("A-1"));
    const QByteArray zweiter = Camt053({{cent(500), QStringLiteral("x"), QStringLiteral("B"), {}, {}, QStringLiteral("R2")},
                                        {cent(700), QStringLiteral("y"), QStringLiteral("C"), {}, {}, QStringLiteral("R3")}},
                                       QStringLiteral("A-2"), QStringLiteral("001.02"));
    const QString pfad = schreiben(m_ordner, QStringLiteral("auszuege.zip"),
                                   ZipArchiv({{QStringLiteral("tag1.xml"), erster}, {QStringLiteral("tag2.XML"), zweiter}}));
    const QList<Auszug> auszuege = Kontoauszug::DateiLesen(pfad);
    QCOMPARE(auszuege.size(), 2);
    QCOMPARE(auszuege.at(0).datei, QStringLiteral("auszuege.zip/tag1.xml"));
    QCOMPARE(auszuege.at(0).eintraege.first().betrag, cent(1234));
    QCOMPARE(auszuege.at(1).version, QStringLiteral("001.02"));
    QCOMPARE(auszuege.at(1).eintraege.size(), 2);
}

// Each row gives a file name, its content and the start of the expected message. abgelehnt
// compares with startsWith, so the real message may go on after that start.
void TestKontoauszug::abgelehnt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("meldung");
    // A valid statement. The comma row relies on cent(100) being written as 1.00 right before a
    // closing tag.
    const QByteArray gut = Camt053({{cent(100), QStringLiteral("x"), QStringLiteral("A"), {}, {}, QStringLiteral("R")}});
    QTest::newRow("kein XML") << "auszug.xml" << QByteArray("Kontostand 1.234,56 EUR\n")
                              << "Die Datei auszug.xml ist kein lesbares XML";
    // An empty file gets the same message as text that is not XML.
    QTest::newRow("leer") << "auszug.xml" << QByteArray() << "Die Datei auszug.xml ist kein lesbares XML";
    QTest::newRow("Version 06") << "auszug.xml" << Camt053({}, QStringLiteral("X"), QStringLiteral("001.06"))
                                << "Der Kontoauszug auszug.xml hat die Version camt.053.001.06; gelesen werden camt.053.001.02, "
                                   "camt.053.001.04 und camt.053.001.08.";
    QTest::newRow("Lastschriftdatei")
        << "auszug.xml"
        << QByteArray("<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.08\"/>")
        << "Die Datei auszug.xml ist kein Kontoauszug im Format camt.053 (pain.008.001.08).";
    QTest::newRow("Betrag mit Komma") << "auszug.xml" << QByteArray(gut).replace("1.00<", "1,00<")
                                      << "Der Kontoauszug auszug.xml enthält den unlesbaren Betrag „1,00“";
    // One foreign member rejects the whole archive, even though a.xml beside it is valid.
    QTest::newRow("ZIP mit anderem") << "auszug.zip"
                                     << ZipArchiv({{QStringLiteral("a.xml"), gut}, {QStringLiteral("liesmich.txt"), "hallo"}})
                                     << "Das ZIP-Archiv auszug.zip enthält „liesmich.txt“; erwartet werden nur Kontoauszüge "
                                        "im Format camt.053 (XML).";
    QTest::newRow("ZIP mit Lastschrift")
        << "auszug.zip"
        << ZipArchiv({{QStringLiteral("a.xml"),
                       "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.08\"/>"}})
        << "Die Datei auszug.zip/a.xml ist kein Kontoauszug im Format camt.053 (pain.008.001.08).";
    // Cutting the archive to 60 bytes leaves it unreadable as a ZIP, which gives the archive-level
    // message.
    QTest::newRow("ZIP beschädigt") << "auszug.zip" << ZipArchiv({{QStringLiteral("a.xml"), gut}}).left(60)
                                    << "auszug.zip: Das ZIP-Archiv ist beschädigt oder unvollständig.";
}

void TestKontoauszug::abgelehnt()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    const QString meldungGelesen = fehlerBeimLesen(schreiben(m_ordner, name, inhalt));
    QVERIFY2(meldungGelesen.startsWith(meldung), qPrintable(meldungGelesen));
}

// Expected keys are written "year-number" with leading zeros dropped. "RE2026-0017" and "17/2026"
// both give "2026-17", and "2O26" with a letter O still reads as 2026.
void TestKontoauszug::schluesselImText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("schluessel");
    const auto liste = [](std::initializer_list<const char*> s) {
        QStringList l;
        for (const char* t : s)
            l << QLatin1String(t);
        return l;
    };
    QTest::newRow("Schlüssel") << "2026-17" << liste({"2026-17"});
    QTest::newRow("RE mit Blanks") << "RE 2026 17" << liste({"2026-17"});
    QTest::newRow("führende Nullen") << "RE-2026-0017 Danke" << liste({"2026-17"});
    QTest::newRow("angehängt") << "RE2026-0017" << liste({"2026-17"});
    QTest::newRow("Nummer zuerst") << "Rechnung 17/2026" << liste({"2026-17"});
    QTest::newRow("O statt Null") << "Re. 2O26-17" << liste({"2026-17"});
    // Several keys come back in the order they stand in the text.
    QTest::newRow("zwei") << "Rechnungen 2026-3 und 2026-10" << liste({"2026-3", "2026-10"});
    // A full date, an amount with a decimal comma, and customer or contract numbers give no key at
    // all.
    QTest::newRow("Datum") << "Zahlung vom 2026-12-15" << liste({});
    QTest::newRow("Betrag") << "2026,17 EUR" << liste({});
    QTest::newRow("Kundennummer") << "KD-NR 10001 Vertrag 4711" << liste({});
}

void TestKontoauszug::schluesselImText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, schluessel);
    QStringList gefunden;
    for (const Rechnungsschluessel& s : SchluesselImText(text))
        gefunden << s.text();
    // The comparison is of ordered lists, so the order of the keys found matters as well as the
    // keys themselves.
    QCOMPARE(gefunden, schluessel);
}

// On the demo data, nine statement lines are built, one for each case of the matching. The test
// checks proposal, take-over and a second import of the same statement, with the number of
// payments checked after each step.
void TestKontoauszug::abgleichAusDemodaten()
{
    Testumgebung umgebung(Testumgebung::Daten::Demo);
    const QString mandatsIban = QStringLiteral("DE02120300000000202051");
    {
        Datenbank db;
        // The customer of 2026-9 pays from the account of his mandate; 2026-6 went out as a direct debit.
        db.ausfuehren(QStringLiteral("UPDATE Kunden SET MandatIBAN = ? WHERE KundenNr = "
                                     "(SELECT KundenNr FROM RechnungsKopf WHERE RechnungsNr = 9 AND RechnungsJahr = 2026)"),
                      {mandatsIban});
        // The direct debit of 2026-6 is recorded and committed before the statement exists, so
        // line B7 can match it as already collected.
        Transaktion transaktion(db);
        Zahlungsbestand::ZahlungErfassen(db, Rechnungsschluessel{6, 2026},
                                         {QDate(2026, 12, 10), brutto(6), Zahlungsbestand::Herkunft::Lastschrift,
                                          QStringLiteral("2026-6"), {}});
        transaktion.bestaetigen();
    }
    // Recording the full direct debit books invoice 6 at once: status 50, booking date equal to
    // the payment date.
    QCOMPARE(kopf(6), QStringLiteral("50|2026-12-10"));
    // 2 % of the gross of invoice 11. Line B3 pays the gross less this discount.
    const Betrag skonto11 = Anteil(brutto(11), Prozent::ganz(2));
    // The lines stand in the same order as erwartet below. B6 is the return of invoice 6, with
    // AM04 and 3.00 more than the gross. B7 carries the same end-to-end id as the recorded debit.
    // B8 is in USD, and B9 is an outgoing payment.
    const QList<Testumsatz> umsaetze{
        {brutto(9), QStringLiteral("Rechnung 9/2026"), kundenname(9), mandatsIban, {}, QStringLiteral("B1")},
        {cent(10000), QStringLiteral("RE-2026-0010 Teilzahlung"), kundenname(10), {}, {}, QStringLiteral("B2")},
        {brutto(11) - skonto11, QStringLiteral("2026-11 abzgl. Skonto"), kundenname(11), {}, {}, QStringLiteral("B3")},
        {brutto(3), QStringLiteral("Re. 2O26-3"), kundenname(3), {}, {}, QStringLiteral("B4")},
        {cent(1000), QStringLiteral("Sammelzahlung 2026-3 2026-10"), QStringLiteral("Unbekannt"), {}, {}, QStringLiteral("B5")},
        {brutto(6) + cent(300), QStringLiteral("2026-6"), kundenname(6), {}, QStringLiteral("2026-6"), QStringLiteral("B6"),
         true, QStringLiteral("AM04")},
        {brutto(6), QStringLiteral("2026-6"), kundenname(6), {}, QStringLiteral("2026-6"), QStringLiteral("B7")},
        {brutto(9), QStringLiteral("2026-9"), kundenname(9), {}, {}, QStringLiteral("B8"), false, {}, QStringLiteral("USD")},
        {cent(4990), QStringLiteral("Büromaterial"), QStringLiteral("Bürobedarf Nord KG"), {}, {}, QStringLiteral("B9"), true},
    };
    const QString pfad = schreiben(m_ordner, QStringLiteral("tag.xml"), Camt053(umsaetze));
    // The baseline already includes the payment recorded for invoice 6 above.
    const qint64 vorher = zahlungen();

    Datenbank db;
    const QList<Auszug> auszuege = Kontoauszug::DateiLesen(pfad);
    // Before any take-over, none of the statements counts as known.
    QVERIFY(BekannteAuszuege(db, auszuege).isEmpty());
    const QList<Vorschlag> v = Vorschlagen(db, auszuege);
    // One proposal per line, in statement order. The index checks below depend on that order.
    QCOMPARE(v.size(), umsaetze.size());
    // Proposing alone must not write any payment.
    QCOMPARE(zahlungen(), vorher);

    // rechnung 0 means no proposal is expected. grund must be one of the proposal's listed
    // reasons, not the only one.
    struct Erwartet {
        Art art;
        int rechnung;  // 0: no proposal
        bool exakt;
        QString grund;
    };
    const QList<Erwartet> erwartet{
        {Art::Zahlung, 9, true, QStringLiteral("IBAN aus dem Lastschriftmandat des Kunden")},
        {Art::Zahlung, 10, false, QStringLiteral("Teilzahlung, offen bleiben ") + (brutto(10) - cent(10000)).text() + QStringLiteral(" EUR")},
        {Art::Zahlung, 11, true, QStringLiteral("Betrag gleich offenem Betrag abzüglich 2 % Skonto")},
        {Art::Zahlung, 3, true, QStringLiteral("Rechnungsnummer 2026-3 im Verwendungszweck")},
        {Art::Zahlung, 0, false, {}},
        {Art::Rueckgabe, 6, true, QStringLiteral("Rechnung wird wieder geöffnet")},
        {Art::BereitsEingezogen, 0, false, {}},
        {Art::Fremdwaehrung, 0, false, {}},
        {Art::Abbuchung, 0, false, {}},
    };
    // The failure text names the line, counted from 1, and its hint.
    for (int i = 0; i < erwartet.size(); ++i) {
        const Erwartet& e = erwartet.at(i);
        const Vorschlag& z = v.at(i);
        const QByteArray zeile = QByteArray::number(i + 1) + ": " + z.hinweis.toUtf8();
        QVERIFY2(z.art == e.art, zeile.constData());
        QVERIFY2(z.vorschlag.has_value() == (e.rechnung != 0), zeile.constData());
        if (e.rechnung != 0) {
            QCOMPARE(z.vorschlag->rechnung, (Rechnungsschluessel{e.rechnung, 2026}));
            QVERIFY2(z.vorschlag->gruende.contains(e.grund), qPrintable(z.vorschlag->gruende.join(QLatin1String("; "))));
        }
        // exakt() is checked on every line, including the lines without a proposal, where it must
        // be false.
        QVERIFY2(z.exakt() == e.exakt, zeile.constData());
    }
    // Two invoices named: both offered, none chosen, the line marked.
    QCOMPARE(v.at(4).kandidaten.size(), 2);
    QCOMPARE(v.at(4).hinweis, QStringLiteral("Mehrere Rechnungen passen gleich gut: bitte selbst wählen."));
    // The foreign-currency line gets no candidates but must still explain itself in its hint.
    QVERIFY(v.at(7).kandidaten.isEmpty());
    QVERIFY(!v.at(7).hinweis.isEmpty());
    // The payer's name comes through from the statement unchanged.
    QCOMPARE(v.at(4).umsatz.name, QStringLiteral("Unbekannt"));

    // Taking the proposals over books what is paid in full on the value date.
    using Zahlungsbestand::Folge;
    QCOMPARE(uebernehmen(v.at(0), *v.at(0).vorschlag), Folge::Gebucht);
    QCOMPARE(uebernehmen(v.at(1), *v.at(1).vorschlag), Folge::Erfasst);
    QCOMPARE(uebernehmen(v.at(2), *v.at(2).vorschlag), Folge::Gebucht);
    QCOMPARE(uebernehmen(v.at(3), *v.at(3).vorschlag), Folge::Gebucht);
    QCOMPARE(uebernehmen(v.at(5), *v.at(5).vorschlag), Folge::Wiedereroeffnet);
    // Booked invoices carry 2026-12-18 as their booking date, the value date of the statement
    // built above.
    QCOMPARE(kopf(9), QStringLiteral("50|2026-12-18"));
    // The partial payment leaves invoice 10 at status 20 with no booking date.
    QCOMPARE(kopf(10), QStringLiteral("20|"));
    QCOMPARE(kopf(11), QStringLiteral("50|2026-12-18"));
    QCOMPARE(kopf(3), QStringLiteral("50|2026-12-18"));
    // The return moves invoice 6 back from 50 to 20 and clears its booking date.
    QCOMPARE(kopf(6), QStringLiteral("20|"));
    {
        // The payment keeps its origin, the bank reference B1 and the payer's IBAN from the
        // statement line.
        const QList<Zahlungsbestand::Zahlung> z9 = Zahlungsbestand::ZahlungenLesen(db, {9, 2026});
        QCOMPARE(z9.size(), 1);
        QCOMPARE(z9.first().herkunft, Zahlungsbestand::Herkunft::Kontoauszug);
        QCOMPARE(z9.first().referenz, QStringLiteral("B1"));
        QCOMPARE(z9.first().gegenIban, mandatsIban);
        const QList<Zahlungsbestand::Zahlung> z11 = Zahlungsbestand::ZahlungenLesen(db, {11, 2026});
        // The discount is stored as a second payment of invoice 11 with the reference "Skonto" and
        // the discount as its amount.
        QCOMPARE(z11.size(), 2);
        QCOMPARE(z11.last().betrag, skonto11);
        QCOMPARE(z11.last().referenz, QStringLiteral("Skonto"));
        // The return takes back what was collected, not the bank's charge.
        QCOMPARE(Zahlungsbestand::ZahlungenLesen(db, {6, 2026}).last().betrag, -brutto(6));
        // 100.00 paid on invoice 10 leaves the gross less 100.00 open.
        QCOMPARE(Zahlungsbestand::StandLesen(db, {10, 2026}).offen, brutto(10) - cent(10000));
    }
    // Six payments: 9, 10, 11 twice (transfer and discount), 3, and the return of 6.
    QCOMPARE(zahlungen(), vorher + 6);

    // The same statement again: known, its lines taken over refused.
    QCOMPARE(BekannteAuszuege(db, auszuege).size(), 1);
    const QList<Vorschlag> nochmal = Vorschlagen(db, auszuege);
    for (const int i : {0, 1, 2, 3, 5})
        QCOMPARE(nochmal.at(i).art, Art::BereitsUebernommen);
    QCOMPARE(nochmal.at(4).art, Art::Zahlung);
    try {
        uebernehmen(v.at(1), *v.at(1).vorschlag);
        QFAIL("zweimal übernommen");
    } catch (const Zahlungsbestand::ZahlungAbgelehnt& fehler) {
        QCOMPARE(fehler.meldung(), QStringLiteral("Dieser Umsatz wurde bereits übernommen."));
    }
    QCOMPARE(zahlungen(), vorher + 6);
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestKontoauszug)
#include "tst_kontoauszug.moc"
