/*
 * Holds one replaceable clock in a function-local static; jetzt uses the system time while it is
 * empty.
 */
#include "Uhr.h"

namespace {

std::function<QDateTime()>& eingestellt()
{
    static std::function<QDateTime()> uhr;
    return uhr;
}

} // namespace

QDateTime Uhr::jetzt()
{
    const std::function<QDateTime()>& uhr = eingestellt();
    return uhr ? uhr() : QDateTime::currentDateTime();
}

void Uhr::setzen(std::function<QDateTime()> uhr)
{
    eingestellt() = std::move(uhr);
}
