/*
 * Takes and releases rows of MSysSperren that tie an object name to a session. Inside one
 * transaction, the constructor looks up the current holder, refuses when it is another live
 * session, and otherwise replaces the row with its own. The destructor deletes the row only if it
 * still names this session. When no session is passed in, the lock registers its own Sitzung and
 * keeps it for as long as the lock lives.
 */
#include "Sperre.h"

#include "Datenbank.h"
#include "DatenFehler.h"
#include "Laufzeit.h"
#include "Sitzung.h"
#include "Speicherformat.h"
#include "Transaktion.h"

#include <QDateTime>
#include <QSqlQuery>

#include <optional>

namespace {

struct Halter {
    qint64 sitzung = 0;
    QString anwender;
    QString arbeitsplatz;
};

// The live session that holds the object, if any.
std::optional<Halter> lebenderHalter(Datenbank& db, const QString& objekt, qint64 eigeneSitzung)
{
    const QVariant gehalten = db.wert(QStringLiteral("SELECT SitzungID FROM MSysSperren WHERE Objekt = ?"), {objekt});
    // A lock this session already holds is no conflict; taking it again just rewrites the row.
    if (gehalten.isNull() || gehalten.toLongLong() == eigeneSitzung)
        return std::nullopt;
    for (const FremdeSitzung& sitzung : AndereSitzungen(db, eigeneSitzung)) {
        if (sitzung.id == gehalten.toLongLong())
            return Halter{sitzung.id, sitzung.anwender, sitzung.arbeitsplatz};
    }
    // A holder missing from the live sessions is stale, and the caller may take its row over.
    return std::nullopt;
}

QString gesperrtText(const QString& objekt, const Halter& halter)
{
    const QString anwender = halter.anwender.isEmpty() ? QStringLiteral("(nicht angemeldet)") : halter.anwender;
    return QStringLiteral("'%1' wird gerade von Anwender '%2' am Arbeitsplatz '%3' bearbeitet und ist gesperrt.")
        .arg(objekt, anwender, halter.arbeitsplatz);
}

} // namespace

Sperre::Sperre(const QString& objekt, qint64 sitzung)
    : m_objekt(objekt)
    , m_sitzung(sitzung)
{
    if (m_sitzung == 0) {
        m_eigeneSitzung = std::make_unique<Sitzung>();
        if (!Laufzeit::AktuellerAnwender.isEmpty())
            m_eigeneSitzung->anwenderSetzen(Laufzeit::AktuellerAnwender);
        m_sitzung = m_eigeneSitzung->id();
    }
    Datenbank db;
    // The check and the insert share one transaction, so no other program can take the lock
    // between them.
    Transaktion transaktion(db);
    if (const std::optional<Halter> halter = lebenderHalter(db, m_objekt, m_sitzung))
        throw DatenFehler(Fehlernummer::TabelleGesperrt, gesperrtText(m_objekt, *halter), m_objekt);
    // A row left by a stale session is replaced: the lock is taken over.
    db.ausfuehren(QStringLiteral("DELETE FROM MSysSperren WHERE Objekt = ?"), {m_objekt});
    db.ausfuehren(QStringLiteral("INSERT INTO MSysSperren (Objekt, SitzungID, Seit) VALUES (?, ?, ?)"),
                  {m_objekt, m_sitzung, Speicherformat::zeitpunktText(QDateTime::currentDateTime())});
    transaktion.bestaetigen();
}

Sperre::~Sperre()
{
    try {
        Datenbank db;
        // Matching on SitzungID as well keeps this destructor from removing a lock that another
        // session has since taken over.
        db.ausfuehren(QStringLiteral("DELETE FROM MSysSperren WHERE Objekt = ? AND SitzungID = ?"), {m_objekt, m_sitzung});
    } catch (const DatenFehler&) {
        // The row goes stale with the session and is taken over then.
    }
}
