/*
 * Sends laid-out pages to a printer or a PDF file and turns each failure into a user message. The
 * printer name chosen for this run and an optional replacement printer source live in
 * function-local statics set by the two setters. BerichtDrucken asks the replacement source when
 * one is set, and otherwise the system's printers, falling back to the default printer.
 */
#include "Berichtsdruck.h"

#include "Berichtsmaler.h"
#include "Meldung.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Stays empty until BerichtsdruckerWaehlen is called; systemdrucker treats an empty name as the
// system default.
QString& gewaehlterDrucker()
{
    static QString name;
    return name;
}

Druckerquelle& ersatzQuelle()
{
    static Druckerquelle quelle;
    return quelle;
}

std::unique_ptr<QPrinter> systemdrucker(const QString& name)
{
    // An empty name and a name no longer installed both end at the default printer. With no
    // default either, nullptr makes BerichtDrucken show the initialisation message.
    QPrinterInfo info = name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

const QString Druckerpruefen = QStringLiteral("Bitte kontrollieren Sie die Verbindung zu Ihrem Drucker!");

} // namespace

void BerichtsdruckerWaehlen(const QString& name)
{
    gewaehlterDrucker() = name;
}

void DruckerquelleSetzen(Druckerquelle quelle)
{
    ersatzQuelle() = std::move(quelle);
}

bool BerichtDrucken(const Seitenmodell& modell, int kopien)
{
    const std::unique_ptr<QPrinter> drucker =
        ersatzQuelle() ? ersatzQuelle()(gewaehlterDrucker()) : systemdrucker(gewaehlterDrucker());
    if (!drucker || !drucker->isValid()) {
        Meldung::zeigen(QStringLiteral("Beim initalisieren Ihres Druckers trat ein Fehler auf!\r\n") + Druckerpruefen,
                        Meldung::Symbol::Information);
        return false;
    }
    // The printer's copy count stays 1 because the copies are passed to SeitenAusgeben as kopien
    // instead.
    drucker->setFullPage(true);
    drucker->setDocName(modell.name);
    drucker->setCopyCount(1);
    if (!SeitenAusgeben(*drucker, modell, kopien)) {
        Meldung::zeigen(QStringLiteral("Drucken fehlgeschlagen!\r\n") + Druckerpruefen, Meldung::Symbol::Fehler);
        return false;
    }
    return true;
}

bool BerichtExportieren(const Seitenmodell& modell, const QString& pfad)
{
    // Every Exportfehler other than Keiner and ZugriffVerweigert, DateiBelegt included, reaches
    // the file-in-use message after the switch.
    switch (PdfSchreiben(modell, pfad)) {
    case Exportfehler::Keiner:
        return true;
    case Exportfehler::ZugriffVerweigert:
        Meldung::zeigen(QStringLiteral("Der Zugriff wurde verweigert!\r\nBitte wenden Sie sich an den Systemadministrator!"),
                        Meldung::Symbol::Fehler);
        return false;
    case Exportfehler::DateiBelegt:
        break;
    }
    Meldung::zeigen(QStringLiteral("Auf die Datei kann nicht zugegriffen werden, da sie von einem anderen")
                        + QStringLiteral("verwendet wird!"),
                    Meldung::Symbol::Fehler);
    return false;
}
