#pragma once

#include <QSGGeometry>

class QSGGeometryNode;
class QSGMaterial;
class QSGNode;

// The node of a drawn item, made on the item's first paint: it owns an empty geometry
// of the given vertex layout and drawing mode, and the material.
QSGGeometryNode* NewGeometryNode(const QSGGeometry::AttributeSet& attributes, unsigned drawingMode, QSGMaterial* material);

// The node an item made before, or null (logged) when the scene graph hands back a node
// of another kind; the item then leaves that node as it is.
QSGGeometryNode* ExistingGeometryNode(QSGNode* oldNode);
