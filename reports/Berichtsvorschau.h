#pragma once

#include "Seitenmodell.h"

#include <QWidget>

class QComboBox;
class QScrollArea;

// The pages of a report drawn at a zoom factor; only the visible ones are drawn.
class Seitenflaeche : public QWidget
{
    Q_OBJECT
public:
    explicit Seitenflaeche(const Seitenmodell& modell, QWidget* eltern = nullptr);
    void zoomSetzen(double faktor);
    double zoom() const { return m_zoom; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    double pixelJeTwip() const;
    QSize seitengroesse() const;

    const Seitenmodell& m_modell;
    double m_zoom = 1.0;
};

// The preview of one report start: its own document in its own non-modal
// top-level window, with zoom, "Drucken" and "Als PDF speichern …".
class Berichtsvorschau : public QWidget
{
    Q_OBJECT
public:
    explicit Berichtsvorschau(Seitenmodell modell);
    const Seitenmodell& modell() const { return m_modell; }

private slots:
    void drucken();
    void alsPdfSpeichern();
    void zoomGewaehlt();

private:
    Seitenmodell m_modell;
    Seitenflaeche* m_flaeche;
    QComboBox* m_zoom;
};
