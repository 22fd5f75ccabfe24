/*
 * Defines Regel, which does nothing but call Melden from Meldung.h.
 */
#include "Regel.h"

#include "Meldung.h"

#include <QMessageBox>
#include <QString>

void Regel()
{
    Melden();
}
