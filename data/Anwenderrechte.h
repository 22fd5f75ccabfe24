#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Recordset;

// The rights a user can hold, in one list: the column of the user table that
// stores it, the check box of the user administration that shows it (none for
// AdminRechte, which its option buttons show) and the main window's menu
// entries it enables. New databases, the login and the user administration all
// go by this list.
struct Anwenderrecht {
    QString feld;
    QString kontrollkaestchen;
    QStringList menueeintraege;
};

const QList<Anwenderrecht>& Anwenderrechte();

// Whether the user's row grants the right. A value that is NULL or cannot be
// read (a column missing in an older or linked file) counts as not granted.
bool RechtGewaehrt(const Recordset& anwender, const QString& feld);
