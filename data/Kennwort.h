#pragma once

#include <QString>

// User passwords are kept as Argon2id hashes of the upper-cased password, so
// that the login stays case-insensitive while nothing readable is stored.
QString KennwortHashen(const QString& kennwort);
bool KennwortPruefen(const QString& hash, const QString& kennwort);
