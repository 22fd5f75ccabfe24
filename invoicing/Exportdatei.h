#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A refused export (e-invoice, DATEV batch, auditor's files): the German
// text names what is missing or wrong; nothing was written.
class ExportAbgelehnt : public std::exception
{
public:
    explicit ExportAbgelehnt(QString meldung) : m_meldung(std::move(meldung)), m_what(m_meldung.toUtf8()) {}
    const QString& meldung() const noexcept { return m_meldung; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_meldung;
    QByteArray m_what;
};

// Writes the bytes through a temporary file that replaces the target only
// when complete, so an existing file stays as it was on failure. Throws
// ExportAbgelehnt with a German message.
void ExportdateiSchreiben(const QByteArray& inhalt, const QString& ziel);
