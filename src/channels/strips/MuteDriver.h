#pragma once

class cParamDriver;

// A strip whose mute the mute-assert bit fields watch: DCAs and mute groups.
class iMuteDriver
{
public:
    virtual ~iMuteDriver() = default;
    // The strip's mute driver; null while it has none.
    virtual cParamDriver* GetMuteDriver() const = 0;
};
