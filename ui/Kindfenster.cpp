/*
 * Holds the MDI area through a QPointer, so once the area is destroyed, insertion does nothing.
 * Each inserted screen is wrapped in a fixed-size frame that deletes itself on close. The frame
 * filters its screen's events: a close request goes to the screen first and closes the frame only
 * if accepted, and hiding the screen hides the frame.
 */
#include "Kindfenster.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMdiSubWindow>

namespace {

// A screen that closes or hides itself takes its frame along (the screen's own
// close handling runs once).
class Kindrahmen : public QMdiSubWindow
{
public:
    using QMdiSubWindow::QMdiSubWindow;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (objekt == widget() && !m_schliesst) {
            if (ereignis->type() == QEvent::Close) {
                // Delivers the close event to the screen once, then swallows the original by
                // returning true. m_schliesst lets through the close the frame sends its screen
                // while closing itself, so close() is not called again.
                static_cast<QObject*>(objekt)->event(ereignis);
                if (ereignis->isAccepted())
                    close();
                return true;
            }
            if (ereignis->type() == QEvent::HideToParent)
                hide();
        }
        return QMdiSubWindow::eventFilter(objekt, ereignis);
    }

    void closeEvent(QCloseEvent* ereignis) override
    {
        m_schliesst = true;
        QMdiSubWindow::closeEvent(ereignis);
        m_schliesst = false;
    }

private:
    bool m_schliesst = false;
};

QPointer<QMdiArea>& bereich()
{
    static QPointer<QMdiArea> b;
    return b;
}
} // namespace

void KindfensterBereichSetzen(QMdiArea* neuerBereich)
{
    bereich() = neuerBereich;
}

QMdiArea* KindfensterBereich()
{
    return bereich();
}

void KindfensterEinfuegen(QWidget* fenster)
{
    QMdiArea* mdi = bereich();
    if (!mdi)
        return;
    auto* rahmen = new Kindrahmen(mdi->viewport(), Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    rahmen->setAttribute(Qt::WA_DeleteOnClose);
    mdi->addSubWindow(rahmen);
    // The size is taken before setWidget. It and the fixed layout constraint keep the frame from
    // being resized.
    const QSize innen = fenster->size().expandedTo(fenster->minimumSizeHint());
    rahmen->setWidget(fenster);
    fenster->installEventFilter(rahmen);
    fenster->setFixedSize(innen);
    rahmen->layout()->setSizeConstraint(QLayout::SetFixedSize);
    rahmen->hide();
}
