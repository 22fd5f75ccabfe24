#include "Start.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Torvanis 2004"));
    Programmstart start;
    if (!start.starten())
        return 1;
    return QApplication::exec();
}
