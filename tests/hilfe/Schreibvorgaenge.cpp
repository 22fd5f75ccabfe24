/*
 * Implements the named writes and the wrapper around the helper process. Ausfuehren maps a name to
 * one call into Rechnungsbestand, Rechnungsbuchung or Mahnwesen with fixed invoice keys, time and
 * user, and turns the outcome into text. This lets the helper and the test print comparable
 * results. Zweitprogramm starts the helper with the program folder, the write's name and its mode.
 * It then exchanges lines with the helper over standard input and output, with every wait bounded
 * by kFristMs.
 */
#include "Schreibvorgaenge.h"

#include "DatenFehler.h"
#include "Mahnwesen.h"
#include "Rechnungsbestand.h"
#include "Rechnungsbuchung.h"
#include "Rechnungsvorlage.h"

#include <QDateTime>

namespace {

// Generous guards for a loaded machine; a sound run takes a fraction.
constexpr int kFristMs = 60000;

// A fixed clock and user, so both programs write the same data and report the same outcome.
const QDateTime kJetzt(QDate(2026, 12, 14), QTime(10, 0));
const QString kAnwender = QStringLiteral("Zweitprogramm");
const Rechnungsschluessel kErfasst{7, 2026};
const Rechnungsschluessel kGedruckt{3, 2026};
const Rechnungsschluessel kMahnbar{6, 2026};
constexpr quint8 kMahnstufe = 2;

// Returns Schreibvorgang::Positionen identical copies of one position: quantity 2, price 4250
// units, 3 % discount.
QList<Rechnungsposition> positionen()
{
    Rechnungsposition position;
    position.menge = Menge::ganz(2);
    position.preis = Betrag::ausEinheiten(4250);
    position.rabatt = Prozent::ganz(3);
    // Long texts fill the pages quickly.
    position.taetigkeit = QStringLiteral("Stückgut Bielefeld – Gütersloh, Sendung ").repeated(25);
    return QList<Rechnungsposition>(Schreibvorgang::Positionen, position);
}

QString batchText(const Batchergebnis& ergebnis)
{
    // Joins the invoice's key text and its next free position with a space.
    return ergebnis.rechnung.text() + QLatin1Char(' ') + QString::number(ergebnis.naechstePosition);
}

QString neueRechnung()
{
    // Customer 3 with payment type 3; the payment term stays at its default of 1.
    return batchText(Rechnungsbestand::RechnungMitPositionenAnlegen(Rechnungsvorlage(3, 3), positionen(), kJetzt, kAnwender));
}

QString stornoText(Rechnungsbuchung::Stornoergebnis ergebnis)
{
    switch (ergebnis) {
    case Rechnungsbuchung::Stornoergebnis::Storniert:
        return QStringLiteral("storniert");
    case Rechnungsbuchung::Stornoergebnis::NichtMehrGedruckt:
        return QStringLiteral("nicht mehr gedruckt");
    case Rechnungsbuchung::Stornoergebnis::Fehlgeschlagen:
        break;
    }
    // Returning after the switch also covers any value outside the listed enumerators.
    return QStringLiteral("fehlgeschlagen");
}

QString erzeugungText(Mahnwesen::Erzeugung ergebnis)
{
    switch (ergebnis) {
    case Mahnwesen::Erzeugung::Erzeugt:
        return QStringLiteral("erzeugt");
    case Mahnwesen::Erzeugung::Doppelt:
        return QStringLiteral("doppelt");
    case Mahnwesen::Erzeugung::StufeFehlt:
        return QStringLiteral("stufe fehlt");
    case Mahnwesen::Erzeugung::NichtMahnbar:
        break;
    }
    return QStringLiteral("nicht mahnbar");
}

} // namespace

namespace Schreibvorgang {

QStringList Namen()
{
    return {QStringLiteral("rechnung"), QStringLiteral("positionen"), QStringLiteral("buchen"),
            QStringLiteral("stornieren"), QStringLiteral("mahnung")};
}

QString Ausfuehren(const QString& name)
{
    if (name == QLatin1String("rechnung"))
        return neueRechnung();
    if (name == QLatin1String("positionen"))
        return batchText(Rechnungsbestand::PositionenAnlegen(kErfasst, positionen()));
    if (name == QLatin1String("buchen"))
        return Rechnungsbuchung::RechnungBuchen(kGedruckt.text(), kJetzt.date()) ? QStringLiteral("gebucht")
                                                                                 : QStringLiteral("nicht gebucht");
    if (name == QLatin1String("stornieren"))
        return stornoText(Rechnungsbuchung::RechnungStornieren(kGedruckt, QStringLiteral("Doppelt erfasst"), kJetzt,
                                                               kAnwender));
    if (name == QLatin1String("mahnung"))
        return erzeugungText(Mahnwesen::MahnungErzeugen(kMahnbar, kMahnstufe, kJetzt.date(), kAnwender));
    // Any other name throws a data error carrying that name to the caller.
    throw DatenFehler::mitNummer(Fehlernummer::UngueltigesArgument, name);
}

int GeaenderteZeilen(const QString& name)
{
    // Each write adds its row to the invoice log.
    if (name == QLatin1String("rechnung"))
        return Positionen + 3;  // the number range, the header, the positions and the log
    if (name == QLatin1String("positionen"))
        return Positionen + 1;
    // Booking records the payment still open, with its own log row.
    if (name == QLatin1String("buchen"))
        return 4;
    // Covers stornieren, mahnung and any unknown name: the changed row plus its log row.
    return 2;
}

} // namespace Schreibvorgang

Zweitprogramm::Zweitprogramm(const QString& programm, const QString& programmordner, const QString& vorgang, Art art)
{
    // Only standard output is piped for zeile; the helper's error output passes straight through
    // to the test's own.
    m_prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Does not wait for the start; a helper that fails to start shows up as an empty zeile.
    m_prozess.start(programm, {programmordner, vorgang,
                               art == Art::Anhalten ? QStringLiteral("anhalten") : QStringLiteral("gleichzeitig")});
}

Zweitprogramm::~Zweitprogramm()
{
    // Kills a helper that is still running, so none outlives its test.
    toeten();
}

QString Zweitprogramm::zeile()
{
    // Waits until a whole line is buffered, since output may arrive in pieces; each wait gets its
    // own limit.
    while (!m_prozess.canReadLine()) {
        if (!m_prozess.waitForReadyRead(kFristMs))
            return {};
    }
    // readLine keeps the line end; trimmed removes it along with surrounding spaces.
    return QString::fromUtf8(m_prozess.readLine()).trimmed();
}

QString Zweitprogramm::ergebnis()
{
    QString gelesen = zeile();
    // Skips "wartet" lines; an empty result from a timeout or from the helper ending also stops
    // the loop.
    while (gelesen == QLatin1String("wartet"))
        gelesen = zeile();
    return gelesen;
}

void Zweitprogramm::losschicken()
{
    // The line a Gleichzeitig helper waits for before it writes.
    m_prozess.write("los\n");
    m_prozess.waitForBytesWritten(kFristMs);
}

void Zweitprogramm::toeten()
{
    // Returns at once for a helper that has already ended, for example a second call or the
    // destructor after ende().
    if (m_prozess.state() == QProcess::NotRunning)
        return;
    m_prozess.kill();
    // Waits so the killed process is reaped and its state is NotRunning afterwards.
    m_prozess.waitForFinished(kFristMs);
}

bool Zweitprogramm::ende()
{
    // QProcess also returns false when the helper had already ended before this call.
    return m_prozess.waitForFinished(kFristMs);
}
