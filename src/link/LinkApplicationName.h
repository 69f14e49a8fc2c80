#pragma once

#include <QString>

// The program's name without its version ("TZ-Stagio"), as the link shows it in
// its messages to the user. The program entry sets it with the application object's.
QString LinkApplicationName();
void SetLinkApplicationName(const QString& name);
