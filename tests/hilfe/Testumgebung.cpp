#include "Testumgebung.h"

#include "DatenbankAnlage.h"
#include "DatenFehler.h"
#include "Kindfenster.h"
#include "Laufzeit.h"
#include "Programmordner.h"
#include "Datenbank.h"
#include "Recordset.h"
#include "Rechnungsprotokoll.h"
#include "Uebersetzung.h"

#include <QComboBox>
#include <QMdiArea>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

namespace {

// Every program of the tests and benchmarks shows Qt's German texts and
// fixes invoices in the log when it makes or adapts a database, as the
// program does; this runs when its application object is made.
void QtTexteDeutsch()
{
    QtUebersetzungLaden();
    Rechnungsprotokoll::Einrichten();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(QtTexteDeutsch)

Testumgebung::Testumgebung(Daten daten)
    : m_meldungen(std::make_unique<Meldung::Beantworter>())
{
    QVERIFY2(m_ordner.isValid(), "Kein temporärer Ordner");
    const QDir ordner(m_ordner.path());
    for (const char* name : {"DB", "Backup", "Hilfe", "Symbole", "Einstellungen"})
        ordner.mkpath(QString::fromLatin1(name));
    ProgrammordnerUebernehmen(m_ordner.path());
    Laufzeit::AktuellerAnwender = QStringLiteral("Administrator");
    DatenbankAnlage::neueDatenbank(datenbankpfad(), adminKennwort(),
                                   {.demo = daten == Daten::Demo, .stammlisten = daten == Daten::Stammlisten});
}

Testumgebung::~Testumgebung()
{
    m_bereich.reset();
    KindfensterBereichSetzen(nullptr);
    Programmordner::setzePfad({});
    Laufzeit::AktuellerAnwender.clear();
}

QString Testumgebung::datenbankpfad() const
{
    return QDir(m_ordner.path()).filePath(QStringLiteral("DB/Daten.varnik"));
}

QMdiArea* Testumgebung::kindfensterBereich()
{
    if (!m_bereich) {
        m_bereich = std::make_unique<QMdiArea>();
        m_bereich->resize(1024, 768);
        m_bereich->show();
        KindfensterBereichSetzen(m_bereich.get());
    }
    return m_bereich.get();
}

QString Testumgebung::werkzeug(const QString& name)
{
    return QDir(QStringLiteral(PROGRAMMORDNER_BAU)).filePath(name);
}

int FehlernummerBeim(const std::function<void()>& aktion)
{
    try {
        aktion();
    } catch (const DatenFehler& fehler) {
        return fehler.nummer();
    }
    return 0;
}

void FremdSchreiben(Datenbank& db, const QString& sql)
{
    db.ausfuehren(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    db.skriptAusfuehren(sql);
    db.ausfuehren(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
}

QStringList Listeneintraege(const QComboBox& liste)
{
    QStringList texte;
    for (int i = 0; i < liste.count(); ++i)
        texte << liste.itemText(i);
    return texte;
}

QList<Logbucheintrag> Logbucheintraege()
{
    Datenbank db;
    Recordset satz = Recordset::sql(db, QStringLiteral("SELECT * FROM Logbuch ORDER BY LogbuchID"));
    QList<Logbucheintrag> eintraege;
    if (satz.istLeer())
        return eintraege;
    for (satz.geheZuErstem(); !satz.istEof(); satz.geheZuNaechstem())
        eintraege.append({satz.zahl(QStringLiteral("FehlerNr")), satz.text(QStringLiteral("Beschreibung")),
                          satz.text(QStringLiteral("Funktionsname"))});
    return eintraege;
}

QByteArray Dateiinhalt(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

bool DatenbankGesund(const QString& pfad)
{
    try {
        Datenbank db(pfad);
        return db.wert(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok")
            && db.wert(QStringLiteral("SELECT count(*) FROM Kunden")).toInt() > 0;
    } catch (const DatenFehler&) {
        return false;
    }
}

void ProgrammordnerUebernehmen(const QString& ordner)
{
    const QString einstellungen = QDir(ordner).filePath(QStringLiteral("Einstellungen"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, einstellungen);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, einstellungen);
    Programmordner::setzePfad(ordner);
}
