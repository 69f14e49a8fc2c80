#pragma once

class cBrioMessage;
class cBrioObject;

// Something that is shown messages: the root of the offline responder chain.
class iEntryPointInterface
{
public:
    virtual ~iEntryPointInterface() = default;
    virtual void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) = 0;
};
