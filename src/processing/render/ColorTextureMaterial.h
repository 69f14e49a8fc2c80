#pragma once

#include <QSGGeometry>
#include <QSGMaterial>
#include <QSGMaterialShader>

class QSGTexture;

// One vertex of the colour-texture material, as the GPU reads it (20 bytes).
struct sColorTexturePoint2D
{
    float x;
    float y;
    float u;
    float v;
    unsigned char r;
    unsigned char g;
    unsigned char b;
    unsigned char a;

    void Set(float px, float py, float pu, float pv, unsigned char pr, unsigned char pg, unsigned char pb,
        unsigned char pa)
    {
        x = px;
        y = py;
        u = pu;
        v = pv;
        r = pr;
        g = pg;
        b = pb;
        a = pa;
    }
};
static_assert(sizeof(sColorTexturePoint2D) == 20, "the vertex layout the shaders read");

// Position, texture coordinate and colour of sColorTexturePoint2D.
const QSGGeometry::AttributeSet& ColorTextureAttributes();

// A texture tinted by the vertex colours (":/ColorTextureVert", ":/ColorTextureFrag").
// The material owns its texture: the scene graph deletes the material, with the node,
// on the thread that renders, where the texture must go too.
class cQSGColorTextureMaterial : public QSGMaterial
{
public:
    cQSGColorTextureMaterial();
    ~cQSGColorTextureMaterial() override;

    QSGMaterialType* type() const override;
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode renderMode) const override;

    // Takes the texture (deleting the one held before); blends when it has alpha.
    void SetTexture(QSGTexture* texture);
    QSGTexture* Texture() const { return mTexture; }

private:
    QSGTexture* mTexture = nullptr;
};

class cQSGColorTextureMaterialShader : public QSGMaterialShader
{
public:
    cQSGColorTextureMaterialShader();

    bool updateUniformData(RenderState& state, QSGMaterial* newMaterial, QSGMaterial* oldMaterial) override;
    void updateSampledImage(RenderState& state, int binding, QSGTexture** texture, QSGMaterial* newMaterial,
        QSGMaterial* oldMaterial) override;
};
