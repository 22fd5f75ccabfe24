#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class Datenbank;

// The file itself keeps no list of who has it open, so each running program
// registers a row in MSysSitzungen while it runs and renews its heartbeat.
class Sitzung : public QObject
{
    Q_OBJECT

public:
    explicit Sitzung(QObject* eltern = nullptr);  // registers; throws DatenFehler
    ~Sitzung() override;                          // unregisters

    qint64 id() const { return m_id; }
    void anwenderSetzen(const QString& anwender);
    void lebenszeichen();

    static QString arbeitsplatz();

private:
    qint64 m_id = 0;
    QTimer m_takt;
};

// The registration of the running program, for whatever must tell it apart
// from others; the start-up sets it. Gone with the session.
void EigeneSitzungSetzen(Sitzung* sitzung);
// The id under which this running program is registered in MSysSitzungen; 0
// while it has no registration (before the probe passed, or in tests).
qint64 EigeneSitzung();

// Another running program that has the database open.
struct FremdeSitzung {
    qint64 id = 0;
    QString anwender;
    QString arbeitsplatz;
    qint64 prozessId = 0;
};

// Sessions other than the given one whose program still runs; stale rows (no
// heartbeat for 2 minutes, or a process of this workstation that is gone) are
// ignored.
QList<FremdeSitzung> AndereSitzungen(Datenbank& db, qint64 eigeneSitzung);

// Refuses with 3045, naming the first of them, while another running program
// has the database open; what the backup and the list imports need before
// they rewrite data that others may be reading.
void AlleinigeNutzungPruefen(Datenbank& db, qint64 eigeneSitzung);
