/*
 * Holds one shared report connection text: empty until set, then "Data Source=" followed by the
 * database path.
 */
#include "Berichtsverbindung.h"

namespace {
QString& verbindung()
{
    static QString text;
    return text;
}
} // namespace

void BerichtsverbindungSetzen(const QString& datenbankpfad)
{
    verbindung() = QStringLiteral("Data Source=") + datenbankpfad;
}

QString Berichtsverbindung()
{
    return verbindung();
}
