#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Finds the invoice XML a ZUGFeRD / Factur-X PDF carries as an embedded file.
// A small reader of its own, no PDF library: objects are found by scanning
// the file (so incremental updates, a damaged cross-reference table and
// object streams do not matter), the file specifications come from the
// catalogue's /AF array and its /Names /EmbeddedFiles tree, and a stream is
// inflated with zlib when it is /FlateDecode.
namespace PdfAnhang {

// The bytes of the embedded invoice: a file named factur-x.xml,
// xrechnung.xml or zugferd-invoice.xml first, else the first embedded
// ".xml". Nothing when the PDF embeds none. `grenze` caps the inflated size.
// Throws std::runtime_error for a PDF it cannot read (encrypted, damaged,
// another filter, inflated beyond `grenze`).
std::optional<QByteArray> RechnungsXml(const QByteArray& pdf, qsizetype grenze);

// zlib inflate of a whole stream, at most `grenze` bytes (runtime_error).
QByteArray Entpacken(const QByteArray& daten, qsizetype grenze);

} // namespace PdfAnhang
