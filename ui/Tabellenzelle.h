#pragma once

#include <QTableWidgetItem>
#include <QVariant>

// A read-only cell of a sortable list that sorts by a value of its own (a
// date, cents, a number) rather than by its shown text.
class Tabellenzelle : public QTableWidgetItem
{
public:
    Tabellenzelle(const QString& text, const QVariant& sortwert, Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter)
        : QTableWidgetItem(text)
    {
        setData(Qt::UserRole, sortwert);
        setTextAlignment(ausrichtung);
        setFlags(flags() & ~Qt::ItemIsEditable);
    }
    explicit Tabellenzelle(const QString& text) : Tabellenzelle(text, text) {}

    bool operator<(const QTableWidgetItem& andere) const override
    {
        return QVariant::compare(data(Qt::UserRole), andere.data(Qt::UserRole)) == QPartialOrdering::Less;
    }
};

// Right-aligned, for amounts and counts.
inline constexpr Qt::Alignment kRechtsbuendig = Qt::AlignRight | Qt::AlignVCenter;
