/*
 * These Qt Test cases check the form helper functions against real widgets built inside each test.
 * Required fields are coloured and focused and reported in one message, a child window is centred
 * in an MDI area, and four navigation buttons are enabled from the recordset position. The cases
 * also cover input fields coloured by mode, tab pages switched, a parameterised existence query,
 * date typing helpers, year/month/weekday lists, numbered controls gathered into an array, and
 * child windows kept to one instance. Testumgebung or a Meldung::Beantworter collects the messages
 * raised, so their text, title and symbol can be compared instead of shown.
 */
#include "Datenbank.h"
#include "Formulardienste.h"
#include "Kindfenster.h"
#include "Recordset.h"
#include "Steuerelemente.h"
#include "Testumgebung.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Builds a form from "text:<value>", "label:<caption>" and "check:" entries.
Steuerelementliste formularBauen(QWidget& formular, const QStringList& felder)
{
    // Every element is parented to the form, and the list keeps the order of felder, so index i in
    // the list matches felder.at(i).
    auto* anordnung = new QVBoxLayout(&formular);
    Steuerelementliste liste;
    for (const QString& feld : felder) {
        const QString art = feld.section(QLatin1Char(':'), 0, 0);
        // Taking section 1 to the end keeps any further colons in the value.
        const QString text = feld.section(QLatin1Char(':'), 1);
        QWidget* element = nullptr;
        if (art == QLatin1String("text"))
            element = new QLineEdit(text, &formular);
        else if (art == QLatin1String("label"))
            element = new QLabel(text, &formular);
        else
            element = new QCheckBox(&formular);
        anordnung->addWidget(element);
        liste << element;
    }
    return liste;
}

// Returns one character per button, '1' for enabled, so "0011" means the first two buttons are
// disabled and the last two enabled.
QString schalterzustand(const QList<QAbstractButton*>& knoepfe)
{
    QString zustand;
    for (const QAbstractButton* knopf : knoepfe)
        zustand += knopf->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return zustand;
}

} // namespace

// Each _data slot feeds the slot of the same name. Widgets and environments are created inside
// each test, so no state carries over between rows.
class TestFormulardienste : public QObject
{
    Q_OBJECT

private slots:
    void kindfensterEinmal();
    void pflichtfelderPruefen_data();
    void pflichtfelderPruefen();
    void formularZentrieren_data();
    void formularZentrieren();
    void datensatzNavigieren_data();
    void datensatzNavigieren();
    void navigationMitFehlern();
    void navigationAnzeigen();
    void eingabefelderFaerben_data();
    void eingabefelderFaerben();
    void karteireiterSchalten();
    void datensatzVorhanden_data();
    void datensatzVorhanden();
    void datumEintippen();
    void jahreAnzeigen_data();
    void jahreAnzeigen();
    void monateUndWochentage();
    void monatsName_data();
    void monatsName();
    void monatsNummer_data();
    void monatsNummer();
    void steuerelementfeld();
};

void TestFormulardienste::pflichtfelderPruefen_data()
{
    QTest::addColumn<QStringList>("felder");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("fokus");

    // The columns are the fields, the number of empty fields expected, and the index that should
    // get focus, where -1 means focus stays on the other button. Here three fields are empty and
    // focus goes to index 0.
    QTest::newRow("drei leer, zwei gefüllt") << QStringList{"text:", "text:Anna", "text:", "text:Bernd", "text:"} << 3 << 0;
    QTest::newRow("erstes gefüllt") << QStringList{"text:Anna", "text:", "text:"} << 2 << 1;
    // An empty label is counted and coloured but never takes focus. In the next row, focus moves
    // past it to the empty text field at index 1.
    QTest::newRow("leere Beschriftung zählt") << QStringList{"text:Anna", "label:"} << 1 << -1;
    QTest::newRow("Beschriftung vor leerem Feld") << QStringList{"label:", "text:"} << 2 << 1;
    // A check box has no text and keeps its colour. A single blank counts as filled, so nothing is
    // reported.
    QTest::newRow("ohne Text bleibt unberührt") << QStringList{"check:", "label:Name", "text: "} << 0 << -1;
}

