/*
 * Tests the Varnik module: clsCodieren masks and unmasks the fixed-width header of database-like
 * files, clsMD5 checks a list of files, and the exported factory, registration and unload
 * functions return Varnik::Ergebnis values. Messages go through a callback the test installs once
 * and clears at the end; without one they go to std::cerr. All files live in one temporary folder
 * for the whole run, and the message list is emptied before each test.
 */
#include "Varnik.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The header clsCodieren writes back when decoding; its 15 bytes are Kopfbreite.
const QByteArray Signatur("SQLite format 3");
constexpr int Kopfbreite = 15;

// One message as the callback received it.
struct Meldung {
    std::string titel;
    std::string text;
};

// An empty array stands for a file that could not be opened.
QByteArray lies(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        return {};
    }
    return datei.readAll();
}

void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(datei.write(inhalt), inhalt.size());
}

// A database-like file: the signature, its terminating zero, then random page bytes.
QByteArray datenbankAehnlich(int laenge = 4096)
{
    QByteArray inhalt(laenge, '\0');
    // A fixed seed gives the same bytes on every call with the same length, so two calls compare
    // equal byte for byte.
    QRandomGenerator zufall(2004);
    for (char& zeichen : inhalt) {
        zeichen = static_cast<char>(zufall.bounded(256));
    }
    inhalt.replace(0, Kopfbreite, Signatur);
    // Byte 15, right after the signature, is zero as in a real SQLite header; the random bytes
    // follow it.
    inhalt[Kopfbreite] = '\0';
    return inhalt;
}

