#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Every message box and file or folder dialog of the program goes through here.
// In production they are shown; while a Meldung::Beantworter exists (tests),
// nothing is shown: each request is recorded and answered from its queue.
namespace Meldung {

enum class Symbol { Keins, Information, Frage, Warnung, Fehler };
enum class Knoepfe { Ok, OkAbbrechen, JaNein, JaNeinAbbrechen };
enum class Antwort { Ok, Abbrechen, Ja, Nein };

// The usual title of the program's messages, trailing blank included.
inline const QString Programmtitel = QStringLiteral("Torvanis 2004 [Server] ");

// Shows a message box; the default button is the first of its buttons.
Antwort zeigen(const QString& text, Symbol symbol = Symbol::Keins, const QString& titel = Programmtitel,
               Knoepfe knoepfe = Knoepfe::Ok);
// The same with another default button, e.g. No for a question that deletes.
Antwort zeigen(const QString& text, Symbol symbol, const QString& titel, Knoepfe knoepfe, Antwort vorgabe);

// A message box that neither waits nor takes the keyboard focus: it shows and
// returns at once; `geschlossen` runs when the user closes it. Under a
// Beantworter it stays open until the test closes it (offeneSchliessen).
void zeigenOhneWarten(const QString& text, Symbol symbol, const QString& titel, std::function<void()> geschlossen,
                      QWidget* eltern = nullptr);

// Folder and file choosers; an empty text when cancelled.
QString ordnerWaehlen(QWidget* eltern, const QString& titel, const QString& startordner = {});
QString dateiOeffnen(QWidget* eltern, const QString& titel, const QString& filter, const QString& startordner = {});
// A file to write; the caller asks before it replaces one.
QString dateiSpeichern(QWidget* eltern, const QString& titel, const QString& filter, const QString& vorschlag = {});
// True when the file does not exist or the user agrees to replace it (default No).
bool ersetzenErlaubt(const QString& pfad);
// The system's printer set-up; the name of the chosen printer, empty when cancelled.
QString druckerEinrichten(QWidget* eltern);

struct Eintrag {
    enum class Art { Nachricht, Ordner, Datei, Drucker, Speichern };
    Art art = Art::Nachricht;
    QString titel;
    QString text;
    Symbol symbol = Symbol::Keins;
    Knoepfe knoepfe = Knoepfe::Ok;
    Antwort vorgabe = Antwort::Ok;  // the default button
    QString vorschlag = {};  // a save dialog's suggested file name
};

// Answers messages and dialogs instead of a user while it exists.
class Beantworter
{
public:
    Beantworter();
    ~Beantworter();
    Beantworter(const Beantworter&) = delete;
    Beantworter& operator=(const Beantworter&) = delete;

    // Answers for the next questions, in order; without one, the default button.
    void antworte(Antwort antwort);
    // Paths (or printer names) for the next folder, file or printer dialogs, in order; without one, cancel.
    void waehle(const QString& pfad);

    const QList<Eintrag>& eintraege() const { return m_eintraege; }
    // Boxes shown without waiting that are still open, and closing them (oldest first).
    int offene() const { return static_cast<int>(m_offen.size()); }
    void offeneSchliessen();
    QStringList texte() const;
    void leeren() { m_eintraege.clear(); }

    // Used by the module itself.
    Antwort naechsteAntwort(const Eintrag& eintrag);
    QString naechsterPfad(const Eintrag& eintrag);
    void offenHalten(const Eintrag& eintrag, std::function<void()> geschlossen);

private:
    QList<Eintrag> m_eintraege;
    QList<Antwort> m_antworten;
    QStringList m_pfade;
    QList<std::function<void()>> m_offen;
};

} // namespace Meldung
