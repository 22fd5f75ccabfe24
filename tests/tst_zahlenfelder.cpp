/*
 * Checks how typed numbers are judged. Betrag::ausText turns text into cents, ZahlPruefen judges
 * one text for a Zahlenart, and ZahlenfelderPruefen and RabattPruefen check real QLineEdit boxes
 * in a shown window. Messages raised by these checks are read back from a Meldung::Beantworter.
 * The outcome for each box shows in its background colour and in which box has focus.
 * ZahlenfelderPruefen and RabattPruefen return true when something was refused.
 */
#include "Festkomma.h"
#include "Formulardienste.h"
#include "Meldung.h"
#include "Steuerelemente.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// %1 is the number of wrong boxes. A box's own reason, if it has one, follows after CRLF, as the
// data rows show.
const QString kZahlenMeldung = QStringLiteral(
    "Sie haben %1 Feld(er) mit falschen Daten gefüllt.\r\n"
    "Bitte tragen Sie dort numerische Wert(e) ein, damit die Verarbeitung fortgeführt werden kann.");
const QString kNurZiffern = QStringLiteral("Sie können als Rabattwert nur Ziffern eingeben!");
const QString kUeber100 = QStringLiteral("Der Rabattwert kann nicht über 100% betragen!");
const QString kNegativ = QStringLiteral("Sie können keine negativen Rabattwerte eingeben!");
const QString kPunkt = QStringLiteral("Bitte geben Sie eine gültige Zahl ein (z. B. 1.234,50).");

// A shown form with three boxes: the one under test between two that hold "1".
class Formular
{
public:
    // The window is shown and activated because the checks move focus and the tests call hasFocus.
    // The boxes and the layout are children of m_fenster and go with it.
    Formular()
    {
        auto* anordnung = new QVBoxLayout(&m_fenster);
        for (QLineEdit*& feld : m_felder) {
            feld = new QLineEdit(QStringLiteral("1"), &m_fenster);
            anordnung->addWidget(feld);
        }
        m_fenster.show();
        m_fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_fenster));
    }
    QLineEdit* feld(int i) const { return m_felder[i]; }

private:
    QWidget m_fenster;
    // Filled in the constructor; index 1 is the box under test, and 0 and 2 keep "1".
    QLineEdit* m_felder[3] = {};
};

} // namespace

class TestZahlenfelder : public QObject
{
    Q_OBJECT

private slots:
    void betragUndRabatt_data();
    void betragUndRabatt();
    void zahlenarten_data();
    void zahlenarten();
    void mehrereFelder();
};

// One typed text through the parser (as an amount), ZahlenfelderPruefen (an
// amount box) and RabattPruefen. An empty message column means accepted.
void TestZahlenfelder::betragUndRabatt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("cent");
    QTest::addColumn<QString>("zahlenfeld");
    QTest::addColumn<QString>("rabatt");
    QTest::addColumn<int>("rabattSymbol");

    // falsch is the count message for one wrong box; rows that carry a reason append it after
    // CRLF. A null cent means the parser rejects the text, and an empty message means the check
    // accepts it.
    const QString falsch = kZahlenMeldung.arg(1);
    const int info = static_cast<int>(Meldung::Symbol::Information);
    const int warnung = static_cast<int>(Meldung::Symbol::Warnung);
    QTest::newRow("leer") << "" << QVariant() << falsch << "" << 0;
    QTest::newRow("0") << "0" << QVariant(0) << "" << "" << 0;
    QTest::newRow("100") << "100" << QVariant(10000) << "" << "" << 0;
    // 100,5 is a valid amount (10050 cents) but above 100 as a discount, which only gives an
    // Information.
    QTest::newRow("100,5") << "100,5" << QVariant(10050) << "" << kUeber100 << info;
    QTest::newRow("-1") << "-1" << QVariant(-100) << falsch + "\r\nNegative Werte sind hier nicht erlaubt." << kNegativ
                        << warnung;
    QTest::newRow("abc") << "abc" << QVariant() << falsch << kNurZiffern << warnung;
    QTest::newRow("12,5") << "12,5" << QVariant(1250) << "" << "" << 0;
    // A dot is accepted as a thousands separator together with a comma decimal, giving 123450
    // cents. "12.5" on the next row is refused in both checks with kPunkt.
    QTest::newRow("1.234,50") << "1.234,50" << QVariant(123450) << "" << kUeber100 << info;
    QTest::newRow("12.5") << "12.5" << QVariant() << falsch + "\r\n" + kPunkt << kPunkt << warnung;
    QTest::newRow(" 7 ") << " 7 " << QVariant(700) << "" << "" << 0;
    QTest::newRow("12,345") << "12,345" << QVariant() << falsch + "\r\nEs sind höchstens 2 Nachkommastellen erlaubt."
                            << "Es sind höchstens 2 Nachkommastellen erlaubt." << warnung;
    QTest::newRow("-0") << "-0" << QVariant(0) << "" << "" << 0;
    // Fourteen nines are too large for the parser, yet RabattPruefen answers with the over-100
    // information.
    QTest::newRow("Überlauf") << "99999999999999" << QVariant() << falsch + "\r\nDie Zahl ist zu groß." << kUeber100 << info;
}

