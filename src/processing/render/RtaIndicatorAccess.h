#pragma once

class cIndicatorManager;

// The indicator manager whose analyser band drivers the RTA graph items take. The
// connection interface installs its own while it lives and clears it when it goes;
// before that (an item made before the hub) there is none.
class cRtaIndicatorAccess
{
public:
    static void Install(cIndicatorManager* indicators);
    // Clears the installed manager when it is this one.
    static void Clear(cIndicatorManager* indicators);
    static cIndicatorManager* Installed();
};
