#include "Start.h"
#include "Uebersetzung.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Torvanis 2004"));
    QtUebersetzungLaden();
    Programmstart start;
    if (!start.starten())
        return 1;
    return QApplication::exec();
}
