#pragma once

#include <QString>
#include <qqml.h>

// Registration helpers for the module "OvQml" 1.0. Types that QML may only read carry
// the reason "Cannot instantiate <QML name> objects from qml".
namespace QmlTypeRegistrar {

inline constexpr const char* kModule = "OvQml";
inline constexpr int kMajor = 1;
inline constexpr int kMinor = 0;

QString UncreatableReason(const char* qmlName);

template <typename T> void Uncreatable(const char* qmlName, const QString& reason)
{
    qmlRegisterUncreatableType<T>(kModule, kMajor, kMinor, qmlName, reason);
}

template <typename T> void Uncreatable(const char* qmlName)
{
    Uncreatable<T>(qmlName, UncreatableReason(qmlName));
}

template <typename T> void Creatable(const char* qmlName)
{
    qmlRegisterType<T>(kModule, kMajor, kMinor, qmlName);
}

// A name whose class comes later: QML refuses it with the usual reason, or the given one.
void NotAvailable(const char* qmlName);
void NotAvailable(const char* qmlName, const QString& reason);

} // namespace QmlTypeRegistrar
