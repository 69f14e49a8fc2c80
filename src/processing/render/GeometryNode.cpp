/*
 * Builds the geometry node that a drawn item refills on later paints, and checks the kind of a
 * returned node before casting it.
 */
#include "processing/render/GeometryNode.h"

#include "core/Logger.h"

#include <QSGGeometryNode>
#include <QSGMaterial>

QSGGeometryNode* NewGeometryNode(const QSGGeometry::AttributeSet& attributes, unsigned drawingMode, QSGMaterial* material)
{
    auto* geometry = new QSGGeometry(attributes, 0);
    geometry->setDrawingMode(drawingMode);
    geometry->setLineWidth(1.0f);
    auto* node = new QSGGeometryNode;
    node->setGeometry(geometry);
    // This flag and OwnsMaterial leave deletion to the node, so a caller must not delete either or
    // share the material.
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(material);
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

QSGGeometryNode* ExistingGeometryNode(QSGNode* oldNode)
{
    if (oldNode->type() != QSGNode::GeometryNodeType) {
        BRIO_LOG_ERROR("Could not get geometry node");
        return nullptr;
    }
    return static_cast<QSGGeometryNode*>(oldNode);
}