void TestZahlenfelder::betragUndRabatt()
{
    QFETCH(QString, text);
    QFETCH(QVariant, cent);
    QFETCH(QString, zahlenfeld);
    QFETCH(QString, rabatt);
    QFETCH(int, rabattSymbol);

    const std::optional<Betrag> gelesen = Betrag::ausText(text);
    QCOMPARE(gelesen.has_value(), !cent.isNull());
    if (gelesen)
        QCOMPARE(gelesen->einheiten(), cent.toLongLong());

    Meldung::Beantworter meldungen;
    Formular formular;
    QLineEdit* feld = formular.feld(1);
    feld->setText(text);
    // The first box holds "1" as an amount, so only the box under test can fail.
    QCOMPARE(ZahlenfelderPruefen({{formular.feld(0), Zahlenart::Betrag}, {feld, Zahlenart::Betrag}}), !zahlenfeld.isEmpty());
    QCOMPARE(meldungen.texte(), zahlenfeld.isEmpty() ? QStringList() : QStringList{zahlenfeld});
    if (!zahlenfeld.isEmpty()) {
        QCOMPARE(meldungen.eintraege().first().symbol, Meldung::Symbol::Fehler);
        QCOMPARE(meldungen.eintraege().first().titel, Meldung::Programmtitel);
        QCOMPARE(Hintergrund(feld), Farbe::Bearbeitungsmodus);
        QVERIFY(feld->hasFocus());
    } else {
        QCOMPARE(Hintergrund(feld), Farbe::Fensterhintergrund());
    }

    // Reset before the discount check: messages cleared, focus moved to box 2, and the background
    // set to AusserhalbBearbeitung. Any focus or colour seen afterwards therefore comes from
    // RabattPruefen.
    meldungen.leeren();
    formular.feld(2)->setFocus();
    HintergrundSetzen(feld, Farbe::AusserhalbBearbeitung);
    QCOMPARE(RabattPruefen(feld), !rabatt.isEmpty());
    QCOMPARE(meldungen.texte(), rabatt.isEmpty() ? QStringList() : QStringList{rabatt});
    if (rabatt.isEmpty()) {
        QCOMPARE(Hintergrund(feld), Farbe::Fensterhintergrund());
        return;
    }
    QCOMPARE(static_cast<int>(meldungen.eintraege().first().symbol), rabattSymbol);
    QCOMPARE(meldungen.eintraege().first().titel, Meldung::Programmtitel);
    QVERIFY(feld->hasFocus());
    // Only the warnings mark the box; "over 100" only focuses it.
    QCOMPARE(Hintergrund(feld), rabatt == kUeber100 ? Farbe::AusserhalbBearbeitung : Farbe::Bearbeitungsmodus);
}

