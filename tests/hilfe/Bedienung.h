#pragma once

// Driving a screen as a user would: finding its controls by object name,
// choosing list entries with the keyboard, typing and moving the focus.

#include "Steuerelemente.h"
#include "Testumgebung.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// The control of that name; a missing one ends the test run with its name.
template <typename T = QWidget>
T* Element(const QObject* fenster, const QString& name)
{
    return Steuerelement<T>(fenster, name);
}

// Chooses the entry with the arrow keys, as the user would; the list reports
// the choice (activated) for every step.
inline void Waehlen(QComboBox* liste, const QString& text)
{
    const int ziel = liste->findText(text);
    QVERIFY2(ziel >= 0, qPrintable(QStringLiteral("Eintrag fehlt: ") + text));
    // Stepping away and back makes the list report the same choice again.
    if (liste->currentIndex() == ziel && liste->count() > 1)
        QTest::keyClick(liste, ziel > 0 ? Qt::Key_Up : Qt::Key_Down);
    while (liste->currentIndex() < ziel)
        QTest::keyClick(liste, Qt::Key_Down);
    while (liste->currentIndex() > ziel)
        QTest::keyClick(liste, Qt::Key_Up);
}

// Gives the focus to the control the way a mouse click does.
inline void Fokus(QWidget* steuerelement)
{
    steuerelement->setFocus(Qt::MouseFocusReason);
}

// Chooses a function in cmbFunktion and presses cmdAusfuehren.
inline void Ausfuehren(const QObject* fenster, const QString& funktion)
{
    Waehlen(Element<QComboBox>(fenster, QStringLiteral("cmbFunktion")), funktion);
    QTest::mouseClick(Element<QPushButton>(fenster, QStringLiteral("cmdAusfuehren")), Qt::LeftButton);
}

inline QString Text(const QWidget* steuerelement)
{
    return TextLesen(steuerelement).value_or(QString());
}

// Runs the steps on the program's modal dialog of that kind once it shows (the
// caller then starts what opens it); a dialog still open afterwards is
// cancelled. `gezeigt` tells whether it showed.
template <typename T>
void ImDialog(bool& gezeigt, std::function<void(T*)> schritte)
{
    QTimer::singleShot(0, [&gezeigt, schritte] {
        gezeigt = QTest::qWaitFor([] { return qobject_cast<T*>(QApplication::activeModalWidget()) != nullptr; });
        if (!gezeigt)
            return;
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        schritte(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}
