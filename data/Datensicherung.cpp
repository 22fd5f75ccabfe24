/*
 * Backs up the database file in a fixed order: checks that no other session uses it, compacts it,
 * then copies it to "Daten.varnik" in the backup folder and, when a target folder is set, copies
 * that backup on. Each copy is written to a ".neu" file with VACUUM INTO and synced to disk. It is
 * then renamed over the old copy, so an existing backup is replaced only by a complete one. An
 * optional callback hears each finished step. Protokollieren appends one line per backup to a log
 * file.
 */
#include "Datensicherung.h"

#include "Anzeigeformat.h"
#include "Datenbank.h"
#include "Einstellungen.h"
#include "Sitzung.h"
#include "Speicherformat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <filesystem>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const QString kSicherungsname = QStringLiteral("Daten.varnik");

void melden(const Datensicherung::Auftrag& auftrag, Datensicherung::Schritt schritt)
{
    if (auftrag.nachSchritt)
        auftrag.nachSchritt(schritt);
}

// Data and directory entry on disk before anything relies on them.
void syncen(const QString& pfad)
{
#ifdef Q_OS_UNIX
    // On Unix, fsync on a file flushes its data, and on a folder it makes a rename durable; a path
    // that cannot be opened is passed over without error.
    const int datei = ::open(QFile::encodeName(pfad).constData(), O_RDONLY);
    if (datei >= 0) {
        ::fsync(datei);
        ::close(datei);
    }
#else
    QFile datei(pfad);
    if (datei.open(QIODevice::ReadWrite))
        datei.flush();
#endif
}

void ersetzen(const QString& neu, const QString& ziel)
{
    std::error_code fehler;
    // std::filesystem::rename replaces an existing target in one step, unlike QFile::rename, which
    // refuses one.
    std::filesystem::rename(QFile::encodeName(neu).toStdString(), QFile::encodeName(ziel).toStdString(), fehler);
    if (fehler)
        throw DatenFehler(Fehlernummer::KannNichtOeffnen,
                          QStringLiteral("Die Datei %1 kann nicht ersetzt werden: %2").arg(ziel, QString::fromStdString(fehler.message())), ziel);
    // The folder is synced so the new directory entry survives a crash.
    syncen(QFileInfo(ziel).absolutePath());
}

void niemandSonstDarf(const Datensicherung::Auftrag& auftrag)
{
    // The check uses a short-lived connection that closes before compacting opens its own.
    Datenbank db(auftrag.datenbank);
    AlleinigeNutzungPruefen(db, auftrag.eigeneSitzung);
}

void komprimieren(const QString& datenbank)
{
    Datenbank db(datenbank);
    // VACUUM rebuilds the live file before it is copied.
    db.ausfuehren(QStringLiteral("VACUUM"));
}

QString temporaerNeben(const QString& ziel)
{
    return ziel + QStringLiteral(".neu");
}

// Only the file's own tables go into the copy, so a client file whose server
// cannot be reached is copied too.
void kopieSchreiben(const QString& datenbank, const QString& temporaer)
{
    // VACUUM INTO needs a target that is absent or empty, so any stale temporary file goes first.
    QFile::remove(temporaer);
    {
        // The connection closes at the end of the scope, before the copy is synced.
        Datenbank db(datenbank, Datenbankkennwort(), Datenbank::Modus::OhneVerknuepfungen);
        db.ausfuehren(QStringLiteral("VACUUM INTO ?"), {temporaer});
    }
    syncen(temporaer);
}

} // namespace

namespace Datensicherung {

void DateiSicherKopieren(const QString& datenbank, const QString& ziel)
{
    const QString temporaer = temporaerNeben(ziel);
    try {
        kopieSchreiben(datenbank, temporaer);
        ersetzen(temporaer, ziel);
    } catch (...) {
        QFile::remove(temporaer);
        throw;
    }
}

void Durchfuehren(const Auftrag& auftrag)
{
    // Each step reports only after it has succeeded, so the last reported step shows how far a
    // failed run got.
    niemandSonstDarf(auftrag);
    melden(auftrag, Schritt::Geprueft);

    komprimieren(auftrag.datenbank);
    melden(auftrag, Schritt::Komprimiert);

    QDir().mkpath(auftrag.sicherungsordner);
    const QString sicherung = QDir(auftrag.sicherungsordner).filePath(kSicherungsname);
    const QString temporaer = temporaerNeben(sicherung);
    try {
        kopieSchreiben(auftrag.datenbank, temporaer);
        melden(auftrag, Schritt::KopieGeschrieben);
        ersetzen(temporaer, sicherung);
        melden(auftrag, Schritt::KopieErsetzt);
    } catch (...) {
        QFile::remove(temporaer);
        throw;
    }

    // Without a target folder only the local backup is made.
    if (auftrag.zielordner.isEmpty())
        return;
    const QString ziel = QDir(auftrag.zielordner).filePath(kSicherungsname);
    const QString zielTemporaer = temporaerNeben(ziel);
    try {
        // The second copy is taken from the finished backup, not from the live database.
        kopieSchreiben(sicherung, zielTemporaer);
        melden(auftrag, Schritt::ZielGeschrieben);
        ersetzen(zielTemporaer, ziel);
        melden(auftrag, Schritt::ZielErsetzt);
    } catch (const DatenFehler& fehler) {
        QFile::remove(zielTemporaer);
        // Only DatenFehler is caught here; it is rethrown as number 52 with the target path,
        // keeping its description.
        throw DatenFehler(52, fehler.beschreibung(), ziel);
    }
}

void Protokollieren(const QString& protokolldatei, const QDateTime& zeitpunkt, const QString& anwender)
{
    const QString eintrag = QStringLiteral("Letzte Sicherung erfolgte am: ") + Anzeigeformat::datum(zeitpunkt.date())
        + QStringLiteral(" um: ") + Anzeigeformat::uhrzeitLang(zeitpunkt.time())
        + QStringLiteral(" durch den Anwender: ") + anwender + QStringLiteral("\r\n\r\n");
    QFile datei(protokolldatei);
    if (!datei.open(QIODevice::Append))
        throw DatenFehler(Fehlernummer::KannNichtOeffnen,
                          QStringLiteral("Das Sicherungsprotokoll %1 kann nicht geschrieben werden.").arg(protokolldatei), protokolldatei);
    // The line is written in the system's local encoding; append mode keeps earlier entries, and
    // the doubled line break leaves a blank line between them.
    QStringEncoder kodierung(QStringConverter::System);
    datei.write(kodierung(eintrag));
}

} // namespace Datensicherung
