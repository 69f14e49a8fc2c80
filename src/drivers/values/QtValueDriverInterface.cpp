/*
 * Defines the interface's constructor, which hands the parent to QObject, and its destructor.
 */
#include "drivers/values/QtValueDriverInterface.h"

iQtValueDriverInterface::iQtValueDriverInterface(QObject* parent)
    : QObject(parent)
{}

iQtValueDriverInterface::~iQtValueDriverInterface() = default;
