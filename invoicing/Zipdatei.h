#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <exception>

// Reads the files of a ZIP archive (stored or deflated, as banks and mail
// programs pack them) through zlib. Encrypted, split and ZIP64 archives are
// refused.
namespace Zipdatei {

struct Datei {
    QString name;
    QByteArray inhalt;
};

class Fehler : public std::exception
{
public:
    explicit Fehler(QString meldung) : m_meldung(std::move(meldung)) {}
    const char* what() const noexcept override { return "ZIP-Fehler"; }
    const QString& meldung() const { return m_meldung; }

private:
    QString m_meldung;
};

// True when the bytes begin like a ZIP archive.
bool istZip(const QByteArray& daten);

// Every file of the archive in its order; folders are left out. Fehler with a
// German message for a damaged or unsupported archive.
QList<Datei> Lesen(const QByteArray& daten);

} // namespace Zipdatei
