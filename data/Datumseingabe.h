#pragma once

#include <QDate>
#include <QString>

#include <optional>

// A date as typed into a date box: day, month and four-digit year separated by
// "." (the German form) or "/" (what the "..." buttons enter); blanks around
// it are ignored. Anything else, or a day that does not exist, gives nullopt.
std::optional<QDate> DatumAusEingabe(const QString& text);
