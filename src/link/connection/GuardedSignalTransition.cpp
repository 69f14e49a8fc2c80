/*
 * Adds a guard to a signal transition: the base class matches the event first, and only then is
 * the guard asked.
 */
#include "link/connection/GuardedSignalTransition.h"

cGuardedSignalTransition::cGuardedSignalTransition(const QObject* sender, const char* signal, QState* sourceState)
    : QSignalTransition(sender, signal, sourceState)
{
}

cGuardedSignalTransition::~cGuardedSignalTransition() = default;

bool cGuardedSignalTransition::eventTest(QEvent* event)
{
    if (!QSignalTransition::eventTest(event))
        return false;
    return !mGuard || mGuard();
}