void TestFormulardienste::pflichtfelderPruefen()
{
    QFETCH(QStringList, felder);
    QFETCH(int, anzahl);
    QFETCH(int, fokus);

    // While meldungen lives it collects the messages raised, so the dialog text can be checked
    // below.
    Meldung::Beantworter meldungen;
    QWidget formular;
    // Focus starts on this unrelated button, so the test can see whether the check moved focus at
    // all.
    QPushButton anderes(&formular);
    const Steuerelementliste liste = formularBauen(formular, felder);
    // The background before the check; check boxes must still have it afterwards.
    const QColor unberuehrt = Hintergrund(liste.first());
    formular.show();
    anderes.setFocus();
    // Focus only moves in an active window, so the test waits for activation before checking.
    QVERIFY(QTest::qWaitForWindowActive(&formular));

    // PflichtfelderPruefen returns true exactly when at least one field is reported empty.
    QCOMPARE(PflichtfelderPruefen(liste), anzahl > 0);

    for (int i = 0; i < liste.size(); ++i) {
        // An entry ending in ':' was built with an empty value, so it must be coloured
        // PflichtfeldLeer; filled fields get the window background.
        const bool leer = felder.at(i).endsWith(QLatin1Char(':'));
        const QColor erwartet = felder.at(i).startsWith(QLatin1String("check"))
            ? unberuehrt
            : (leer ? Farbe::PflichtfeldLeer : Farbe::Fensterhintergrund());
        QCOMPARE(Hintergrund(liste.at(i)), erwartet);
    }
    QCOMPARE(QApplication::focusWidget(), fokus >= 0 ? liste.at(fokus) : &anderes);
    if (anzahl == 0) {
        QVERIFY(meldungen.eintraege().isEmpty());
        return;
    }
    QCOMPARE(meldungen.eintraege().size(), 1);
    const Meldung::Eintrag& meldung = meldungen.eintraege().first();
    // The count of empty fields goes into %1, and the two sentences are split by \r\n.
    QCOMPARE(meldung.text, QStringLiteral("Sie haben %1 Feld(er) nicht mit Daten gefüllt.\r\n"
                                          "Bitte tragen Sie dort Wert(e) ein, damit die Verarbeitung fortgeführt werden kann.")
                               .arg(anzahl));
    QCOMPARE(meldung.symbol, Meldung::Symbol::Fehler);
    // The title ends with a blank.
    QCOMPARE(meldung.titel, QStringLiteral("Torvanis 2004 [Server] "));

    // Filled in, the next check colours them back and reports nothing.
    for (QWidget* element : liste)
        TextSetzen(element, QStringLiteral("x"));
    // Clearing the collected messages means the second check is judged on its own output.
    meldungen.leeren();
    QVERIFY(!PflichtfelderPruefen(liste));
    QVERIFY(meldungen.eintraege().isEmpty());
    QCOMPARE(Hintergrund(liste.first()), Farbe::Fensterhintergrund());
}

void TestFormulardienste::formularZentrieren_data()
{
    QTest::addColumn<QSize>("kind");
    QTest::addColumn<bool>("passt");

    // The MDI area is 1000×800, so a 1100×900 child cannot fit and must be placed at (0,0).
    QTest::newRow("passt hinein") << QSize(300, 200) << true;
    QTest::newRow("größer als der Bereich") << QSize(1100, 900) << false;
}

void TestFormulardienste::formularZentrieren()
{
    QFETCH(QSize, kind);
    QFETCH(bool, passt);

    QMdiArea bereich;
    bereich.resize(1000, 800);
    bereich.show();
    auto* fenster = new QWidget;
    fenster->setFixedSize(kind);
    QMdiSubWindow* rahmen = bereich.addSubWindow(fenster);
    rahmen->show();

    // The helper is given the inner widget but is expected to move its MDI frame, which is why
    // rahmen->pos() is compared.
    FormularZentrieren(fenster);

    const QSize client = bereich.viewport()->size();
    // 200 twips are 13 pixels.
    const QPoint erwartet = passt ? QPoint(client.width() / 2 - kind.width() / 2 - 13, client.height() / 2 - kind.height() / 2 - 13)
                                  : QPoint(0, 0);
    QCOMPARE(rahmen->pos(), erwartet);
    // 1440 twips are one inch, or 96 px at 96 dpi, so 200 twips = 200 × 96 / 1440 = 13,33 px,
    // which is checked as 13.
    QCOMPARE(Twips::zuPixel(200), 13);
    QCOMPARE(Twips::zuPixel(1440), 96);
}

