#pragma once

// Benchmarks of a screen: one program folder with the demo data and the
// benchmark's own rows, made on first use, and the screen opened in its MDI
// area and closed again.

#include "Datenbank.h"
#include "Kindfenster.h"
#include "Steuerelemente.h"
#include "Testumgebung.h"

#include <QCoreApplication>
#include <QMdiArea>

#include <functional>
#include <memory>

inline std::unique_ptr<Testumgebung>& MessumgebungHalter()
{
    static std::unique_ptr<Testumgebung> umgebung;
    return umgebung;
}

// The demo database with the rows `fuellen` adds, and an MDI area of 1280 × 1024.
inline Testumgebung& Messumgebung(const std::function<void(Datenbank&)>& fuellen)
{
    std::unique_ptr<Testumgebung>& umgebung = MessumgebungHalter();
    if (!umgebung) {
        umgebung = std::make_unique<Testumgebung>(Testumgebung::Daten::Demo);
        Datenbank db;
        fuellen(db);
        umgebung->kindfensterBereich()->resize(1280, 1024);
    }
    return *umgebung;
}

// Ends it while the application object still exists, since its MDI area is a widget.
inline void MessumgebungBeenden()
{
    MessumgebungHalter().reset();
}

template <typename T>
T* BildschirmOeffnen()
{
    T* fenster = Kindfenster<T>();
    FensterZeigen(fenster);
    return fenster;
}

inline void BildschirmSchliessen(QWidget* fenster)
{
    fenster->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
