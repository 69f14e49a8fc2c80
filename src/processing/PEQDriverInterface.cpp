/*
 * Hands the parent to QObject; a non-null parent deletes the holder.
 */
#include "processing/PEQDriverInterface.h"

cPEQDriverInterface::cPEQDriverInterface(QObject* parent)
    : QObject(parent)
{}

cPEQDriverInterface::~cPEQDriverInterface() = default;
