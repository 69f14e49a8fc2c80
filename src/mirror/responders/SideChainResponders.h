#pragma once

#include "mirror/responders/DestinationResponder.h"

// Offline, a channel's choice of side-chain source becomes the route the console would
// set: a DEST_ROUTER message that feeds the channel's side-chain input from the chosen
// channel (parameter 12 when the channel keys itself, else a route request).
class cSideChainResponder : public cDestinationResponder
{
public:
    void EntrypointMessage(cBrioMessage& message) override;

protected:
    // sideChainSink: the routing type of the side-chain input that is fed.
    cSideChainResponder(int destination, UBYTE sourceParam, UBYTE sideChainSink);

private:
    UBYTE mSourceParam;
};

// DEST_COMP parameter 42: the compressor's side chain ("Comp SC Left").
class cCompResponder : public cSideChainResponder
{
public:
    cCompResponder();
    const char* GetName() const override { return "cCompResponder"; }
};

// DEST_GATE parameter 19: the gate's side chain ("Gate SC Left").
class cGateResponder : public cSideChainResponder
{
public:
    cGateResponder();
    const char* GetName() const override { return "cGateResponder"; }
};
