#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// A backup that never leaves the program without a complete live database or
// without a complete last backup: the live file is compacted in place (the
// engine's own journal makes that atomic), and every copy is written as a
// temporary file in its target folder, synced, and renamed over the old one.
namespace Datensicherung {

enum class Schritt {
    Geprueft,          // nobody else has the file open
    Komprimiert,       // live file compacted in place
    KopieGeschrieben,  // temporary copy in the backup folder complete and synced
    KopieErsetzt,      // last backup replaced
    ZielGeschrieben,   // temporary copy in the chosen folder complete and synced
    ZielErsetzt,       // copy in the chosen folder replaced
};

struct Auftrag {
    QString datenbank;      // the live file
    QString sicherungsordner;  // "\Backup\" of the program folder
    QString zielordner;     // empty: no further copy
    qint64 eigeneSitzung = 0;
    // Called after each step; tests stop the process there.
    std::function<void(Schritt)> nachSchritt;
};

// Throws DatenFehler: 3045 when another running program has the file open
// (nothing changed then); 52 when the chosen folder cannot be written (the
// backup itself is complete then); other numbers for other failures.
void Durchfuehren(const Auftrag& auftrag);

// Copies a database file consistently (engine backup, not a byte copy of a
// possibly busy file) to a temporary file beside the target and renames it.
void DateiSicherKopieren(const QString& datenbank, const QString& ziel);

// "Letzte Sicherung erfolgte am: ..." appended to the log file, followed by an empty line.
void Protokollieren(const QString& protokolldatei, const QDateTime& zeitpunkt, const QString& anwender);

} // namespace Datensicherung
