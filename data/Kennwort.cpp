/*
 * Hashes passwords with libsodium's crypto_pwhash_str and checks them with
 * crypto_pwhash_str_verify. Both paths start the library first and normalise the password the same
 * way, so a hash made by KennwortHashen verifies against any letter case of the same password.
 */
#include "Kennwort.h"

#include "DatenFehler.h"

#include <sodium.h>

namespace {
// Upper-casing before UTF-8 encoding makes "geheim" and "GEHEIM" hash alike, and both functions
// must use it.
QByteArray normalform(const QString& kennwort)
{
    return kennwort.toUpper().toUtf8();
}

void sodiumStarten()
{
    // sodium_init runs once per process and its result is kept, so a failed start throws again on
    // every later call.
    static const bool bereit = sodium_init() >= 0;
    if (!bereit)
        throw DatenFehler(Fehlernummer::AllgemeinerFehler, QStringLiteral("Die Kryptobibliothek konnte nicht gestartet werden."));
}
} // namespace

QString KennwortHashen(const QString& kennwort)
{
    sodiumStarten();
    const QByteArray klartext = normalform(kennwort);
    // Holds the NUL-terminated encoded hash, which carries the salt and the cost limits with it.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, klartext.constData(), static_cast<unsigned long long>(klartext.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw DatenFehler(Fehlernummer::AllgemeinerFehler, QStringLiteral("Zu wenig Speicher zum Verschlüsseln des Kennworts."));
    // The encoded hash is ASCII, so Latin-1 carries it unchanged.
    return QString::fromLatin1(hash);
}

bool KennwortPruefen(const QString& hash, const QString& kennwort)
{
    sodiumStarten();
    const QByteArray gespeichert = hash.toLatin1();
    const QByteArray klartext = normalform(kennwort);
    // Empty text, or text that would leave no room for the terminating NUL in a buffer of
    // crypto_pwhash_STRBYTES, is refused without calling the library.
    if (gespeichert.isEmpty() || gespeichert.size() >= crypto_pwhash_STRBYTES)
        return false;
    // The limits are read from the stored string, so a hash made with other limits still verifies;
    // 0 means a match.
    return crypto_pwhash_str_verify(gespeichert.constData(), klartext.constData(),
                                    static_cast<unsigned long long>(klartext.size())) == 0;
}
