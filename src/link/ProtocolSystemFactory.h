#pragma once

class cBrioSystem;

// Builds the console system once at start-up, before the QML engine exists: the
// TZ-L template as the start-up state, the channel table from it, the console model
// information and the system with its recipients, made the global system.
cBrioSystem* CreateProtocolSystem();
