/*
 * Gives the German month and weekday names as fixed lists and converts between a month's name and
 * its number 1 to 12. Both lists are built once and shared by reference, and the two conversions
 * read the month list.
 */
#include "Kalendernamen.h"

const QStringList& Monatsnamen()
{
    // A function-local static, so the list is built on the first call and every caller gets the
    // same object.
    static const QStringList namen{
        QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"),     QStringLiteral("April"),
        QStringLiteral("Mai"),    QStringLiteral("Juni"),    QStringLiteral("Juli"),     QStringLiteral("August"),
        QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    return namen;
}

const QStringList& Wochentagsnamen()
{
    // Index 0 is Sunday and index 6 is Saturday.
    static const QStringList namen{QStringLiteral("Sonntag"),    QStringLiteral("Montag"),  QStringLiteral("Dienstag"),
                                   QStringLiteral("Mittwoch"),   QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                                   QStringLiteral("Samstag")};
    return namen;
}

qint16 MonatsNummer(const QString& monatsname)
{
    // indexOf gives -1 when the name is not found, so an unknown name yields 0; "März" sits at
    // index 2 and yields 3.
    return static_cast<qint16>(Monatsnamen().indexOf(monatsname) + 1);
}

QString MonatsName(quint8 monatsnummer)
{
    // 0 is handled before the range test because 0 - 1 would not be a valid index.
    if (monatsnummer == 0)
        return QStringLiteral("Noch Offen");
    // 12 reads at(11), "Dezember"; 13 to 255 fall through to the empty text.
    if (monatsnummer <= 12)
        return Monatsnamen().at(monatsnummer - 1);
    return {};
}