void TestFormulardienste::datensatzNavigieren_data()
{
    QTest::addColumn<int>("start");  // position of the current row; -1: empty set
    QTest::addColumn<int>("richtung");
    QTest::addColumn<int>("zeile");  // AnredeID of the row reached; 0: none
    QTest::addColumn<QString>("schalter");

    // The direction codes in the rows are 0 first, 1 previous, 2 next and 3 last. The buttons are
    // in the same order, so standing on the first row disables the first two.
    QTest::newRow("erster") << 2 << 0 << 1 << "0011";
    QTest::newRow("letzter") << 0 << 3 << 3 << "1100";
    QTest::newRow("nächster") << 0 << 2 << 2 << "1111";
    // "Next" on the last row stays there, and "previous" on the first row stays on the first.
    QTest::newRow("nächster auf dem letzten") << 2 << 2 << 3 << "1100";
    QTest::newRow("vorheriger") << 2 << 1 << 2 << "1111";
    QTest::newRow("vorheriger auf dem ersten") << 0 << 1 << 1 << "0011";
    // With an empty set, "next" disables next/last and "first" disables first/previous, and no row
    // is read.
    QTest::newRow("leere Menge, nächster") << -1 << 2 << 0 << "1100";
    QTest::newRow("leere Menge, erster") << -1 << 0 << 0 << "0011";
    // An unknown direction leaves the position alone and enables all four buttons.
    QTest::newRow("unbekannte Richtung") << 1 << 7 << 2 << "1111";
}

void TestFormulardienste::datensatzNavigieren()
{
    QFETCH(int, start);
    QFETCH(int, richtung);
    QFETCH(int, zeile);
    QFETCH(QString, schalter);

    Testumgebung umgebung;
    Datenbank db;
    db.skriptAusfuehren(QStringLiteral("INSERT INTO Anreden (AnredeID, Anrede) VALUES (1, 'Herr'), (2, 'Frau'), (3, 'Firma');"));
    // The parameter 0 matches no rows, giving the empty set, while 3 matches all three.
    Recordset satz = Recordset::sql(db, QStringLiteral("SELECT * FROM Anreden WHERE AnredeID <= ? ORDER BY AnredeID"),
                                    {start < 0 ? 0 : 3}, RecordsetArt::Dynaset);
    // The position is zero-based: position 2 is the row with AnredeID 3.
    if (start >= 0)
        satz.setzeAbsolutePosition(start);
    QWidget formular;
    QList<QAbstractButton*> cmdNav;
    for (int i = 0; i < 4; ++i)
        cmdNav << new QPushButton(&formular);

    DatensatzNavigieren(cmdNav, static_cast<qint16>(richtung), satz);

    QCOMPARE(schalterzustand(cmdNav), schalter);
    // With zeile 0 the current row is not read, since an empty set has none.
    QCOMPARE(zeile == 0 ? 0 : satz.zahl(QStringLiteral("AnredeID")), zeile);
}

void TestFormulardienste::navigationMitFehlern()
{
    Testumgebung umgebung;
    Datenbank db;
    // No rows are inserted into Anreden here, so this recordset starts without a current row.
    Recordset leer = Recordset::sql(db, QStringLiteral("SELECT * FROM Anreden"));
    const QList<QAbstractButton*> ohneKnoepfe;

    // Showing without a current row (3021) is no error for the user.
    DatensatzNavigierenUndAnzeigen(ohneKnoepfe, Richtung::Naechster, leer, [&] { leer.text(QStringLiteral("Anrede")); });
    QVERIFY(umgebung.meldungen().eintraege().isEmpty());

    // Any other DatenFehler must be reported once, with the prefix, the error text and the title
    // FEHLER.
    DatensatzNavigierenUndAnzeigen(ohneKnoepfe, Richtung::Naechster, leer,
                                   [] { throw DatenFehler(3045, QStringLiteral("Datei belegt")); });
    QCOMPARE(umgebung.meldungen().texte(), QStringList{QStringLiteral("Fehler ist aufgetreten: \r\nDatei belegt")});
    QCOMPARE(umgebung.meldungen().eintraege().first().titel, QStringLiteral("FEHLER"));
}

