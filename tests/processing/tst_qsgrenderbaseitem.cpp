/*
 * Drives a render item by hand, without a window, through two separate halves. Property changes
 * only mark the item as pending, and tick() runs the shared refresh, which asks a visible pending
 * item for one repaint. sPaint calls updatePaintNode() as the scene graph would; there the base
 * makes the node, has dirty geometry rebuilt and copies the vertices into the layout in use. The
 * refresh object is shared by the whole program, so its timer is stopped before the first test.
 */
#include "LogCapture.h"
#include "drivers/GlobalUpdate.h"
#include "processing/render/QSGRenderBaseItem.h"

#include <QFile>
#include <QImage>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A render item that counts what the base asks of it and fills `fill` vertices.
class cProbeRenderItem : public cQSGRenderBaseItem
{
public:
    explicit cProbeRenderItem(unsigned capacity, const QString& texture = QStringLiteral(":/SolidColor"))
        : cQSGRenderBaseItem(texture, capacity)
    {
    }
    using cQSGRenderBaseItem::updatePaintNode;

    // To be called before the first paint, which makes the node with its material and layout. The
    // two fields go together, as the texture material needs texture coordinates in each vertex.
    void UseTextureMaterial()
    {
        mFlatColor = false;
        mAttributes = &ColorTextureAttributes();
    }
    // Changes the vertex layout and leaves the material alone, which is enough for tests that read
    // the geometry and never draw it.
    void UseAttributes(const QSGGeometry::AttributeSet& attributes) { mAttributes = &attributes; }

    int repaints = 0;
    int builds = 0;
    int heightRecalculations = 0;
    int widthRecalculations = 0;
    int fill = 4;

protected:
    void RequestRepaint() override
    {
        ++repaints;
        cQSGRenderBaseItem::RequestRepaint();
    }
    void BuildVertices() override
    {
        ++builds;
        // Each vertex can be told apart: number i lies at (i, 10 * i) with alpha 200 + i, so
        // vertex 2 is (2, 20) with alpha 202.
        for (int i = 0; i < fill && i < int(VertexCapacity()); ++i)
            mVertices[size_t(i)].Set(float(i), float(10 * i), 0.5f, 0.25f, 1, 2, 3, uchar(200 + i));
        // Not limited to the capacity, unlike the loop, so with a fill of 100 it is the base that
        // has to cut the count.
        mVertexCount = fill;
    }
    void RecalculateForHeight() override { ++heightRecalculations; }
    void RecalculateForWidth() override { ++widthRecalculations; }
};

void tick()
{
    cGlobalUpdate::Instance()->UpdateTimer();
}

// The node a first paint makes, kept for the next paints and freed with the test.
struct sPaint
{
    std::unique_ptr<QSGNode> node;

    QSGGeometryNode* geometryNode() const { return static_cast<QSGGeometryNode*>(node.get()); }
    QSGGeometry* geometry() const { return geometryNode()->geometry(); }

    void paint(cProbeRenderItem& item)
    {
        QSGNode* next = item.updatePaintNode(node.get(), nullptr);
        // Another node means the item has replaced the one it was given, and by the scene graph's
        // convention the item deletes the old one. Releasing the pointer before reset() prevents a
        // second delete; at the first paint there is nothing to release.
        if (next != node.get()) {
            (void)node.release();
            node.reset(next);
        }
    }
};

} // namespace

