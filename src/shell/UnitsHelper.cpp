#include "shell/UnitsHelper.h"

cUnitsHelper::cUnitsHelper(QObject* parent)
    : QObject(parent)
{}

cUnitsHelper::~cUnitsHelper() = default;
