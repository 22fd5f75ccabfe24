#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QTimer;

namespace Ui {
class frmBenachrichtigung;
}

// The small non-modal window that slides in at the top right of the main
// window's work area to show hints. A double click closes it.
class frmBenachrichtigung : public QWidget
{
    Q_OBJECT

public:
    explicit frmBenachrichtigung(QWidget* eltern = nullptr);
    ~frmBenachrichtigung() override;

    // Shows the text; size 10 and "Trebuchet MS" are the label's own 9 points
    // and font. Shows the window, sliding in only when it was not open. The
    // picture kind has no effect.
    void HinweisTextSetzen(const QString& text, const QString& bildart, int schriftgroesse, const QString& schriftart);

    // The height of the tool bar above the work area, in pixels; the slide
    // ends below it (0 without a main window).
    static void SymbolleistenhoeheSetzen(std::function<int()> hoehe);

    bool schiebtNoch() const;
    int schritt() const { return m_schritt; }  // twips

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Timer1_Timer();
    void FensterAnimation();
    // The frame that moves: the child-window frame, or the window itself.
    QWidget* rahmen() const;
    int linkeKante() const;

    std::unique_ptr<Ui::frmBenachrichtigung> ui;
    QTimer* m_timer1 = nullptr;
    int m_innenbreite = 0;
    int m_schritt = 0;
    bool m_beendet = false;
};
