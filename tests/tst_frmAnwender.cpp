/*
 * These tests drive the user administration form frmAnwender through its widgets and check the
 * Anwender table, the collected messages, log entries and the status line. init builds a fresh
 * Testumgebung holding a user Berta with two rights and opens the form; cleanup drops the
 * environment after each test. Controls are found by object name. waehlen imitates a click in the
 * list, and kennwortTippen types with key events and then sends a focus-out, because the form
 * reacts when a box is left. Rights are compared as "field=value" lists in a fixed order with
 * AdminRechte first, so a single differing flag shows up in the failure output.
 */
#include "Datenbank.h"
#include "Kennwort.h"
#include "Kindfenster.h"
#include "Laufzeit.h"
#include "Steuerelemente.h"
#include "Startumgebung.h"
#include "Statuszeile.h"
#include "frmAnwender.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// These are the right columns in the order that Rechte and RechteMit list them. The tests expect
// ChkStammdaten_0 to ChkStammdaten_7 to map to the eight Stammdaten entries, so ChkStammdaten_7 is
// StammdatenPostleitzahlen.
const QStringList kRechte = {
    QStringLiteral("StammdatenFirmenstamm"), QStringLiteral("StammdatenKunden"), QStringLiteral("StammdatenKopfFusstexte"),
    QStringLiteral("StammdatenMahntexte"), QStringLiteral("StammdatenZahlungskonditionen"), QStringLiteral("StammdatenErloeskonten"),
    QStringLiteral("StammdatenBanken"), QStringLiteral("StammdatenPostleitzahlen"), QStringLiteral("ErstellenRechnungen"),
    QStringLiteral("ErstellenRechnungBuchen"), QStringLiteral("ErstellenMahnungen"), QStringLiteral("ErstellenEingangsrechnungen"),
    QStringLiteral("ErstellenTermine"), QStringLiteral("ErstellenNummernkreise"), QStringLiteral("StatistikRechnungen"),
    QStringLiteral("NachdruckRechnungen"),
};
// This is the message expected after every successful save.
const QString kGespeichert = QStringLiteral("Anwenderrechte geändert!\r\nÄnderungen werden erst nach dem nächsten Programmstart wirksam");

// The user's row as "field=value" for the rights, AdminRechte first.
QStringList Rechte(const QString& anwender)
{
    // Each right is read with its own query. The column name is inserted with arg, while the user
    // name is bound as a parameter, and toString turns the stored flag into "1" or "0".
    Datenbank db;
    QStringList werte;
    for (const QString& feld : QStringList{QStringLiteral("AdminRechte")} + kRechte)
        werte << feld + QLatin1Char('=') + db.wert(QStringLiteral("SELECT %1 FROM Anwender WHERE Anwender = ?").arg(feld), {anwender}).toString();
    return werte;
}

QStringList RechteMit(const QStringList& gesetzt)
{
    // Builds the expected list in the same order: "=1" for each named right and "=0" for all
    // others.
    QStringList werte;
    for (const QString& feld : QStringList{QStringLiteral("AdminRechte")} + kRechte)
        werte << feld + (gesetzt.contains(feld) ? QStringLiteral("=1") : QStringLiteral("=0"));
    return werte;
}

QString Hash(const QString& anwender)
{
    // Returns the stored Passwort column, which holds a hash rather than the typed text.
    return Datenbankwert(QStringLiteral("SELECT Passwort FROM Anwender WHERE Anwender = ?"), {anwender}).toString();
}

void Verlassen(QWidget* feld)
{
    // The focus-out event is sent straight to the widget, so the form's leave handling runs
    // without a real focus change.
    QFocusEvent ereignis(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(feld, &ereignis);
}

} // namespace

class TestFrmAnwender : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void neuerAnwender();
    void rechteAendernBehaeltKennwort();
    void neuesKennwort();
    void namenInAndererSchreibung();
    void administratorGeschuetzt();
    void sichSelbstNichtLoeschen();
    void loeschen();
    void ungueltigeEingabe();
    void speichernScheitert();
    void vonAndererStationGeaendert();
    void statuszeile();

