#pragma once

// Makes the program's classes known to QML: the module "OvQml" 1.0, the singleton
// modules and the value type names. The program calls registerQmlTypes once, before any
// QML engine exists; later calls do nothing. No object is made by the registration.
void registerQmlTypes();
// The console family's shared classes; registerQmlTypes calls it first.
void registerCommonQmlTypes();