void TestFormulardienste::navigationAnzeigen()
{
    QWidget formular;
    QList<QPushButton*> knoepfe;
    for (int i = 0; i < 5; ++i) {
        // The buttons are named cmdNav_0 to cmdNav_4, so the helper can find them by name.
        knoepfe << new QPushButton(&formular);
        knoepfe.last()->setObjectName(QStringLiteral("cmdNav_%1").arg(i));
    }
    // The form is shown so that isVisible reflects what NavigationAnzeigen sets.
    formular.show();

    NavigationAnzeigen(&formular, false);
    for (int i = 0; i < 4; ++i)
        QVERIFY(!knoepfe.at(i)->isVisible());
    QVERIFY(knoepfe.at(4)->isVisible());  // only cmdNav(0) to cmdNav(3)

    NavigationAnzeigen(&formular, true);
    QVERIFY(knoepfe.at(0)->isVisible() && knoepfe.at(3)->isVisible());
}

void TestFormulardienste::eingabefelderFaerben_data()
{
    QTest::addColumn<int>("modus");
    QTest::addColumn<QColor>("farbe");

    // Mode -1 sets yellow, 0 sets white, and any other value leaves the colour set above.
    QTest::newRow("Bearbeitung (-1)") << -1 << QColor(255, 252, 76);
    QTest::newRow("außerhalb (0)") << 0 << QColor(255, 255, 255);
    QTest::newRow("anderer Wert") << 1 << QColor(10, 20, 30);
}

void TestFormulardienste::eingabefelderFaerben()
{
    QFETCH(int, modus);
    QFETCH(QColor, farbe);

    QWidget formular;
    // A line edit, a combo box and a label are included, and the expected colour is applied to all
    // three, the label too.
    const Steuerelementliste liste{new QLineEdit(&formular), new QComboBox(&formular), new QLabel(&formular)};
    for (QWidget* element : liste)
        HintergrundSetzen(element, QColor(10, 20, 30));

    EingabefelderFaerben(static_cast<qint16>(modus), liste);

    for (const QWidget* element : liste)
        QCOMPARE(Hintergrund(element), farbe);
}

void TestFormulardienste::karteireiterSchalten()
{
    QTabWidget reiter;
    for (int i = 0; i < 4; ++i)
        reiter.addTab(new QWidget, QStringLiteral("Tab%1").arg(i));
    reiter.setCurrentIndex(1);
    const auto zustand = [&] {
        QString z;
        for (int i = 0; i < reiter.count(); ++i)
            z += reiter.isTabEnabled(i) ? QLatin1Char('1') : QLatin1Char('0');
        return z;
    };

    // Count 3 limits the change to tabs 0–2, and the current tab 1 is skipped. This gives 0101:
    // tabs 0 and 2 disabled, tab 3 untouched.
    KarteireiterSchalten(&reiter, QStringLiteral("deaktivieren"), 3);
    QCOMPARE(zustand(), QStringLiteral("0101"));  // the current page and pages past the count stay
    // The mode string is compared with its letter case, so "Aktivieren" is not recognised.
    KarteireiterSchalten(&reiter, QStringLiteral("Aktivieren"), 3);
    QCOMPARE(zustand(), QStringLiteral("0101"));  // an unknown mode changes nothing
    KarteireiterSchalten(&reiter, QStringLiteral("aktivieren"), 3);
    QCOMPARE(zustand(), QStringLiteral("1111"));
}

void TestFormulardienste::datensatzVorhanden_data()
{
    QTest::addColumn<QString>("tabelle");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<bool>("vorhanden");
    QTest::addColumn<bool>("meldung");

    // The match ignores letter case, and quotes in a value must compare as plain text. A value
    // such as x' OR '1'='1 must match nothing.
    QTest::newRow("vorhanden") << "Branchen" << "Spedition" << true << false;
    QTest::newRow("andere Schreibweise") << "Branchen" << "SPEDITION" << true << false;
    QTest::newRow("nicht vorhanden") << "Branchen" << "Lager" << false << false;
    QTest::newRow("Anführungszeichen") << "Branchen" << "O'Neil \"Transporte\"" << true << false;
    QTest::newRow("kein Einschleusen") << "Branchen" << "x' OR '1'='1" << false << false;
    // An empty value or an empty table name returns false and raises exactly one error message.
    QTest::newRow("leerer Wert") << "Branchen" << "" << false << true;
    QTest::newRow("leerer Tabellenname") << "" << "Spedition" << false << true;
}

