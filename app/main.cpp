#include "Start.h"

#include "Meldung.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Torvanis 2004"));
    if (!DatenbankVorbereiten())
        return 1;
    QMainWindow hauptfenster;
    hauptfenster.setWindowTitle(Meldung::Programmtitel);
    hauptfenster.resize(1024, 700);
    hauptfenster.show();
    return QApplication::exec();
}