// The shared base of the drawn items: when it asks for a repaint and what it uploads.
class tst_QSGRenderBaseItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The tests run the refresh tick themselves.
        cGlobalUpdate::Instance()->Timer()->stop();
    }

    void newItemPaintsOnItsFirstTick()
    {
        cProbeRenderItem item(4);
        QVERIFY(item.IsGeometryDirty());
        QVERIFY(item.IsUpdatePending());
        QCOMPARE(item.color(), QColor(Qt::white));
        // Qt Quick calls updatePaintNode() only for items with this flag.
        QVERIFY(item.flags() & QQuickItem::ItemHasContents);
        tick();
        QCOMPARE(item.repaints, 1);
        QVERIFY(!item.IsUpdatePending());
        tick();
        QCOMPARE(item.repaints, 1);
    }

    void manyChangesInOneTickCostOneUpdate()
    {
        cProbeRenderItem item(4);
        // Uses up the update a new item starts with, so the counts below come from the loop alone.
        tick();
        item.repaints = 0;
        // Fifty rounds of four calls leave one repaint for the next tick. The height recalculation
        // is not gathered up in this way: each height from 2 to 100 is new and is handled at once.
        for (int i = 1; i <= 50; ++i) {
            item.setColor(QColor(i, 0, 0));
            item.setWidth(i);
            item.setHeight(2 * i);
            item.SetGeometryDirty();
        }
        QCOMPARE(item.repaints, 0);
        tick();
        QCOMPARE(item.repaints, 1);
        tick();
        QCOMPARE(item.repaints, 1);
        QCOMPARE(item.heightRecalculations, 50);
    }

    void hiddenItemRepaintsOnTheFirstVisibleTick()
    {
        cProbeRenderItem item(4);
        // No tick has run yet, so the item is still pending from its creation. Hidden ticks must
        // keep that state, or the change would be lost when it is shown.
        item.setVisible(false);
        item.SetGeometryDirty();
        for (int i = 0; i < 5; ++i)
            tick();
        QCOMPARE(item.repaints, 0);
        QVERIFY(item.IsUpdatePending());
        item.setVisible(true);
        tick();
        QCOMPARE(item.repaints, 1);
        // Showing marks the geometry dirty as well.
        QVERIFY(item.IsGeometryDirty());
    }

    void hiddenItemRequestsNothing()
    {
        cProbeRenderItem item(4);
        // The first update is spent before hiding, so here only the colour changes could cause a
        // request.
        tick();
        item.setVisible(false);
        item.repaints = 0;
        for (int i = 0; i < 5; ++i) {
            item.setColor(QColor(0, i, 0));
            tick();
        }
        QCOMPARE(item.repaints, 0);
    }

    void sameColorRequestsNothing()
    {
        cProbeRenderItem item(4);
        tick();
        QSignalSpy changed(&item, &cQSGRenderBaseItem::colorChanged);
        item.setColor(QColor(Qt::white));
        QCOMPARE(changed.count(), 0);
        QVERIFY(!item.IsUpdatePending());
        item.setColor(QColor(Qt::red));
        QCOMPARE(changed.count(), 1);
        QVERIFY(item.IsUpdatePending());
    }

    void newColorReachesTheMaterialWithoutARebuild()
    {
        cProbeRenderItem item(4);
        item.setSize(QSizeF(10, 10));
        sPaint paint;
        paint.paint(item);
        QCOMPARE(item.builds, 1);
        // A colour change leaves the geometry as it was, so the second paint updates the material
        // and skips BuildVertices().
        item.setColor(QColor(Qt::blue));
        tick();
        paint.paint(item);
        QCOMPARE(static_cast<QSGFlatColorMaterial*>(paint.geometryNode()->material())->color(), QColor(Qt::blue));
        QCOMPARE(item.builds, 1);
        QCOMPARE(paint.geometry()->vertexCount(), 4);
    }

    void zeroSizeUploadsNothingAndStaysDirty_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("no width") << QSizeF(0, 10);
        QTest::newRow("no height") << QSizeF(10, 0);
        QTest::newRow("no size") << QSizeF(0, 0);
    }
    void zeroSizeUploadsNothingAndStaysDirty()
    {
        QFETCH(QSizeF, size);
        cProbeRenderItem item(4);
        item.setSize(size);
        sPaint paint;
        // A paint that draws nothing must not clear the dirty flag, so that the vertices are still
        // built once the item has a size.
        paint.paint(item);
        QCOMPARE(paint.geometry()->vertexCount(), 0);
        QCOMPARE(item.builds, 0);
        QVERIFY(item.IsGeometryDirty());
        item.setSize(QSizeF(10, 10));
        paint.paint(item);
        QCOMPARE(paint.geometry()->vertexCount(), 4);
        QVERIFY(!item.IsGeometryDirty());
    }

    void firstPaintMakesAFlatColorStrip()
    {
        cProbeRenderItem item(4);
        item.setSize(QSizeF(10, 10));
        item.setColor(QColor(10, 20, 30));
        sPaint paint;
        paint.paint(item);
        QCOMPARE(paint.node->type(), QSGNode::GeometryNodeType);
        // With these flags the node frees its geometry and material when deleted, and sPaint
        // deletes only the node.
        QVERIFY(paint.node->flags() & QSGNode::OwnsGeometry);
        QVERIFY(paint.node->flags() & QSGNode::OwnsMaterial);
        QCOMPARE(paint.geometry()->drawingMode(), uint(QSGGeometry::DrawTriangleStrip));
        QCOMPARE(paint.geometry()->lineWidth(), 1.0f);
        auto* material = dynamic_cast<QSGFlatColorMaterial*>(paint.geometryNode()->material());
        QVERIFY(material);
        QCOMPARE(material->color(), QColor(10, 20, 30));
        const QSGGeometry::Point2D* points = paint.geometry()->vertexDataAsPoint2D();
        QCOMPARE(points[3].x, 3.0f);
        QCOMPARE(points[3].y, 30.0f);
    }

    void verticesReachTheGeometryFieldByField_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("colour texture") << 0;
        QTest::newRow("coloured points") << 1;
        QTest::newRow("points") << 2;
    }
    void verticesReachTheGeometryFieldByField()
    {
        QFETCH(int, layout);
        // Indexed by the layout number of the data row, so the order here must match the rows
        // above.
        const QSGGeometry::AttributeSet* sets[] = {&ColorTextureAttributes(),
            &QSGGeometry::defaultAttributes_ColoredPoint2D(), &QSGGeometry::defaultAttributes_Point2D()};
        cProbeRenderItem item(8);
        item.UseAttributes(*sets[layout]);
        item.fill = 3;
        item.setSize(QSizeF(10, 10));
        sPaint paint;
        paint.paint(item);
        QSGGeometry* geometry = paint.geometry();
        QCOMPARE(geometry->vertexCount(), 3);
        const char* data = static_cast<const char*>(geometry->vertexData());
        // All three layouts begin with x and y as floats, so one loop can read them by stepping
        // the stride of 20, 12 or 8 bytes.
        const int stride = geometry->sizeOfVertex();
        for (int i = 0; i < 3; ++i) {
            const float* xy = reinterpret_cast<const float*>(data + i * stride);
            QCOMPARE(xy[0], float(i));
            QCOMPARE(xy[1], float(10 * i));
        }
        if (layout == 0) {
            const auto* v = static_cast<const sColorTexturePoint2D*>(geometry->vertexData());
            QCOMPARE(v[2].u, 0.5f);
            QCOMPARE(v[2].v, 0.25f);
            QCOMPARE(int(v[2].a), 202);
        } else if (layout == 1) {
            const auto* v = geometry->vertexDataAsColoredPoint2D();
            QCOMPARE(int(v[2].r), 1);
            QCOMPARE(int(v[2].a), 202);
        }
    }

    void vertexCountStaysWithinTheCapacity()
    {
        cProbeRenderItem item(4);
        item.UseAttributes(ColorTextureAttributes());
        item.fill = 100;
        item.setSize(QSizeF(10, 10));
        sPaint paint;
        paint.paint(item);
        QCOMPARE(paint.geometry()->vertexCount(), 4);
        QCOMPARE(item.VertexCount(), 4);
    }

    void capacityZeroNeverUploadsVertices()
    {
        cProbeRenderItem item(0);
        item.setSize(QSizeF(10, 10));
        sPaint paint;
        // Painted twice to cover both making the node and using it again; without room for
        // vertices, neither paint may call BuildVertices().
        paint.paint(item);
        paint.paint(item);
        QCOMPARE(item.builds, 0);
        QVERIFY(item.IsGeometryDirty());
        // The node's first three vertices coincide at the origin: nothing to see.
        const QSGGeometry::Point2D* points = paint.geometry()->vertexDataAsPoint2D();
        for (int i = 0; i < paint.geometry()->vertexCount(); ++i)
            QVERIFY(points[i].x == 0 && points[i].y == 0);
    }

    void otherNodeIsLoggedAndKept()
    {
        LogCapture log;
        cProbeRenderItem item(4);
        // This node lives on the stack, so the item must hand it back and not delete it.
        QSGNode other;
        QCOMPARE(item.updatePaintNode(&other, nullptr), &other);
        QCOMPARE(log.count("Could not get geometry node"), 1);
    }

    void colorTextureLayout()
    {
        const QSGGeometry::AttributeSet& set = ColorTextureAttributes();
        // The same object has to come back each time, because QSGGeometry keeps a reference to its
        // attribute set and makes no copy.
        QCOMPARE(&set, &ColorTextureAttributes());
        QCOMPARE(set.count, 3);
        // Two position floats, two texture floats and four colour bytes make 8 + 8 + 4 = 20, which
        // puts u at offset 8 and r at 16. The set and sColorTexturePoint2D have to agree on this.
        QCOMPARE(set.stride, 20);
        QCOMPARE(set.attributes[0].tupleSize, 2);
        QCOMPARE(set.attributes[0].type, int(QSGGeometry::FloatType));
        QCOMPARE(set.attributes[0].attributeType, QSGGeometry::PositionAttribute);
        QCOMPARE(set.attributes[1].tupleSize, 2);
        QCOMPARE(set.attributes[1].attributeType, QSGGeometry::TexCoordAttribute);
        QCOMPARE(set.attributes[2].tupleSize, 4);
        QCOMPARE(set.attributes[2].type, int(QSGGeometry::UnsignedByteType));
        QCOMPARE(set.attributes[2].attributeType, QSGGeometry::ColorAttribute);
        QCOMPARE(offsetof(sColorTexturePoint2D, u), size_t(8));
        QCOMPARE(offsetof(sColorTexturePoint2D, r), size_t(16));
    }

    void textureMaterialBlendsOnlyWithAlpha()
    {
        cQSGColorTextureMaterial material;
        QVERIFY(material.flags() & QSGMaterial::NoBatching);
        material.SetTexture(nullptr);
        QVERIFY(!(material.flags() & QSGMaterial::Blending));
        // The renderer compares type() to tell whether materials can share a shader, so it must be
        // the same for each object of the class.
        QCOMPARE(material.type(), cQSGColorTextureMaterial().type());
    }

    void resourcesAreInTheProgram_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("alpha");
        QTest::newRow("solid colour") << ":/SolidColor" << false;
        QTest::newRow("bar gradient") << ":/RTABarGradient" << true;
    }
    void resourcesAreInTheProgram()
    {
        QFETCH(QString, path);
        QFETCH(bool, alpha);
        // The path has no file extension, so the format is found from the content. A missing
        // picture gives a null image and fails the size check.
        const QImage image(path);
        QCOMPARE(image.size(), QSize(64, 64));
        QCOMPARE(image.hasAlphaChannel(), alpha);
        for (const char* shader : {":/ColorTextureVert", ":/ColorTextureFrag"}) {
            QFile file(shader);
            QVERIFY2(file.open(QIODevice::ReadOnly) && file.size() > 0, shader);
        }
    }

    void missingTextureIsLoggedOnce()
    {
        LogCapture log;
        // Each round makes a new item, so the record that this path was already reported has to
        // outlive the item. The texture material is made even without its picture.
        for (int i = 0; i < 3; ++i) {
            cProbeRenderItem item(4, QStringLiteral(":/NoSuchTexture"));
            item.UseTextureMaterial();
            item.setSize(QSizeF(10, 10));
            sPaint paint;
            paint.paint(item);
            QVERIFY(dynamic_cast<cQSGColorTextureMaterial*>(paint.geometryNode()->material()));
        }
        QCOMPARE(log.count(":/NoSuchTexture"), 1);
        // A path that loads adds no message. The item needs no size for this, as the material is
        // made along with the node.
        cProbeRenderItem good(4, QStringLiteral(":/RTABarGradient"));
        good.UseTextureMaterial();
        sPaint paint;
        paint.paint(good);
        QCOMPARE(log.count(), 1);
    }
};

QTEST_MAIN(tst_QSGRenderBaseItem)
#include "tst_qsgrenderbaseitem.moc"
