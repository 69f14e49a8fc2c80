/*
 * Builds the default refusal text and registers names that have no class; the short NotAvailable
 * adds that text and forwards to the two-argument one.
 */
#include "shell/registration/QmlTypeRegistrar.h"

namespace QmlTypeRegistrar {

QString UncreatableReason(const char* qmlName)
{
    return QStringLiteral("Cannot instantiate %1 objects from qml").arg(QLatin1String(qmlName));
}

void NotAvailable(const char* qmlName)
{
    NotAvailable(qmlName, UncreatableReason(qmlName));
}

void NotAvailable(const char* qmlName, const QString& reason)
{
    qmlRegisterTypeNotAvailable(kModule, kMajor, kMinor, qmlName, reason);
}

} // namespace QmlTypeRegistrar