void TestZahlenfelder::zahlenarten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("grund");  // "" accepted, "-" refused without a reason

    const int nummer = static_cast<int>(Zahlenart::Nummer);
    const int menge = static_cast<int>(Zahlenart::Menge);
    const int prozent = static_cast<int>(Zahlenart::Prozent);
    const QString nurZiffern = QStringLiteral("Eine Nummer besteht nur aus Ziffern.");
    // Nummer accepts a leading zero and surrounding blanks. Texts that read as another kind of
    // number get nurZiffern, while "7a" and "" get no reason.
    QTest::newRow("Nummer 0815") << "0815" << nummer << "";
    QTest::newRow("Nummer mit Blanks") << " 7 " << nummer << "";
    QTest::newRow("Nummer 12,5") << "12,5" << nummer << nurZiffern;
    QTest::newRow("Nummer -3") << "-3" << nummer << nurZiffern;
    QTest::newRow("Nummer 1.234") << "1.234" << nummer << nurZiffern;
    QTest::newRow("Nummer 7a") << "7a" << nummer << "-";
    QTest::newRow("Nummer leer") << "" << nummer << "-";
    QTest::newRow("Menge 2,5") << "2,5" << menge << "";
    QTest::newRow("Menge 0,125") << "0,125" << menge << "";
    // Menge allows 3 decimal places and Prozent only 2. Prozent also accepts -1 and 150.
    QTest::newRow("Menge 1,2345") << "1,2345" << menge << "Es sind höchstens 3 Nachkommastellen erlaubt.";
    QTest::newRow("Menge -1") << "-1" << menge << "Negative Werte sind hier nicht erlaubt.";
    QTest::newRow("Prozent -1 (Bereich prüft RabattPruefen)") << "-1" << prozent << "";
    QTest::newRow("Prozent 150") << "150" << prozent << "";
    QTest::newRow("Prozent 1,234") << "1,234" << prozent << "Es sind höchstens 2 Nachkommastellen erlaubt.";
}

void TestZahlenfelder::zahlenarten()
{
    QFETCH(QString, text);
    QFETCH(int, art);
    QFETCH(QString, grund);
    const Zahlenbefund befund = ZahlPruefen(text, static_cast<Zahlenart>(art));
    QCOMPARE(befund.passt, grund.isEmpty());
    QCOMPARE(befund.grund, grund == QLatin1String("-") ? QString() : grund);
}

// Two of three boxes fail: both are marked, the first is focused, the good one
// gets the window colour, the count is 2 and the reason is the first box's.
void TestZahlenfelder::mehrereFelder()
{
    Meldung::Beantworter meldungen;
    Formular formular;
    formular.feld(0)->setText(QStringLiteral("1,5"));
    formular.feld(1)->setText(QStringLiteral("abc"));
    formular.feld(2)->setText(QStringLiteral("12,5"));
    // "1,5" passes as Menge, "abc" fails as Betrag, and "12,5" fails as Nummer.
    QVERIFY(ZahlenfelderPruefen({{formular.feld(0), Zahlenart::Menge},
                                 {formular.feld(1), Zahlenart::Betrag},
                                 {formular.feld(2), Zahlenart::Nummer}}));
    // The text has nothing appended, because "abc" as an amount carries no reason of its own (see
    // the "abc" row).
    QCOMPARE(meldungen.texte(), QStringList{kZahlenMeldung.arg(2)});
    QCOMPARE(Hintergrund(formular.feld(0)), Farbe::Fensterhintergrund());
    QCOMPARE(Hintergrund(formular.feld(1)), Farbe::Bearbeitungsmodus);
    QCOMPARE(Hintergrund(formular.feld(2)), Farbe::Bearbeitungsmodus);
    QVERIFY(formular.feld(1)->hasFocus());
}

QTEST_MAIN(TestZahlenfelder)
#include "tst_zahlenfelder.moc"
