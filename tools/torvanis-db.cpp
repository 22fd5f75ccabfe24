// Database tool: makes new server databases (optionally with demo data) and
// client databases whose tables are links to a server database, and refreshes
// the bank codes and postcodes of a database from files; saves a printed
// invoice as an e-invoice.

#include "Datenbank.h"
#include "DatenbankAnlage.h"
#include "DatenFehler.h"
#include "ERechnungAusgabe.h"
#include "Stammlisten.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

namespace {

int gebrauch()
{
    QTextStream(stderr) << "Aufruf:\n"
                           "  torvanis-db neu DATEI --admin-kennwort KENNWORT [--demo]\n"
                           "  torvanis-db client DATEI --server SERVERDATEI\n"
                           "  torvanis-db blz DATEI --aus BUNDESBANKDATEI\n"
                           "  torvanis-db plz DATEI --aus CSVDATEI\n"
                           "  torvanis-db erechnung DATEI --rechnung JAHR-NR --format xrechnung|zugferd --ziel PFAD\n";
    return 2;
}

// The value following an option, or an empty text.
QString option(const QStringList& argumente, const QString& name)
{
    const qsizetype index = argumente.indexOf(name);
    return index >= 0 && index + 1 < argumente.size() ? argumente.at(index + 1) : QString();
}

QString bankbericht(const Stammlisten::Bankergebnis& ergebnis)
{
    return QStringLiteral("Bankleitzahlen ersetzt: %1 Banken (Hauptstellen) aus %2 Zeilen; vorher %3 Zeilen.")
        .arg(ergebnis.banken).arg(ergebnis.zeilen).arg(ergebnis.vorher);
}

QString ortsbericht(const Stammlisten::Ortsergebnis& ergebnis)
{
    return QStringLiteral("Postleitzahlen eingelesen: %1 Zeilen, %2 neu, %3 Vorwahlen ergänzt, %4 doppelt übersprungen.")
        .arg(ergebnis.gelesen).arg(ergebnis.neu).arg(ergebnis.vorwahlErgaenzt).arg(ergebnis.doppelt);
}

// Saves an invoice as an e-invoice; an empty text means a wrong call.
QString erechnung(const QString& datei, const QStringList& argumente)
{
    const std::optional<Rechnungsschluessel> rechnung = Rechnungsschluessel::lesen(option(argumente, QStringLiteral("--rechnung")));
    const std::optional<ERechnung::Format> format = ERechnung::FormatLesen(option(argumente, QStringLiteral("--format")));
    const QString ziel = option(argumente, QStringLiteral("--ziel"));
    if (!rechnung || !format || ziel.isEmpty())
        return {};
    if (!QFileInfo::exists(datei))
        throw DatenFehler::mitNummer(Fehlernummer::DateiNichtGefunden, datei);
    Datenbank db(datei);
    ERechnungAusgeben(db, *rechnung, *format, ziel);
    return QStringLiteral("E-Rechnung gespeichert: ") + QFileInfo(ziel).absoluteFilePath();
}

// Runs one command; an empty text means a wrong call.
QString ausfuehren(const QString& befehl, const QString& datei, const QStringList& argumente)
{
    if (befehl == QLatin1String("erechnung"))
        return erechnung(datei, argumente);
    if (befehl == QLatin1String("neu")) {
        const QString kennwort = option(argumente, QStringLiteral("--admin-kennwort"));
        if (kennwort.isEmpty())
            return {};
        DatenbankAnlage::neueDatenbank(datei, kennwort, {.demo = argumente.contains(QStringLiteral("--demo"))});
        return QStringLiteral("Datenbank angelegt: ") + QFileInfo(datei).absoluteFilePath();
    }
    const QString quelle = option(argumente, befehl == QLatin1String("client") ? QStringLiteral("--server") : QStringLiteral("--aus"));
    if (quelle.isEmpty())
        return {};
    if (befehl == QLatin1String("client")) {
        DatenbankAnlage::clientDatenbank(datei, quelle);
        return QStringLiteral("Datenbank angelegt: ") + QFileInfo(datei).absoluteFilePath();
    }
    if (befehl == QLatin1String("blz"))
        return bankbericht(Stammlisten::BankleitzahlenErsetzen(datei, quelle));
    if (befehl == QLatin1String("plz"))
        return ortsbericht(Stammlisten::PostleitzahlenEinlesen(datei, quelle));
    return {};
}

// The e-invoice command lays out the invoice page, which needs fonts and so
// a QGuiApplication; the tool shows no window, so it draws offscreen unless
// the caller names a platform. The other commands need no GUI at all.
std::unique_ptr<QCoreApplication> anwendungStarten(int& argc, char* argv[])
{
    if (argc < 2 || qstrcmp(argv[1], "erechnung") != 0)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::unique_ptr<QCoreApplication> anwendung = anwendungStarten(argc, argv);
    const QStringList argumente = QCoreApplication::arguments().mid(1);
    if (argumente.size() < 2)
        return gebrauch();
    try {
        const QString bericht = ausfuehren(argumente.at(0), argumente.at(1), argumente);
        if (bericht.isEmpty())
            return gebrauch();
        QTextStream(stdout) << bericht << '\n';
    } catch (const DatenFehler& fehler) {
        QTextStream(stderr) << "Fehler " << fehler.nummer() << ": " << fehler.beschreibung() << '\n';
        return 1;
    } catch (const ERechnung::Abgelehnt& abgelehnt) {
        QTextStream(stderr) << abgelehnt.meldung() << '\n';
        return 1;
    }
    return 0;
}
