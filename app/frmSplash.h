#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmSplash;
}
class QTimer;

// The start picture with its growing bar. It does no work of its own and
// closes itself when the bar is full.
class frmSplash : public QDialog
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget* eltern = nullptr);
    ~frmSplash() override;

    // One step of the animation (the timer calls it every 10 ms).
    void Timer1_Timer();

private:
    void BalkenbreiteSetzen(int twips);

    std::unique_ptr<Ui::frmSplash> ui;
    QTimer* m_timer1 = nullptr;
    int m_zaehler = 0;
    int m_balkenTwips = 0;
};
