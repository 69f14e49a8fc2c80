#include "processing/DriverHolder.h"

cDriverHolder::cDriverHolder(cChannelManager* channels, QObject* parent)
    : QObject(parent)
    , mChannelManager(channels)
{}

cDriverHolder::~cDriverHolder() = default;
