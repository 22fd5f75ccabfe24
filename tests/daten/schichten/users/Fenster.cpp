/*
 * Defines Fenster, which returns whatever EigeneSitzung returns, unchanged.
 */
#include "Start.h"

qint64 Fenster()
{
    return EigeneSitzung();
}