void TestFormulardienste::datensatzVorhanden()
{
    QFETCH(QString, tabelle);
    QFETCH(QString, wert);
    QFETCH(bool, vorhanden);
    QFETCH(bool, meldung);

    Testumgebung umgebung;
    // The doubled quote in the SQL literal stores O'Neil with one quote, matching the search row
    // above.
    Datenbank(umgebung.datenbankpfad())
        .skriptAusfuehren(QStringLiteral("INSERT INTO Branchen (BranchenID, Bezeichnung) VALUES (1, 'Spedition'), "
                                         "(2, 'O''Neil \"Transporte\"');"));

    QCOMPARE(DatensatzVorhanden(tabelle, QStringLiteral("BranchenID"), QStringLiteral("Bezeichnung"), wert), vorhanden);

    if (!meldung) {
        QVERIFY(umgebung.meldungen().eintraege().isEmpty());
        return;
    }
    QCOMPARE(umgebung.meldungen().texte(),
             QStringList{"Die Abfrage wird u.U eine falsche Rückgabe liefern, da mindestens ein Parameter ungültig war!"});
    // This title has no trailing blank, unlike the one in the required-field message.
    QCOMPARE(umgebung.meldungen().eintraege().first().titel, QStringLiteral("Torvanis 2004"));
    QCOMPARE(umgebung.meldungen().eintraege().first().symbol, Meldung::Symbol::Fehler);
}

void TestFormulardienste::datumEintippen()
{
    QLineEdit feld;
    // DatumseingabeVerbinden adds a dot after the day and after the month, and after the month
    // also appends the current year.
    DatumseingabeVerbinden(&feld);
    const QString jahr = QString::number(QDate::currentDate().year());

    QTest::keyClick(&feld, Qt::Key_0);
    QCOMPARE(feld.text(), QStringLiteral("0"));
    QTest::keyClick(&feld, Qt::Key_5);
    QCOMPARE(feld.text(), QStringLiteral("05."));
    QTest::keyClick(&feld, Qt::Key_0);
    QTest::keyClick(&feld, Qt::Key_3);
    QCOMPARE(feld.text(), QStringLiteral("05.03.") + jahr);
    // The cursor ends after the ten characters of dd.MM.yyyy.
    QCOMPARE(feld.cursorPosition(), 10);

    // Backspace never adds anything, not even at two or five characters.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&feld, Qt::Key_Backspace);
    // Five backspaces take "05.03.2026" down to "05.03" without a dot being added back at five
    // characters.
    QCOMPARE(feld.text(), QStringLiteral("05.03"));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&feld, Qt::Key_Backspace);
    QCOMPARE(feld.text(), QStringLiteral("05"));

    // HeutigesDatumEintragen writes the given date as dd.MM.yyyy.
    HeutigesDatumEintragen(&feld, QDate(2026, 3, 5));
    QCOMPARE(feld.text(), QStringLiteral("05.03.2026"));
}

void TestFormulardienste::jahreAnzeigen_data()
{
    QTest::addColumn<QDate>("heute");

    QTest::newRow("2004") << QDate(2004, 6, 1);
    QTest::newRow("nach 2020") << QDate(2031, 1, 1);
    QTest::newRow("heute") << QDate::currentDate();
}

void TestFormulardienste::jahreAnzeigen()
{
    QFETCH(QDate, heute);

    QComboBox liste;
    JahreAnzeigen(&liste, heute);

    // The list runs from 2003 to next year inclusive. For 2004 that is 3 entries, and the given
    // year is selected.
    QCOMPARE(liste.count(), heute.year() + 1 - 2003 + 1);
    QCOMPARE(liste.itemText(0), QStringLiteral("2003"));
    QCOMPARE(liste.itemText(liste.count() - 1), QString::number(heute.year() + 1));
    QCOMPARE(liste.currentText(), QString::number(heute.year()));
}

