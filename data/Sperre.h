#pragma once

#include <QString>

#include <memory>

class Sitzung;

// Exclusive use of one object (a table a screen changes) by one running
// program: a row of MSysSperren naming the holder's session, taken inside
// BEGIN IMMEDIATE so that two programs never both take it. Another program
// that holds it while its session lives makes the taking fail with error 3261
// and a message naming user and workstation; the lock of a stale session (no
// heartbeat, or a process of this workstation that is gone) is taken over.
// The lock goes when the object goes.
class Sperre
{
public:
    // `sitzung` is the registration of this program (0 when it has none: the
    // lock then registers one of its own while it is held). Throws DatenFehler.
    Sperre(const QString& objekt, qint64 sitzung);
    ~Sperre();

    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

    const QString& objekt() const { return m_objekt; }

private:
    QString m_objekt;
    std::unique_ptr<Sitzung> m_eigeneSitzung;
    qint64 m_sitzung = 0;
};
