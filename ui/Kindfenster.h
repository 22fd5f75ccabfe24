#pragma once

#include <QMdiArea>
#include <QPointer>
#include <QWidget>

// Screens exist once each and live in the main window's MDI area. The main
// window (or a test) names that area; screens open each other through
// Kindfenster<T>() without knowing the main window.
void KindfensterBereichSetzen(QMdiArea* bereich);
QMdiArea* KindfensterBereich();

// Puts a new screen into the area: fixed frame without minimise and maximise
// buttons; closing the frame deletes the screen.
void KindfensterEinfuegen(QWidget* fenster);

// The one instance of a screen class, created on first use (hidden until it
// shows itself, usually in its Aufruf).
template <typename T>
QPointer<T>& KindfensterZeiger()
{
    static QPointer<T> fenster;
    return fenster;
}

template <typename T>
T* Kindfenster()
{
    QPointer<T>& fenster = KindfensterZeiger<T>();
    if (!fenster) {
        fenster = new T(KindfensterBereich());
        KindfensterEinfuegen(fenster);
    }
    return fenster;
}

// The screen when it is open (shown), else null; never creates it.
template <typename T>
T* OffenesKindfenster()
{
    T* fenster = KindfensterZeiger<T>();
    return fenster && fenster->isVisible() ? fenster : nullptr;
}