void TestFormulardienste::monateUndWochentage()
{
    QComboBox monate;
    // The months are listed in German, and the date's month is selected.
    MonateAnzeigen(&monate, QDate(2026, 3, 17));
    QCOMPARE(Listeneintraege(monate), (QStringList{"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
                                             "September", "Oktober", "November", "Dezember"}));
    QCOMPARE(monate.currentText(), QStringLiteral("März"));

    const QDate sonntag(2026, 3, 1);
    // Qt numbers Sunday as 7, yet the weekday list starts with Sunday, and the given date's
    // weekday is selected.
    QCOMPARE(sonntag.dayOfWeek(), 7);
    QComboBox tage;
    WochentageAnzeigen(&tage, sonntag);
    QCOMPARE(Listeneintraege(tage),
             (QStringList{"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"}));
    QCOMPARE(tage.currentText(), QStringLiteral("Sonntag"));
    QComboBox montag;
    WochentageAnzeigen(&montag, sonntag.addDays(1));
    QCOMPARE(montag.currentText(), QStringLiteral("Montag"));
}

void TestFormulardienste::monatsName_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("name");

    // 0 maps to "Noch Offen", and numbers past 12 map to an empty string. The cast to quint8 makes
    // 255 the largest input.
    QTest::newRow("0") << 0 << "Noch Offen";
    QTest::newRow("1") << 1 << "Januar";
    QTest::newRow("3") << 3 << "März";
    QTest::newRow("12") << 12 << "Dezember";
    QTest::newRow("13") << 13 << "";
    QTest::newRow("255") << 255 << "";
}

void TestFormulardienste::monatsName()
{
    QFETCH(int, nummer);
    QFETCH(QString, name);
    QCOMPARE(MonatsName(static_cast<quint8>(nummer)), name);
}

void TestFormulardienste::monatsNummer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("nummer");

    QTest::newRow("Januar") << "Januar" << 1;
    QTest::newRow("März") << "März" << 3;
    QTest::newRow("Dezember") << "Dezember" << 12;
    // The name must match with its letter case. Lower case, empty or unknown text gives 0.
    QTest::newRow("kleingeschrieben") << "januar" << 0;
    QTest::newRow("Noch Offen") << "Noch Offen" << 0;
    QTest::newRow("leer") << "" << 0;
}

void TestFormulardienste::monatsNummer()
{
    QFETCH(QString, name);
    QFETCH(int, nummer);
    QCOMPARE(MonatsNummer(name), nummer);
}

void TestFormulardienste::steuerelementfeld()
{
    QWidget formular;
    // Only names of the form txtKunden_<n> count. txtKundenX_1 and the bare txtKunden are ignored.
    for (const char* name : {"txtKunden_10", "txtKunden_0", "txtKunden_2", "txtKundenX_1", "txtKunden"})
        (new QLineEdit(&formular))->setObjectName(QString::fromLatin1(name));

    // The array is indexed by the number suffix and sized to the highest index plus one (11). Gaps
    // hold nullptr.
    const QList<QLineEdit*> feld = Steuerelementfeld<QLineEdit>(&formular, QStringLiteral("txtKunden"));

    QCOMPARE(feld.size(), 11);
    QCOMPARE(feld.at(0)->objectName(), QStringLiteral("txtKunden_0"));
    QCOMPARE(feld.at(1), nullptr);
    QCOMPARE(feld.at(2)->objectName(), QStringLiteral("txtKunden_2"));
    QCOMPARE(feld.at(10)->objectName(), QStringLiteral("txtKunden_10"));
}

void TestFormulardienste::kindfensterEinmal()
{
    Testumgebung umgebung;
    QMdiArea* bereich = umgebung.kindfensterBereich();
    // The first call creates the window in the environment's MDI area, without minimize/maximize
    // buttons and not yet shown. Later calls return the same instance.
    QLabel* erstes = Kindfenster<QLabel>();
    QCOMPARE(Kindfenster<QLabel>(), erstes);
    auto* rahmen = qobject_cast<QMdiSubWindow*>(erstes->parentWidget());
    QVERIFY(rahmen);
    QCOMPARE(rahmen->mdiArea(), bereich);
    QVERIFY(!(rahmen->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!rahmen->isVisible());

    QPointer<QLabel> beobachtet(erstes);
    // Closing the frame deletes the widget, possibly later through the event loop, hence
    // QTRY_VERIFY. After that a new instance is created.
    rahmen->close();
    QTRY_VERIFY(beobachtet.isNull());
    QVERIFY(Kindfenster<QLabel>() != nullptr);
}

// A full QApplication is needed because these tests create and show widgets.
QTEST_MAIN(TestFormulardienste)
#include "tst_formulardienste.moc"
