#include "Start.h"

#include "Meldung.h"
#include "Programmordner.h"

#include <Varnik.h>

#include <QFileInfo>

bool DatenbankVorbereiten()
{
    const QString pfad = Datenbankpfad();
    if (!QFileInfo::exists(pfad)) {
        Meldung::zeigen(QStringLiteral("Die Datenbank wurde nicht gefunden:\r\n") + pfad, Meldung::Symbol::Fehler,
                        QStringLiteral("Belmora"));
        return false;
    }
    Varnik::setzeMeldungsRueckruf([](const std::string& titel, const std::string& text) {
        Meldung::zeigen(QString::fromStdString(text), Meldung::Symbol::Fehler, QString::fromStdString(titel));
    });
    Varnik::clsCodieren codieren;
    codieren.Dekodieren(pfad.toStdString(), Meldung::Programmtitel.toStdString());
    return true;
}
