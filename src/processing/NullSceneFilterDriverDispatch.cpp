/*
 * Builds and destroys a dispatch that adds no state to its base.
 */
#include "processing/NullSceneFilterDriverDispatch.h"

cQtNullSceneFilterDriverDispatch::cQtNullSceneFilterDriverDispatch(QObject* parent)
    : cQtSceneFilterDriverDispatchBase(parent)
{}

cQtNullSceneFilterDriverDispatch::~cQtNullSceneFilterDriverDispatch() = default;