// Every call here passes 15 bytes, so only the header changes and the size stays the same.
QByteArray mitKopf(QByteArray inhalt, const QByteArray& kopf)
{
    return inhalt.replace(0, Kopfbreite, kopf);
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

class tst_varnik : public QObject {
    Q_OBJECT

private:
    // Filled by the callback from fangeMeldungen; init empties it before each test.
    std::vector<Meldung> m_Meldungen;
    QTemporaryDir m_Ordner;

    QString pfad(const QString& name) const { return m_Ordner.filePath(name); }

    // The lambda captures this, so the callback has to be cleared before the object goes away,
    // which cleanupTestCase does.
    void fangeMeldungen()
    {
        Varnik::setzeMeldungsRueckruf([this](const std::string& titel, const std::string& text) {
            m_Meldungen.push_back({titel, text});
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_Ordner.isValid());
        fangeMeldungen();
    }

    void init() { m_Meldungen.clear(); }

    void dekodierenSchreibtNurDieSignatur_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("vorher");

        const QByteArray daten = datenbankAehnlich();
        QTest::newRow("fremder Kopf") << QStringLiteral("fremd.varnik") << mitKopf(daten, "abcdefghijklmno");
        QTest::newRow("unmaskiert") << QStringLiteral("unmaskiert.varnik") << daten;
        QTest::newRow("Umlaut im Namen") << QStringLiteral("Größe äöü.varnik") << mitKopf(daten, "XXXXXXXXXXXXXXX");
        QTest::newRow("kaum länger als der Kopf") << QStringLiteral("kurz.varnik")
                                                  << mitKopf(QByteArray(16, '\x7f'), "000000000000000");
    }

    // Whatever the first 15 bytes held, and even for a file of 16 bytes, decoding writes the
    // signature over them, leaves the rest, fires no event and reports nothing.
    void dekodierenSchreibtNurDieSignatur()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, vorher);
        const QString datei = pfad(name);
        schreibe(datei, vorher);

        Varnik::clsCodieren codieren;
        bool ereignis = false;
        codieren.Ereignis = [&ereignis] { ereignis = true; };
        codieren.Dekodieren(utf8(datei), "Titel");

        QCOMPARE(lies(datei), mitKopf(vorher, Signatur));
        QVERIFY(!ereignis);
        QVERIFY(m_Meldungen.empty());
    }

    void kodierenDannDekodierenGibtDieDateiZurueck()
    {
        const QByteArray original = datenbankAehnlich();
        const QString erste = pfad(QStringLiteral("erste.varnik"));
        const QString zweite = pfad(QStringLiteral("zweite.varnik"));
        schreibe(erste, original);
        schreibe(zweite, datenbankAehnlich(1024));

        Varnik::clsCodieren codieren;
        codieren.Kodieren(utf8(erste), "Titel");
        const QByteArray maskiert = lies(erste);
        // Kodieren keeps the length and changes only the header.
        QCOMPARE(maskiert.size(), original.size());
        QVERIFY(maskiert.left(Kopfbreite) != Signatur);
        QCOMPARE(maskiert.mid(Kopfbreite), original.mid(Kopfbreite));

        // The masking text is the same for every file and every call.
        codieren.Kodieren(utf8(erste), "Titel");
        // Encoding an already masked file gives the same bytes again, and a second file of another
        // size gets the same header.
        QCOMPARE(lies(erste), maskiert);
        codieren.Kodieren(utf8(zweite), "Titel");
        QCOMPARE(lies(zweite).left(Kopfbreite), maskiert.left(Kopfbreite));

        codieren.Dekodieren(utf8(erste), "Titel");
        // Decoding puts the signature back, so the whole file equals the original.
        QCOMPARE(lies(erste), original);
        QVERIFY(m_Meldungen.empty());
    }

    void fehlendeDateiWirdGemeldetNichtAngelegt_data()
    {
        QTest::addColumn<bool>("dekodieren");
        QTest::addColumn<QString>("text");
        QTest::newRow("Dekodieren") << true << QStringLiteral("Die zu dekodierende Datei ist nicht vorhanden!");
        QTest::newRow("Kodieren") << false << QStringLiteral("Die zu kodierende Datei ist nicht vorhanden!");
    }

    void fehlendeDateiWirdGemeldetNichtAngelegt()
    {
        QFETCH(bool, dekodieren);
        QFETCH(QString, text);
        const QString datei = pfad(QStringLiteral("fehlt.varnik"));
        const std::string titel = "Torvanis 2004 [Server] ";

        Varnik::clsCodieren codieren;
        if (dekodieren) {
            codieren.Dekodieren(utf8(datei), titel);
        } else {
            codieren.Kodieren(utf8(datei), titel);
        }

        // The missing file gives exactly one message under the caller's title and is not created.
        QVERIFY(!QFileInfo::exists(datei));
        QCOMPARE(m_Meldungen.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(m_Meldungen.front().titel), QString::fromStdString(titel));
        QCOMPARE(QString::fromStdString(m_Meldungen.front().text), text);
    }

    void ohneRueckrufGehtDieMeldungNachCerr()
    {
        Varnik::setzeMeldungsRueckruf(nullptr);
        std::ostringstream ausgabe;
        // std::cerr is pointed at a string stream and its old buffer restored before any check;
        // the callback is then reinstalled for the remaining tests.
        auto* const bisher = std::cerr.rdbuf(ausgabe.rdbuf());
        Varnik::clsCodieren().Dekodieren(utf8(pfad(QStringLiteral("fehlt.varnik"))), "Titel");
        std::cerr.rdbuf(bisher);
        fangeMeldungen();

        // The fallback line is the title, a colon and space, the text and a newline.
        QCOMPARE(QString::fromStdString(ausgabe.str()),
                 QStringLiteral("Titel: Die zu dekodierende Datei ist nicht vorhanden!\n"));
        QVERIFY(m_Meldungen.empty());
    }

    void andereFehlerEndenStill_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("schreibgeschützte Datei") << QStringLiteral("schreibgeschuetzt");
        QTest::newRow("fehlender Ordner") << QStringLiteral("ohneOrdner");
        QTest::newRow("Ordner statt Datei") << QStringLiteral("ordner");
    }

    void andereFehlerEndenStill()
    {
        QFETCH(QString, fall);
        const QByteArray maskiert = mitKopf(datenbankAehnlich(), "abcdefghijklmno");
        QString datei;
        if (fall == QLatin1String("schreibgeschuetzt")) {
            datei = pfad(QStringLiteral("schreibgeschuetzt.varnik"));
            schreibe(datei, maskiert);
            QVERIFY(QFile::setPermissions(datei, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            // If this user can still open the file for writing, the case cannot be tested and is
            // skipped.
            if (QFile probe(datei); probe.open(QIODevice::ReadWrite)) {
                QSKIP("File permissions do not apply to this user");
            }
        } else if (fall == QLatin1String("ohneOrdner")) {
            datei = pfad(QStringLiteral("fehlt/Daten.varnik"));
        } else {
            datei = pfad(QStringLiteral("ordner.varnik"));
            QVERIFY(QDir(m_Ordner.path()).mkdir(QStringLiteral("ordner.varnik")));
        }

        Varnik::clsCodieren codieren;
        codieren.Dekodieren(utf8(datei), "Titel");
        codieren.Kodieren(utf8(datei), "Titel");

        // None of these cases reports a message, and each leaves the file, the missing folder or
        // the folder as it was.
        QVERIFY(m_Meldungen.empty());
        if (fall == QLatin1String("schreibgeschuetzt")) {
            QCOMPARE(lies(datei), maskiert);
        } else if (fall == QLatin1String("ohneOrdner")) {
            QVERIFY(!QFileInfo::exists(QFileInfo(datei).path()));
        } else {
            QVERIFY(QFileInfo(datei).isDir());
        }
    }

    void pruefeDateienNachMD5AendertNichts_data()
    {
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("keine") << QStringList{};
        // An existing file, a missing one, an empty name and the same file twice.
        QTest::newRow("mehrere") << QStringList{QStringLiteral("a.varnik"), QStringLiteral("fehlt.varnik"), QString(), QStringLiteral("a.varnik")};
    }

    void pruefeDateienNachMD5AendertNichts()
    {
        QFETCH(QStringList, namen);
        const QByteArray inhalt = mitKopf(datenbankAehnlich(), "abcdefghijklmno");
        schreibe(pfad(QStringLiteral("a.varnik")), inhalt);
        std::vector<std::string> dateien;
        for (const QString& name : namen) {
            // An empty name is passed as an empty path rather than one inside the folder.
            dateien.push_back(name.isEmpty() ? std::string() : utf8(pfad(name)));
        }

        Varnik::clsMD5 md5;
        bool ereignis = false;
        md5.DateiEreignis = [&ereignis] { ereignis = true; };
        md5.PruefeDateienNachMD5(dateien);

        QCOMPARE(lies(pfad(QStringLiteral("a.varnik"))), inhalt);
        QVERIFY(!QFileInfo::exists(pfad(QStringLiteral("fehlt.varnik"))));
        QVERIFY(!ereignis);
        QVERIFY(m_Meldungen.empty());
    }

    void registrierenIstOhneWirkung()
    {
        QCOMPARE(DllRegisterServer(), Varnik::ErgebnisOk);
        QCOMPARE(DllUnregisterServer(), Varnik::ErgebnisOk);
    }

    void klassenfabrik_data()
    {
        QTest::addColumn<QByteArray>("klasse");
        QTest::addColumn<bool>("bekannt");
        QTest::newRow("clsCodieren") << QByteArray("Varnik.clsCodieren") << true;
        QTest::newRow("clsMD5") << QByteArray("Varnik.clsMD5") << true;
        QTest::newRow("unbekannt") << QByteArray("Varnik.clsUnbekannt") << false;
        QTest::newRow("leer") << QByteArray("") << false;
        QTest::newRow("kein Name") << QByteArray() << false;
    }

    void klassenfabrik()
    {
        QFETCH(QByteArray, klasse);
        QFETCH(bool, bekannt);
        const char* const name = klasse.isNull() ? nullptr : klasse.constData();

        // A non-null starting value shows whether a failed lookup clears the out pointer.
        int platzhalter = 0;
        void* objekt = &platzhalter;
        const Varnik::Ergebnis ergebnis = DllGetClassObject(name, &objekt);
        if (!bekannt) {
            QCOMPARE(ergebnis, Varnik::ErgebnisKlasseNichtVerfuegbar);
            QCOMPARE(objekt, nullptr);
            return;
        }
        QCOMPARE(ergebnis, Varnik::ErgebnisOk);
        QVERIFY(objekt != nullptr);
        void* nochmal = nullptr;
        // A second lookup of the same name returns the same object.
        QCOMPARE(DllGetClassObject(name, &nochmal), Varnik::ErgebnisOk);
        QCOMPARE(nochmal, objekt);
    }

    void klassenfabrikenSindVerschieden()
    {
        void* codieren = nullptr;
        void* md5 = nullptr;
        QCOMPARE(DllGetClassObject("Varnik.clsCodieren", &codieren), Varnik::ErgebnisOk);
        QCOMPARE(DllGetClassObject("Varnik.clsMD5", &md5), Varnik::ErgebnisOk);
        QVERIFY(codieren != md5);
        // A null out pointer is refused with its own result.
        QCOMPARE(DllGetClassObject("Varnik.clsMD5", nullptr), Varnik::ErgebnisUngueltigerZeiger);
    }

    void entladenNurOhneLebendeObjekte()
    {
        QCOMPARE(DllCanUnloadNow(), Varnik::ErgebnisOk);
        {
            const Varnik::clsCodieren codieren;
            // A live object blocks unloading.
            QCOMPARE(DllCanUnloadNow(), Varnik::ErgebnisNein);
            {
                const Varnik::clsCodieren kopie = codieren;
                auto md5 = std::make_unique<Varnik::clsMD5>();
                md5.reset();
            }
            // The copy and the clsMD5 object are gone again, but the outer object still counts.
            QCOMPARE(DllCanUnloadNow(), Varnik::ErgebnisNein);
        }
        // Once every object is destroyed, unloading is allowed again.
        QCOMPARE(DllCanUnloadNow(), Varnik::ErgebnisOk);

        auto md5 = std::make_unique<Varnik::clsMD5>();
        QCOMPARE(DllCanUnloadNow(), Varnik::ErgebnisNein);
        md5.reset();
        QCOMPARE(DllCanUnloadNow(), Varnik::ErgebnisOk);
    }

    void cleanupTestCase() { Varnik::setzeMeldungsRueckruf(nullptr); }
};

QTEST_GUILESS_MAIN(tst_varnik)
#include "tst_varnik.moc"