private:
    template <typename T>
    T* element(const QString& name) const
    {
        // Looks the control up by object name below m_fenster.
        return Steuerelement<T>(m_fenster, name);
    }
    QComboBox* liste() const { return element<QComboBox>(QStringLiteral("cmbAnwender")); }
    QLineEdit* kennwort() const { return element<QLineEdit>(QStringLiteral("txtPasswort")); }
    QPushButton* speichern() const { return element<QPushButton>(QStringLiteral("cmdSpeichern")); }
    QPushButton* loeschenKnopf() const { return element<QPushButton>(QStringLiteral("cmdDelete")); }
    QCheckBox* box(const QString& name) const { return element<QCheckBox>(name); }
    void oeffnen();
    void waehlen(const QString& name) const;
    void kennwortTippen(const QString& text) const;

    // m_fenster is a QPointer, so it becomes null once the form is deleted.
    std::unique_ptr<Testumgebung> m_umgebung;
    QPointer<frmAnwender> m_fenster;
};

void TestFrmAnwender::init()
{
    m_umgebung = std::make_unique<Testumgebung>();
    AnwenderAnlegen(QStringLiteral("Berta"), QStringLiteral("berta7"), {QStringLiteral("ErstellenRechnungen"), QStringLiteral("StammdatenKunden")});
    oeffnen();
}

void TestFrmAnwender::cleanup()
{
    // Dropping the environment after each test lets the next init start from a fresh Berta row.
    m_umgebung.reset();
}

void TestFrmAnwender::oeffnen()
{
    // Pending deferred deletes are delivered first, so a form closed earlier is gone and
    // Kindfenster opens a new one.
    m_umgebung->kindfensterBereich();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fenster = Kindfenster<frmAnwender>();
    FensterZeigen(m_fenster);
}

// As a click into the list does.
void TestFrmAnwender::waehlen(const QString& name) const
{
    const int index = liste()->findText(name, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(name));
    liste()->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, the signal a user click gives, so it is
    // emitted by hand.
    emit liste()->activated(index);
}

void TestFrmAnwender::kennwortTippen(const QString& text) const
{
    // Select all and Backspace empty the box through key events, as a user would.
    kennwort()->selectAll();
    QTest::keyClick(kennwort(), Qt::Key_Backspace);
    QTest::keyClicks(kennwort(), text);
    Verlassen(kennwort());
}

// A typed name with a password and a few rights: a new row, created today, never changed.
void TestFrmAnwender::neuerAnwender()
{
    QCOMPARE(m_fenster->windowTitle(), QStringLiteral("Anwender hinzufügen & ändern"));
    QCOMPARE(Listeneintraege(*liste()), (QStringList{QStringLiteral("Administrator"), QStringLiteral("Berta")}));
    QVERIFY(liste()->currentText().isEmpty());
    QVERIFY(!speichern()->isEnabled() && !loeschenKnopf()->isEnabled());
    QVERIFY(element<QRadioButton>(QStringLiteral("optRechte_0"))->isChecked());
    QCOMPARE(kennwort()->echoMode(), QLineEdit::Password);
    QCOMPARE(kennwort()->maxLength(), 30);

    // A typed name alone does not enable saving; the password typed next does.
    liste()->setEditText(QStringLiteral("Carla"));
    Verlassen(liste());
    QVERIFY(!speichern()->isEnabled());
    kennwortTippen(QStringLiteral("carla9"));
    QVERIFY(speichern()->isEnabled());
    // ChkErstellen_1, ChkNachdruck_1 and ChkStammdaten_7 must end up as the three rights checked
    // below.
    box(QStringLiteral("ChkErstellen_1"))->setChecked(true);
    box(QStringLiteral("ChkNachdruck_1"))->setChecked(true);
    box(QStringLiteral("ChkStammdaten_7"))->setChecked(true);
    speichern()->click();

    // One Information message, and the form closes after the save.
    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{kGespeichert});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Information);
    QVERIFY(!m_fenster->isVisible());
    QCOMPARE(Rechte(QStringLiteral("Carla")),
             RechteMit({QStringLiteral("ErstellenRechnungen"), QStringLiteral("NachdruckRechnungen"), QStringLiteral("StammdatenPostleitzahlen")}));
    // A new row gets today's date as an ISO string and no change date, and the acting user is
    // recorded as Administrator.
    QCOMPARE(Datenbankwert(QStringLiteral("SELECT DatumAnlage FROM Anwender WHERE Anwender = 'Carla'")).toString(),
             QDate::currentDate().toString(Qt::ISODate));
    QVERIFY(Datenbankwert(QStringLiteral("SELECT DatumAenderung FROM Anwender WHERE Anwender = 'Carla'")).isNull());
    QCOMPARE(Datenbankwert(QStringLiteral("SELECT Aenderungsanwender FROM Anwender WHERE Anwender = 'Carla'")).toString(),
             QStringLiteral("Administrator"));
    // The hash does not contain the plain password, and the check accepts "CARLA9" for "carla9",
    // so letter case is ignored.
    QVERIFY(!Hash(QStringLiteral("Carla")).contains(QStringLiteral("carla9"), Qt::CaseInsensitive));
    QVERIFY(KennwortPruefen(Hash(QStringLiteral("Carla")), QStringLiteral("CARLA9")));
}

