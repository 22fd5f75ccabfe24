/*
 * Reads, writes and removes per-user settings through QSettings. Each call opens its own Abschnitt
 * on the settings section and matches the given key against the stored keys without regard to
 * letter case, so a write reuses whatever spelling is already stored. The database password is one
 * such setting with a built-in default.
 */
#include "Einstellungen.h"

#include <QSettings>

namespace {
const QString kAnwendung = QStringLiteral("Torvanis 2004");
const QString kAbschnitt = QStringLiteral("Settings");
const QString kDatenbankkennwortVorgabe = QStringLiteral("lorbquentavi8137wex");

// Opens the section; the store is per user and native to the platform.
class Abschnitt
{
public:
    // Organisation and application get the same name, and beginGroup makes every key of this
    // object relative to the section.
    Abschnitt()
        : m_einstellungen(kAnwendung, kAnwendung)
    {
        m_einstellungen.beginGroup(kAbschnitt);
    }
    QSettings& operator*() { return m_einstellungen; }
    QSettings* operator->() { return &m_einstellungen; }

    // The key as stored, whatever its letter case; empty when absent.
    QString gespeicherterSchluessel(const QString& schluessel)
    {
        // childKeys lists only the section's direct keys, and the scan returns the first
        // case-insensitive match, so of two stored keys that differ only in case the first listed
        // wins.
        const QStringList schluesselListe = m_einstellungen.childKeys();
        for (const QString& vorhanden : schluesselListe) {
            if (vorhanden.compare(schluessel, Qt::CaseInsensitive) == 0)
                return vorhanden;
        }
        return {};
    }

private:
    QSettings m_einstellungen;
};
} // namespace

namespace Einstellungen {

QString lesen(const QString& schluessel, const QString& vorgabe)
{
    Abschnitt abschnitt;
    const QString gespeichert = abschnitt.gespeicherterSchluessel(schluessel);
    if (gespeichert.isEmpty())
        return vorgabe;
    return abschnitt->value(gespeichert).toString();
}

void schreiben(const QString& schluessel, const QString& wert)
{
    Abschnitt abschnitt;
    const QString gespeichert = abschnitt.gespeicherterSchluessel(schluessel);
    // An existing key keeps its stored spelling, so writing "Mainleft" over a stored "MainLeft"
    // replaces that entry instead of adding a second one.
    abschnitt->setValue(gespeichert.isEmpty() ? schluessel : gespeichert, wert);
}

void entfernen(const QString& schluessel)
{
    Abschnitt abschnitt;
    const QString gespeichert = abschnitt.gespeicherterSchluessel(schluessel);
    if (!gespeichert.isEmpty())
        abschnitt->remove(gespeichert);
}

} // namespace Einstellungen

QString Datenbankkennwort()
{
    return Einstellungen::lesen(QStringLiteral("Datenbankkennwort"), kDatenbankkennwortVorgabe);
}
