#pragma once

#include <QString>

#include <optional>

// The key of an invoice or credit note: number and year. In lists it reads
// "2004-17" (year, hyphen, number).
struct Rechnungsschluessel {
    qint32 nummer = 0;
    qint16 jahr = 0;

    QString text() const;
    // "2004-17" → {17, 2004}; anything else (no four-digit year, no hyphen, no
    // whole number above 0 after it) gives no key.
    static std::optional<Rechnungsschluessel> lesen(const QString& text);

    bool operator==(const Rechnungsschluessel&) const = default;
};

// Processing status of an invoice; anything below Gedruckt may still change.
namespace Verarbeitungsstatus {
inline constexpr int Erfasst = 10;
inline constexpr int Gedruckt = 20;
inline constexpr int Gebucht = 50;
inline constexpr int Storniert = 200;

// "erfasst", "gedruckt", "gebucht", "storno"; the reprint list writes 10 as
// "erfasset". An unknown status gives an empty text.
QString Wort(int status, bool nachdruckliste = false);

inline bool Veraenderbar(int status) { return status < Gedruckt; }
} // namespace Verarbeitungsstatus
