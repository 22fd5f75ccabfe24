/*
 * Registers each running program as a row of MSysSitzungen and keeps it fresh: the constructor
 * inserts the row and starts a timer that renews Lebenszeichen, and the destructor deletes the
 * row. AndereSitzungen reads the rows of others and drops stale ones, and AlleinigeNutzungPruefen
 * turns any that remain into an error. A process-wide pointer remembers the program's own session,
 * so EigeneSitzung can hand out its id, or 0 once that session is gone.
 */
#include "Sitzung.h"

#include "Datenbank.h"
#include "Speicherformat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QSqlQuery>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace {

constexpr int kTaktMs = 30 * 1000;
// Four missed beats of kTaktMs (120 / 30) make a row stale, so a file too busy for one beat does
// not hide a live program.
constexpr int kVeraltetNachSekunden = 120;

QString jetzt()
{
    return Speicherformat::zeitpunktText(QDateTime::currentDateTime());
}

bool prozessLaeuft(qint64 prozessId)
{
#ifdef Q_OS_UNIX
    // Signal 0 only probes for the process: success, or EPERM (it exists but belongs to another
    // user), means it runs; any other failure means it is gone.
    return ::kill(static_cast<pid_t>(prozessId), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(prozessId);
    return true;  // only the heartbeat decides elsewhere
#endif
}

} // namespace

Sitzung::Sitzung(QObject* eltern)
    : QObject(eltern)
{
    Datenbank db;
    // Anwender starts empty until anwenderSetzen fills it in. RETURNING hands back the generated
    // SitzungID, which every later update and the delete use.
    m_id = db.wert(
                 QStringLiteral("INSERT INTO MSysSitzungen (Anwender, Arbeitsplatz, ProzessID, Beginn, Lebenszeichen) "
                                "VALUES (?, ?, ?, ?, ?) RETURNING SitzungID"),
                 {QString(), arbeitsplatz(), QCoreApplication::applicationPid(), jetzt(), jetzt()})
               .toLongLong();
    m_takt.setInterval(kTaktMs);
    connect(&m_takt, &QTimer::timeout, this, &Sitzung::lebenszeichen);
    m_takt.start();
}

Sitzung::~Sitzung()
{
    try {
        Datenbank db;
        db.ausfuehren(QStringLiteral("DELETE FROM MSysSitzungen WHERE SitzungID = ?"), {m_id});
    } catch (const DatenFehler&) {
        // The row goes stale by itself.
    }
}

void Sitzung::anwenderSetzen(const QString& anwender)
{
    Datenbank db;
    db.ausfuehren(QStringLiteral("UPDATE MSysSitzungen SET Anwender = ?, Lebenszeichen = ? WHERE SitzungID = ?"),
                  {anwender, jetzt(), m_id});
}

void Sitzung::lebenszeichen()
{
    try {
        Datenbank db;
        db.ausfuehren(QStringLiteral("UPDATE MSysSitzungen SET Lebenszeichen = ? WHERE SitzungID = ?"), {jetzt(), m_id});
    } catch (const DatenFehler&) {
        // A busy file misses one beat; the next one renews it.
    }
}

QString Sitzung::arbeitsplatz()
{
    return QSysInfo::machineHostName();
}

QList<FremdeSitzung> AndereSitzungen(Datenbank& db, qint64 eigeneSitzung)
{
    // Timestamps are stored as "yyyy-MM-dd HH:mm:ss" text, whose text order matches time order, so
    // the >= in the query works as a time comparison.
    const QString grenze = Speicherformat::zeitpunktText(QDateTime::currentDateTime().addSecs(-kVeraltetNachSekunden));
    QSqlQuery abfrage = db.abfragen(
        QStringLiteral("SELECT SitzungID, Anwender, Arbeitsplatz, ProzessID FROM MSysSitzungen "
                       "WHERE SitzungID <> ? AND Lebenszeichen >= ? ORDER BY SitzungID"),
        {eigeneSitzung, grenze});
    QList<FremdeSitzung> sitzungen;
    const QString hier = Sitzung::arbeitsplatz();
    while (abfrage.next()) {
        FremdeSitzung sitzung{abfrage.value(0).toLongLong(), abfrage.value(1).toString(), abfrage.value(2).toString(),
                              abfrage.value(3).toLongLong()};
        // The process check applies only to rows of this host, because a process ID from another
        // machine says nothing here.
        if (sitzung.arbeitsplatz == hier && !prozessLaeuft(sitzung.prozessId))
            continue;
        sitzungen << sitzung;
    }
    return sitzungen;
}

void AlleinigeNutzungPruefen(Datenbank& db, qint64 eigeneSitzung)
{
    const QList<FremdeSitzung> andere = AndereSitzungen(db, eigeneSitzung);
    if (andere.isEmpty())
        return;
    const FremdeSitzung& erste = andere.first();
    throw DatenFehler(Fehlernummer::DateiInBenutzung,
                      QStringLiteral("Die Datenbank wird von %1 an %2 verwendet.").arg(erste.anwender, erste.arbeitsplatz),
                      db.pfad());
}

namespace {

QPointer<Sitzung>& eigeneSitzung()
{
    // QPointer clears itself when its Sitzung is destroyed, so EigeneSitzung returns 0 instead of
    // reading a destroyed object.
    static QPointer<Sitzung> sitzung;
    return sitzung;
}

} // namespace

void EigeneSitzungSetzen(Sitzung* sitzung)
{
    eigeneSitzung() = sitzung;
}

qint64 EigeneSitzung()
{
    const Sitzung* sitzung = eigeneSitzung();
    return sitzung != nullptr ? sitzung->id() : 0;
}
