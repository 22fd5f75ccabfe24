#pragma once

#include "DatevExport.h"
#include "GeleseneZeile.h"
#include "Stammdatenfenster.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;

namespace Ui {
class frmFirmenInfo;
}

// The firm's own records (Mandanten) with address, bank account, remarks and
// logo: browsed read-only through qryAdressenAnzeigen; "Ausführen" adds a
// record in mode "Erstellen" and changes the record shown in mode "Bearbeiten".
class frmFirmenInfo : public Stammdatenfenster
{
    Q_OBJECT

public:
    explicit frmFirmenInfo(QWidget* eltern = nullptr);
    ~frmFirmenInfo() override;

    void Aufruf(const QString& modus);

protected:
    void datensatzAnzeigen() override;
    void ausfuehren() override;
    void feldVerlassen(QObject* steuerelement) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void laden();
    void anredenFuellen();
    void branchenFuellen();
    void oeffnen();
    void bankAnzeigen();
    void logoLaden(const QString& pfad, bool fehlerLeert);
    void logoWaehlen();
    void ortSuchen();
    void plzSuchen();
    QString logopfad() const;
    void speichern(bool erstellen);
    // The DATEV tab: a Mandant without settings shows the chart's usual accounts.
    QList<QPair<QLineEdit*, qint64 Datev::Einstellungen::*>> datevFelder() const;
    void datevAnzeigen(const std::optional<Datev::Einstellungen>& gespeichert);
    Datev::Einstellungen datevEingabe() const;

    std::unique_ptr<Ui::frmFirmenInfo> ui;
    QList<QLineEdit*> m_txt;
    QString m_modus;
    // The record the boxes show, as read: a change saves only while the file still holds it.
    GeleseneZeile m_gezeigt;
};

// Fills the postcode box with the postcode of every row of PLZ and the place
// box with every place once; both keep the text they showed. A data error is
// logged and leaves both boxes as they were.
void PLZOrt(QComboBox* plz, QComboBox* ort);
