/*
 * Keeps one process-wide MDI area and adds widgets to it as closable sub-windows.
 * KindfensterBereichSetzen must run first, or inserts do nothing.
 */
#include "Kindfenster.h"

#include <QMdiSubWindow>

namespace {
// A QPointer turns null when the area is destroyed, so later inserts are skipped.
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
    const Qt::WindowFlags rahmen = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    QMdiSubWindow* unterfenster = mdi->addSubWindow(fenster, rahmen);
    unterfenster->setAttribute(Qt::WA_DeleteOnClose);
    unterfenster->setWindowTitle(fenster->windowTitle());
    // The new sub-window stays hidden until the caller shows it.
    unterfenster->hide();
}
