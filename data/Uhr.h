#pragma once

#include <QDateTime>

#include <functional>

// "Now" for the rules that stamp dates (creation day, year and month of an
// invoice); tests set a clock of their own.
namespace Uhr {

QDateTime jetzt();
// An empty function restores the system clock.
void setzen(std::function<QDateTime()> uhr);

} // namespace Uhr
