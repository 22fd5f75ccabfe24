#pragma once

#include <QByteArray>
#include <QDateTime>

// ZUGFeRD / Factur-X: a PDF of the printed invoice with its CII XML embedded
// as "factur-x.xml". The report renderer's PDF gets an incremental update
// (our own small PDF writer, no extra library): the embedded file with
// /AFRelationship /Alternative, listed in the catalogue's /AF and
// /Names /EmbeddedFiles, XMP metadata declaring PDF/A-3b and the Factur-X
// profile XRECHNUNG, and an sRGB output intent. The original bytes stay
// unchanged in front, as PDF incremental updates require.
namespace FacturX {

// Throws ERechnung::Abgelehnt when the PDF is not of the plain form the
// renderer writes (classic cross-reference table, catalogue without names).
QByteArray Einbetten(const QByteArray& pdf, const QByteArray& ciiXml, const QDateTime& zeitpunkt);

} // namespace FacturX
