#pragma once

#include "processing/render/QSGRenderBaseItem.h"

// A render item on the colour-texture material: one quad over the whole item in
// `tint`, textured with the program's solid-colour or gradient texture.
class cColorTextureProbe : public cQSGRenderBaseItem
{
    Q_OBJECT
    Q_PROPERTY(QColor tint MEMBER mTint)
    Q_PROPERTY(QString texture READ texture WRITE setTexture)

public:
    explicit cColorTextureProbe(QQuickItem* parent = nullptr);

    QString texture() const { return mTexturePath; }
    void setTexture(const QString& path) { mTexturePath = path; }

protected:
    void BuildVertices() override;

private:
    QColor mTint = QColor(Qt::red);
};
