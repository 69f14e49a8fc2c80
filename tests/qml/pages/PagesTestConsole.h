#pragma once

#include <QObject>
#include <QVariantList>

// Plays the console's part for the page tests: it sends user tables into the
// console system as the console's users sync reply would.
class cPagesTestConsole : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Each entry: { id, name, password, active (default true), permissions: [n, ...] }.
    // Users not listed are inactive.
    Q_INVOKABLE void syncUsers(const QVariantList& users);
};