// The screen never holds the stored password: an untouched placeholder keeps the hash.
void TestFrmAnwender::rechteAendernBehaeltKennwort()
{
    const QString vorher = Hash(QStringLiteral("Berta"));
    waehlen(QStringLiteral("Berta"));
    QVERIFY(m_umgebung->meldungen().eintraege().isEmpty());
    // The box shows a placeholder that is neither the hash nor the password in any letter case.
    QVERIFY(!kennwort()->text().isEmpty());
    QVERIFY(kennwort()->text() != vorher && !kennwort()->text().contains(QStringLiteral("berta7"), Qt::CaseInsensitive));
    QVERIFY(box(QStringLiteral("ChkErstellen_1"))->isChecked() && box(QStringLiteral("ChkStammdaten_1"))->isChecked());
    QVERIFY(!box(QStringLiteral("ChkStammdaten_0"))->isChecked());
    QVERIFY(speichern()->isEnabled() && loeschenKnopf()->isEnabled());

    box(QStringLiteral("ChkStammdaten_1"))->setChecked(false);
    // Option 1 sets AdminRechte, which appears in the expected rights below.
    element<QRadioButton>(QStringLiteral("optRechte_1"))->setChecked(true);
    speichern()->click();

    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{kGespeichert});
    // The placeholder was never edited, so the stored hash is unchanged.
    QCOMPARE(Hash(QStringLiteral("Berta")), vorher);
    QCOMPARE(Rechte(QStringLiteral("Berta")), RechteMit({QStringLiteral("AdminRechte"), QStringLiteral("ErstellenRechnungen")}));
    QCOMPARE(Datenbankwert(QStringLiteral("SELECT DatumAenderung FROM Anwender WHERE Anwender = 'Berta'")).toString(),
             QDate::currentDate().toString(Qt::ISODate));
}

void TestFrmAnwender::neuesKennwort()
{
    waehlen(QStringLiteral("Berta"));
    kennwortTippen(QStringLiteral("Neu5"));
    speichern()->click();
    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{kGespeichert});
    QVERIFY(KennwortPruefen(Hash(QStringLiteral("Berta")), QStringLiteral("neu5")));
    // After the change the old password no longer passes.
    QVERIFY(!KennwortPruefen(Hash(QStringLiteral("Berta")), QStringLiteral("berta7")));

    // Typing the placeholder's own characters is a new password too.
    oeffnen();
    waehlen(QStringLiteral("Berta"));
    const QString platzhalter = kennwort()->text();
    // The placeholder is retyped through keys, which counts as an edit, so afterwards the hash
    // matches the placeholder's characters.
    kennwortTippen(platzhalter);
    speichern()->click();
    QVERIFY(KennwortPruefen(Hash(QStringLiteral("Berta")), platzhalter));
}

// A name typed in another letter case changes that user and stores the name as typed.
void TestFrmAnwender::namenInAndererSchreibung()
{
    liste()->setEditText(QStringLiteral("BERTA"));
    kennwortTippen(QStringLiteral("gross1"));
    speichern()->click();
    // group_concat over the non-admin users yields only BERTA: the Berta row was renamed, not a
    // second row added.
    QCOMPARE(Datenbankwert(QStringLiteral("SELECT group_concat(Anwender) FROM Anwender WHERE Anwender <> 'Administrator'")).toString(),
             QStringLiteral("BERTA"));
    QVERIFY(KennwortPruefen(Hash(QStringLiteral("BERTA")), QStringLiteral("gross1")));
}

