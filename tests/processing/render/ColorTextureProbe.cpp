/*
 * Supplies the four vertices of a quad that covers the item, each with position, texture
 * coordinate and tint.
 */
#include "ColorTextureProbe.h"

cColorTextureProbe::cColorTextureProbe(QQuickItem* parent)
    : cQSGRenderBaseItem(QStringLiteral(":/SolidColor"), 4, parent)
{
    mFlatColor = false;
    mAttributes = &ColorTextureAttributes();
}

void cColorTextureProbe::BuildVertices()
{
    const float w = float(width());
    const float h = float(height());
    const auto r = uchar(mTint.red());
    const auto g = uchar(mTint.green());
    const auto b = uchar(mTint.blue());
    const auto a = uchar(mTint.alpha());
    // Texture coordinates run from 0 to 1 whatever the size, so the texture is stretched over the
    // item.
    mVertices[0].Set(0, 0, 0, 0, r, g, b, a);
    mVertices[1].Set(w, 0, 1, 0, r, g, b, a);
    mVertices[2].Set(0, h, 0, 1, r, g, b, a);
    mVertices[3].Set(w, h, 1, 1, r, g, b, a);
    mVertexCount = 4;
}
