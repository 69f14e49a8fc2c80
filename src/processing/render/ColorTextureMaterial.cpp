/*
 * Lets the scene graph draw textured triangles tinted per vertex. The attribute set tells it how
 * to read a vertex, the material holds the texture and decides on blending, and the shader class
 * passes the matrix and that texture on at draw time.
 */
#include "processing/render/ColorTextureMaterial.h"

#include <QMatrix4x4>
#include <QSGTexture>

#include <cstring>

const QSGGeometry::AttributeSet& ColorTextureAttributes()
{
    // Order and sizes must follow the struct: position at byte 0, texture coordinate at 8, colour
    // at 16. Static, because a QSGGeometry keeps a reference to the set.
    static const QSGGeometry::Attribute attributes[] = {
        QSGGeometry::Attribute::createWithAttributeType(0, 2, QSGGeometry::FloatType, QSGGeometry::PositionAttribute),
        QSGGeometry::Attribute::createWithAttributeType(
            1, 2, QSGGeometry::FloatType, QSGGeometry::TexCoordAttribute),
        QSGGeometry::Attribute::createWithAttributeType(
            2, 4, QSGGeometry::UnsignedByteType, QSGGeometry::ColorAttribute),
    };
    static const QSGGeometry::AttributeSet set = {3, int(sizeof(sColorTexturePoint2D)), attributes};
    return set;
}

cQSGColorTextureMaterial::cQSGColorTextureMaterial()
{
    // Holds until SetTexture decides by the texture's alpha channel.
    setFlag(Blending);
    setFlag(NoBatching);
}

cQSGColorTextureMaterial::~cQSGColorTextureMaterial()
{
    delete mTexture;
}

QSGMaterialType* cQSGColorTextureMaterial::type() const
{
    // The address identifies the material, so it must be the same one for every instance.
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* cQSGColorTextureMaterial::createShader(QSGRendererInterface::RenderMode) const
{
    return new cQSGColorTextureMaterialShader;
}

void cQSGColorTextureMaterial::SetTexture(QSGTexture* texture)
{
    // Setting the held texture again must not delete it.
    if (texture != mTexture)
        delete mTexture;
    mTexture = texture;
    setFlag(Blending, texture && texture->hasAlphaChannel());
}

cQSGColorTextureMaterialShader::cQSGColorTextureMaterialShader()
{
    setShaderFileName(VertexStage, QStringLiteral(":/ColorTextureVert"));
    setShaderFileName(FragmentStage, QStringLiteral(":/ColorTextureFrag"));
}

bool cQSGColorTextureMaterialShader::updateUniformData(RenderState& state, QSGMaterial*, QSGMaterial*)
{
    // False tells the renderer that the uniform data is unchanged.
    if (!state.isMatrixDirty())
        return false;
    const QMatrix4x4 matrix = state.combinedMatrix();
    QByteArray* buffer = state.uniformData();
    Q_ASSERT(buffer->size() >= 64);
    // Sixteen floats, the 4x4 matrix, at the start of the buffer.
    std::memcpy(buffer->data(), matrix.constData(), 64);
    return true;
}

void cQSGColorTextureMaterialShader::updateSampledImage(
    RenderState& state, int binding, QSGTexture** texture, QSGMaterial* newMaterial, QSGMaterial*)
{
    if (binding != 1)
        return;
    QSGTexture* held = static_cast<cQSGColorTextureMaterial*>(newMaterial)->Texture();
    // Queues a pending upload before the texture is sampled.
    if (held)
        held->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
    *texture = held;
}
