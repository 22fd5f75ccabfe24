/*
 * Keeps remembered passwords in the system's credential store through QtKeychain jobs, or in the
 * map of an Ersatz while one exists. lesen and speichern send each request either to the active
 * Ersatz or to a job that ausfuehren runs. ausfuehren waits at most kWarteMs for the answer in a
 * local event loop and counts a missing entry as success. Server passwords are filed under a key
 * built from the connect text and cached in a static map, so a read that completes is not repeated
 * for that key during the run.
 */
#include "Kennwortspeicher.h"

#include "DatenFehler.h"
#include "Dialekt.h"
#include "Laufzeit.h"
#include "Logbuch.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace Kennwortspeicher {

namespace {

const QString kDienst = QStringLiteral("Torvanis 2004");
// Upper bound for one job; a store that answers later counts as failed for that call.
constexpr int kWarteMs = 500;

// A static pointer behind a reference, so the Ersatz constructor and destructor can switch lesen
// and speichern over and back.
Ersatz*& aktiverErsatz()
{
    static Ersatz* ersatz = nullptr;
    return ersatz;
}

void FehlerEinmalProtokollieren(const QString& grund)
{
    static bool protokolliert = false;
    if (protokolliert)
        return;
    // The flag takes LogbuchSchreiben's result, so a log write that fails leaves it false and the
    // next failure tries to log again.
    protokolliert = LogbuchSchreiben(Fehlernummer::AllgemeinerFehler, grund,
                                     QStringLiteral("Kennwortspeicher des Systems nicht erreichbar"),
                                     QStringLiteral("Kennwortspeicher"), QDateTime::currentDateTime(), Laufzeit::AktuellerAnwender);
}

// Runs a job of the store and waits a moment for its answer. A job that does
// not answer in time finishes (and deletes itself) later on its own.
template <typename Auftrag>
bool ausfuehren(Auftrag* auftrag, const std::function<void(Auftrag*)>& ergebnis)
{
    auftrag->setAutoDelete(false);
    // Without a store, nothing is written to any other place.
    auftrag->setInsecureFallback(false);
    bool fertig = false;
    QEventLoop schleife;
    // The lambda captures locals by reference; it is tied to schleife as context, so it is
    // disconnected when schleife goes out of scope and a late answer cannot reach them.
    QObject::connect(auftrag, &QKeychain::Job::finished, &schleife, [&] {
        fertig = true;
        schleife.quit();
    });
    QTimer::singleShot(kWarteMs, &schleife, &QEventLoop::quit);
    auftrag->start();
    // If the job finished during start(), the wait is skipped.
    if (!fertig)
        schleife.exec(QEventLoop::ExcludeUserInputEvents);
    if (!fertig) {
        auftrag->setAutoDelete(true);
        FehlerEinmalProtokollieren(QStringLiteral("Keine Antwort des Kennwortspeichers."));
        return false;
    }
    // EntryNotFound is no failure: reading an absent entry yields empty, and deleting one is
    // already done.
    const bool ok = auftrag->error() == QKeychain::NoError || auftrag->error() == QKeychain::EntryNotFound;
    if (ok)
        ergebnis(auftrag);
    else
        FehlerEinmalProtokollieren(auftrag->errorString());
    auftrag->deleteLater();
    return ok;
}

} // namespace

QString lesen(const QString& anwender)
{
    if (Ersatz* ersatz = aktiverErsatz())
        return ersatz->eintraege.value(anwender);
    QString kennwort;
    auto* auftrag = new QKeychain::ReadPasswordJob(kDienst, QCoreApplication::instance());
    auftrag->setKey(anwender);
    ausfuehren<QKeychain::ReadPasswordJob>(auftrag, [&kennwort](QKeychain::ReadPasswordJob* gelesen) {
        // Only NoError carries text; EntryNotFound leaves kennwort empty.
        if (gelesen->error() == QKeychain::NoError)
            kennwort = gelesen->textData();
    });
    return kennwort;
}

void speichern(const QString& anwender, const QString& kennwort)
{
    if (Ersatz* ersatz = aktiverErsatz()) {
        if (kennwort.isEmpty())
            ersatz->eintraege.remove(anwender);
        else
            ersatz->eintraege.insert(anwender, kennwort);
        return;
    }
    const auto nichts = [](QKeychain::Job*) {};
    // An empty password deletes the entry instead of writing an empty one.
    if (kennwort.isEmpty()) {
        auto* auftrag = new QKeychain::DeletePasswordJob(kDienst, QCoreApplication::instance());
        auftrag->setKey(anwender);
        ausfuehren<QKeychain::Job>(auftrag, nichts);
        return;
    }
    auto* auftrag = new QKeychain::WritePasswordJob(kDienst, QCoreApplication::instance());
    auftrag->setKey(anwender);
    auftrag->setTextData(kennwort);
    ausfuehren<QKeychain::Job>(auftrag, nichts);
}

namespace {

// The values of user, host, port and dbname fill the key; e.g. user=a host=h port=5432 dbname=d
// gives "PostgreSQL a@h:5432/d".
QString serverschluessel(const QString& conninfo)
{
    const auto wert = [&](const char* name) { return Datenbankziel::verbindungswert(conninfo, QLatin1String(name)); };
    return QStringLiteral("PostgreSQL %1@%2:%3/%4").arg(wert("user"), wert("host"), wert("port"), wert("dbname"));
}

QHash<QString, QString>& gelesenesServerkennwort()
{
    static QHash<QString, QString> kennwoerter;
    return kennwoerter;
}

} // namespace

QString serverkennwort(const QString& conninfo)
{
    static bool fragt = false;
    const QString schluessel = serverschluessel(conninfo);
    // A nested call made while lesen runs gets the cached value or empty, without asking the
    // store.
    if (fragt || gelesenesServerkennwort().contains(schluessel))
        return gelesenesServerkennwort().value(schluessel);
    fragt = true;
    const QString kennwort = lesen(schluessel);
    fragt = false;
    // An empty result is cached too, so a store that failed is not asked again for this key in
    // this run.
    gelesenesServerkennwort().insert(schluessel, kennwort);
    return kennwort;
}

void serverkennwortSpeichern(const QString& conninfo, const QString& kennwort)
{
    const QString schluessel = serverschluessel(conninfo);
    // The cache is set before the store is written, so later reads in this run see the new
    // password even if the write fails.
    gelesenesServerkennwort().insert(schluessel, kennwort);
    speichern(schluessel, kennwort);
}

Ersatz::Ersatz()
{
    // The newest Ersatz replaces any earlier one; the destructor clears the pointer only while
    // this one is still active.
    aktiverErsatz() = this;
}

Ersatz::~Ersatz()
{
    if (aktiverErsatz() == this)
        aktiverErsatz() = nullptr;
}

} // namespace Kennwortspeicher
