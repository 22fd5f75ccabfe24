#pragma once

#include "Pruefungsfristen.h"

#include <QIcon>

// The small images in front of a deadline cell of the vehicle overview:
// image 1 (overdue) a red disc with an exclamation mark, image 2 (due soon)
// an amber triangle. Drawn here, so that no picture file is needed.
QIcon FristmarkeSymbol(Fristmarke marke);
