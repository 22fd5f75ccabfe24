#pragma once

#include "modTermine.h"

#include <QDateTime>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>

// Postponed reminders: an appointment is not reminded of again before its
// time. Shared by the reminder check and the appointment book.
void TerminZurueckstellen(qint32 terminID, const QDateTime& bis);
QDateTime TerminZurueckgestelltBis(qint32 terminID);
void TerminaufschubLeeren();

// The appointment reminder check run on every tick of the main window's
// timer. It reads the user's appointments up to 15 minutes ahead and shows a
// reminder for the first one that starts within them and is not postponed,
// through the caller's display (a box that neither blocks nor takes the
// focus). While it is open no check runs; closing it postpones that
// appointment by its interval. Times
// are compared on the time line (date and time, in the zone of the clock), so
// midnight and the clock changes are no special case.
class Terminpruefung
{
public:
    using Uhr = std::function<QDateTime()>;
    using Abfrage = std::function<Terminabfrage(const QString& anwender, const QDate& datum, const QDateTime& bis)>;
    // Shows the reminder's text; `geschlossen` runs when the user closes it.
    using Anzeige = std::function<void(const QString& text, std::function<void()> geschlossen)>;

    static constexpr int VorlaufMinuten = 15;

    // Without clock and query: the system clock and Terminholen.
    explicit Terminpruefung(Anzeige anzeige, Uhr uhr = {}, Abfrage abfrage = {});
    ~Terminpruefung();

    Terminpruefung(const Terminpruefung&) = delete;
    Terminpruefung& operator=(const Terminpruefung&) = delete;

    // At login: the next check may query at once; no reminder is postponed.
    void starten();
    // One tick.
    void pruefen(const QString& anwender);
    bool erinnerungOffen() const;

    // The appointment of the list to remind of at `jetzt`, if any.
    static std::optional<Terminhinweis> faellig(const QList<Terminhinweis>& termine, const QDateTime& jetzt);
    // The start of an appointment on the time line of `jetzt`'s zone; a start
    // in the hour skipped in spring counts as the hour after it.
    static QDateTime Beginn(const Terminhinweis& termin, const QDateTime& jetzt);
    static QString Meldungstext(const Terminhinweis& termin);

private:
    struct Zustand;
    std::shared_ptr<Zustand> m_zustand;
};
