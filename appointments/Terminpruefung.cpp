/*
 * Decides on each timer tick whether to show an appointment reminder, with an injectable clock and
 * query. A process-wide map of postponements keyed by appointment number is shared with the
 * appointment book. pruefen skips while a reminder is open, queries the next 15 minutes, and picks
 * the first appointment that is due and not postponed. When the user closes the box, that
 * appointment is postponed by its interval. The state sits behind a shared_ptr so that the close
 * callback can find out whether the check still exists.
 */
#include "Terminpruefung.h"

#include "Laufzeit.h"

#include <QTimeZone>

namespace {

// Lives for the whole process, so postponements stay until starten clears them.
QHash<qint32, QDateTime>& aufschub()
{
    static QHash<qint32, QDateTime> zurueckgestellt;
    return zurueckgestellt;
}

QString langeZeit(const std::optional<QTime>& zeit)
{
    return zeit ? zeit->toString(QStringLiteral("HH:mm:ss")) : QString();
}

} // namespace

void TerminZurueckstellen(qint32 terminID, const QDateTime& bis)
{
    aufschub().insert(terminID, bis);
}

QDateTime TerminZurueckgestelltBis(qint32 terminID)
{
    return aufschub().value(terminID);
}

void TerminaufschubLeeren()
{
    aufschub().clear();
}

struct Terminpruefung::Zustand {
    Uhr uhr;
    Abfrage abfrage;
    Anzeige anzeige;
    bool offen = false;
    bool fehlerLaeuft = false;  // one log row per run of failures
};

Terminpruefung::Terminpruefung(Anzeige anzeige, Uhr uhr, Abfrage abfrage)
    : m_zustand(std::make_shared<Zustand>())
{
    m_zustand->uhr = uhr ? std::move(uhr) : Uhr([] { return QDateTime::currentDateTime(); });
    m_zustand->abfrage = abfrage ? std::move(abfrage) : Abfrage(&Terminholen);
    m_zustand->anzeige = std::move(anzeige);
}

Terminpruefung::~Terminpruefung() = default;

void Terminpruefung::starten()
{
    // Setting the next check time to now lets the first tick query at once; with an invalid time
    // pruefen skips every tick.
    Laufzeit::NaechsteTerminpruefung = m_zustand->uhr();
    TerminaufschubLeeren();
    m_zustand->fehlerLaeuft = false;
}

bool Terminpruefung::erinnerungOffen() const
{
    return m_zustand->offen;
}

void Terminpruefung::pruefen(const QString& anwender)
{
    Zustand& zustand = *m_zustand;
    const QDateTime jetzt = zustand.uhr();
    if (zustand.offen || !Laufzeit::NaechsteTerminpruefung.isValid() || jetzt < Laufzeit::NaechsteTerminpruefung)
        return;
    const Terminabfrage abfrage = zustand.abfrage(anwender, jetzt.date(), jetzt.addSecs(VorlaufMinuten * 60));
    if (abfrage.stand == Terminabfrage::Stand::Fehler) {
        // Only the first failure of a run is logged. The next successful read resets the flag, so
        // a later failure is logged again.
        if (!zustand.fehlerLaeuft)
            TerminholenProtokollieren(abfrage, anwender);
        zustand.fehlerLaeuft = true;
        return;
    }
    // A file held by a writer is taken as nothing due; the next tick reads again.
    if (abfrage.stand == Terminabfrage::Stand::Belegt)
        return;
    zustand.fehlerLaeuft = false;
    const std::optional<Terminhinweis> termin = faellig(abfrage.termine, jetzt);
    if (!termin)
        return;
    zustand.offen = true;
    // The close callback holds only a weak pointer. If this check is destroyed before the user
    // closes the box, the callback does nothing instead of touching freed state.
    const std::weak_ptr<Zustand> schwach = m_zustand;
    zustand.anzeige(Meldungstext(*termin), [schwach, terminID = termin->terminID, intervall = termin->intervall] {
        const std::shared_ptr<Zustand> lebt = schwach.lock();
        if (!lebt)
            return;
        lebt->offen = false;
        // Example: closed at 10:02 with a 10 minute interval, the appointment is skipped until
        // 10:12 although it still lies within the window.
        TerminZurueckstellen(terminID, lebt->uhr().addSecs(intervall * 60));
    });
}

QDateTime Terminpruefung::Beginn(const Terminhinweis& termin, const QDateTime& jetzt)
{
    const auto aufDerZeitlinie = [&jetzt, &termin](const QTime& zeit) {
        if (jetzt.timeSpec() == Qt::TimeZone)
            return QDateTime(termin.datum, zeit, jetzt.timeZone());
        if (jetzt.timeSpec() == Qt::OffsetFromUTC)
            return QDateTime(termin.datum, zeit, Qt::OffsetFromUTC, jetzt.offsetFromUtc());
        return QDateTime(termin.datum, zeit, jetzt.timeSpec());
    };
    QDateTime beginn = aufDerZeitlinie(termin.beginn);
    // Example: 02:30 on the spring change day gives an invalid time, so 03:30 is used.
    if (!beginn.isValid())
        beginn = aufDerZeitlinie(termin.beginn.addSecs(3600));
    return beginn;
}

std::optional<Terminhinweis> Terminpruefung::faellig(const QList<Terminhinweis>& termine, const QDateTime& jetzt)
{
    const QDateTime bis = jetzt.addSecs(VorlaufMinuten * 60);
    for (const Terminhinweis& termin : termine) {
        const QDateTime beginn = Beginn(termin, jetzt);
        // Only starts from now up to 15 minutes ahead qualify, so a start already past is not
        // reminded of. Among several due appointments, the order of the list decides.
        if (!beginn.isValid() || beginn < jetzt || beginn > bis)
            continue;
        const QDateTime zurueckgestellt = TerminZurueckgestelltBis(termin.terminID);
        if (zurueckgestellt.isValid() && jetzt < zurueckgestellt)
            continue;
        return termin;
    }
    return std::nullopt;
}

QString Terminpruefung::Meldungstext(const Terminhinweis& termin)
{
    const QString umbruch = QStringLiteral("\r\n");
    return QStringLiteral("Es steht ein Termin an!") + umbruch + QStringLiteral("Starten Sie Ihren Terminplaner") + umbruch
        + umbruch + QStringLiteral("Terminbeginn: ") + langeZeit(termin.beginn) + umbruch + QStringLiteral("Termin-Ende : ")
        + langeZeit(termin.ende) + umbruch + umbruch + QStringLiteral("Diese Meldung erhalten Sie in ")
        + QString::number(termin.intervall) + QStringLiteral(" Min. wieder");
}