void TestFrmAnwender::administratorGeschuetzt()
{
    waehlen(QStringLiteral("Berta"));
    waehlen(QStringLiteral("Administrator"));
    // Choosing Administrator after Berta only informs. Both buttons are disabled, and the screen
    // shows every right set: option 1 and each check box.
    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{QStringLiteral("Der Administrator kann nicht geändert werden!")});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Information);
    QVERIFY(!speichern()->isEnabled() && !loeschenKnopf()->isEnabled());
    QVERIFY(element<QRadioButton>(QStringLiteral("optRechte_1"))->isChecked());
    for (const QCheckBox* recht : m_fenster->findChildren<QCheckBox*>())
        QVERIFY2(recht->isChecked(), qPrintable(recht->objectName()));
}

void TestFrmAnwender::sichSelbstNichtLoeschen()
{
    // The current user is now Berta, so her own row may be saved but not deleted.
    Laufzeit::AktuellerAnwender = QStringLiteral("Berta");
    waehlen(QStringLiteral("Berta"));
    QVERIFY(speichern()->isEnabled());
    QVERIFY(!loeschenKnopf()->isEnabled());

    AnwenderAnlegen(QStringLiteral("Carla"), QStringLiteral("c"), {});
    m_fenster->close();
    // Carla was added after the form loaded its list, so the form is closed and reopened to show
    // her.
    oeffnen();
    waehlen(QStringLiteral("Carla"));
    QVERIFY(loeschenKnopf()->isEnabled());
    // The typed name is matched to the current user without regard to letter case.
    liste()->setEditText(QStringLiteral("berta"));  // the own name typed over the chosen one
    QVERIFY(!loeschenKnopf()->isEnabled());
}

void TestFrmAnwender::loeschen()
{
    waehlen(QStringLiteral("Berta"));
    loeschenKnopf()->click();  // not answered: No is the default
    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{QStringLiteral("Soll der Anwender wirklich aus dem System gelöscht werden?")});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Frage);
    QCOMPARE(m_umgebung->meldungen().eintraege().first().knoepfe, Meldung::Knoepfe::JaNein);
    // No answer means No, so both rows remain.
    QCOMPARE(Datenbankwert(QStringLiteral("SELECT count(*) FROM Anwender")).toInt(), 2);

    m_umgebung->meldungen().leeren();
    // The queued Ja answers the next question, so this click deletes.
    m_umgebung->meldungen().antworte(Meldung::Antwort::Ja);
    loeschenKnopf()->click();
    QCOMPARE(m_umgebung->meldungen().texte(),
             (QStringList{QStringLiteral("Soll der Anwender wirklich aus dem System gelöscht werden?"), QStringLiteral("Anwender wurde gelöscht!")}));
    QCOMPARE(Datenbankwert(QStringLiteral("SELECT group_concat(Anwender) FROM Anwender")).toString(), QStringLiteral("Administrator"));
    // After deleting, the list is refilled, the name is cleared and the form stays open.
    QCOMPARE(Listeneintraege(*liste()), QStringList{QStringLiteral("Administrator")});
    QVERIFY(liste()->currentText().isEmpty());
    QVERIFY(m_fenster->isVisible());
}

void TestFrmAnwender::ungueltigeEingabe()
{
    waehlen(QStringLiteral("Berta"));
    const QString vorher = Hash(QStringLiteral("Berta"));
    kennwort()->selectAll();
    QTest::keyClick(kennwort(), Qt::Key_Backspace);  // emptied, and Speichern clicked before leaving the box
    speichern()->click();
    // An empty password is refused with an error, the name is cleared and the stored hash stays as
    // it was.
    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{QStringLiteral("Ihre Eingabe ist ungültig. Wiederholen Sie den Vorgang!")});
    QCOMPARE(m_umgebung->meldungen().eintraege().first().symbol, Meldung::Symbol::Fehler);
    QVERIFY(liste()->currentText().isEmpty());
    QVERIFY(m_fenster->isVisible());
    QCOMPARE(Hash(QStringLiteral("Berta")), vorher);
}

