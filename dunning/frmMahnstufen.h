#pragma once

#include "Stammdatenfenster.h"

#include <QList>

#include <memory>

class QRadioButton;
struct Mahnstufe;

namespace Ui {
class frmMahnstufen;
}

// The three dunning levels, edited one at a time: choosing a level reads it,
// "Speichern / Ändern" stores the boxes under the chosen level.
class frmMahnstufen : public Stammdatenfenster
{
    Q_OBJECT

public:
    explicit frmMahnstufen(QWidget* eltern = nullptr);
    ~frmMahnstufen() override;

    // The chosen level, 0 until one is chosen.
    quint8 gewaehlteStufe() const { return m_stufe; }

protected:
    // Shows the chosen level's row; the boxes stay empty for a level never stored.
    void datensatzAnzeigen() override;
    // Stores the boxes under the chosen level.
    void ausfuehren() override;
    void feldVerlassen(QObject* steuerelement) override;
    void entladen() override;

private:
    void stufeWaehlen(quint8 stufe);
    void leeren();
    bool eingabenGueltig();
    Mahnstufe eingaben() const;
    QString text(int feld) const;

    std::unique_ptr<Ui::frmMahnstufen> ui;
    QList<QRadioButton*> m_optMahnstufe;
    QList<QWidget*> m_txtMahnstufe;
    quint8 m_stufe = 0;
};