// A failed save is reported and logged, not announced as done; the screen stays open.
void TestFrmAnwender::speichernScheitert()
{
    // This trigger aborts every insert into Anwender, so saving a new user fails inside the
    // database.
    Datenbank().ausfuehren(QStringLiteral("CREATE TRIGGER kein_neuer BEFORE INSERT ON Anwender BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    liste()->setEditText(QStringLiteral("Dora"));
    kennwortTippen(QStringLiteral("d"));
    speichern()->click();
    const QStringList texte = m_umgebung->meldungen().texte();
    QCOMPARE(texte.size(), 1);
    QVERIFY2(texte.first().startsWith(QStringLiteral("Fehler ist aufgetreten: \r\n")), qPrintable(texte.first()));
    QVERIFY(m_fenster->isVisible());
    QCOMPARE(Datenbankwert(QStringLiteral("SELECT count(*) FROM Anwender")).toInt(), 2);
    // The failure is logged once under the save function and the form name.
    const QList<Logbucheintrag> log = Logbucheintraege();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().funktionsname, QStringLiteral("AnwenderSpeichern;Formular=Anwender"));
}

// Rights another administrator changed after the user was shown are not overwritten unseen.
void TestFrmAnwender::vonAndererStationGeaendert()
{
    waehlen(QStringLiteral("Berta"));
    // A direct update here stands for another station changing Berta after she was shown.
    Datenbank().ausfuehren(QStringLiteral("UPDATE Anwender SET StatistikRechnungen = 1 WHERE Anwender = 'Berta'"));
    box(QStringLiteral("ChkStammdaten_0"))->setChecked(true);
    speichern()->click();
    // The save is refused, the box keeps its tick, the other change stays stored, and log error
    // 3197 is recorded.
    QCOMPARE(m_umgebung->meldungen().texte(),
             QStringList{"Der Datensatz wurde zwischenzeitlich von einem anderen Benutzer geändert. Bitte laden Sie ihn neu."});
    QVERIFY(m_fenster->isVisible());
    QVERIFY(box(QStringLiteral("ChkStammdaten_0"))->isChecked());
    QCOMPARE(Rechte(QStringLiteral("Berta")), RechteMit({QStringLiteral("ErstellenRechnungen"), QStringLiteral("StammdatenKunden"),
                                                         QStringLiteral("StatistikRechnungen")}));
    QCOMPARE(Logbucheintraege().last().fehlerNr, 3197);

    // Told so, the administrator may store the boxes as they stand.
    m_umgebung->meldungen().leeren();
    // The second click writes the boxes as shown, so StatistikRechnungen goes back to 0 and
    // StammdatenFirmenstamm becomes 1.
    speichern()->click();
    QCOMPARE(m_umgebung->meldungen().texte(), QStringList{kGespeichert});
    QCOMPARE(Rechte(QStringLiteral("Berta")), RechteMit({QStringLiteral("ErstellenRechnungen"), QStringLiteral("StammdatenKunden"),
                                                         QStringLiteral("StammdatenFirmenstamm")}));
}

void TestFrmAnwender::statuszeile()
{
    // On focus-in each control puts its hint in the status line, and leaving it sets the status
    // line back to a single blank.
    const QList<QPair<QString, QString>> felder = {
        {QStringLiteral("cmbAnwender"), QStringLiteral("Ändern und hinzufügen von Anwendern")},
        {QStringLiteral("txtPasswort"), QStringLiteral("Kennwort des Anwenders ...")},
        {QStringLiteral("optRechte_1"), QStringLiteral("Der Benutzer hat alle Rechte im System")},
        {QStringLiteral("ChkStammdaten_2"), QStringLiteral("Der Anwender darf Kopf,- und Fusszeilen verandern ...")},
        {QStringLiteral("ChkErstellen_9"), QStringLiteral("Der Anwender darf die Nummernkreise einsehen, verändern ...")},
        {QStringLiteral("ChkStatistiken_1"), QStringLiteral("Der Anwender darf die Rechnungsstatisik einsehen (bei Systemrecht=Admin) "
                                                            "auch die Statistiken der anderen Mitarbeiter ...")},
    };
    for (const auto& [name, hinweis] : felder) {
        QWidget* feld = element<QWidget>(name);
        QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(feld, &hinein);
        QCOMPARE(Statuszeilentext(), hinweis);
        Verlassen(feld);
        QCOMPARE(Statuszeilentext(), QStringLiteral(" "));
    }
    // Closing the form also resets text that was set by other code.
    StatuszeileSetzen(QStringLiteral("x"));
    m_fenster->close();
    QCOMPARE(Statuszeilentext(), QStringLiteral(" "));
}

// A full QApplication is needed because the form is shown.
QTEST_MAIN(TestFrmAnwender)
#include "tst_frmAnwender.moc"
