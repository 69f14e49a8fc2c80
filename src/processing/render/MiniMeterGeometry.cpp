/*
 * Turns a gain into a share of a dB range, and that share into lit and unlit blocks of coloured
 * triangles. Positions and colours are written by separate functions, so that a level change can
 * leave the positions alone. Both rely on one vertex order: slot by slot, row by row from the top,
 * six vertices a block.
 */
#include "processing/render/MiniMeterGeometry.h"

#include <cmath>

float MiniMeterLevelFraction(int gain, float minDb, float maxDb)
{
    // With -40 .. 18 dB the range is 58 x 256 = 14848, so gain 0 gives 10240 / 14848, about 0.69.
    const float range = (maxDb - minDb) * 256.0f;
    if (!(range > 0))
        return 0.0f;
    const float fraction = (float(gain) - minDb * 256.0f) / range;
    return qBound(0.0f, fraction, 1.0f);
}

int MiniMeterVertexCount(const sMiniMeterShape& shape, int slots)
{
    if (shape.width <= 0 || shape.height <= 0 || slots <= 0)
        return 0;
    return slots * kMiniMeterVerticesPerSlot;
}

bool MiniMeterBlockLit(float level, int row)
{
    // At 0.69 the limit is about 3.1, so rows 4 to 9 light; at 0.05 it is 9.5 and no row does.
    return level > 0 && float(row) >= (1.0f - level) * float(kMiniMeterRows);
}

sMiniMeterColor MiniMeterBlockColor(float level, int row)
{
    if (level < 0)
        return {};
    const uchar f = MiniMeterBlockLit(level, row) ? 255 : 84;
    if (row == 0)
        return {f, 0, 0, f};
    if (row <= 2)
        return {f, f, 0, f};
    return {0, f, 0, f};
}

void WriteMiniMeterBlocks(const sMiniMeterShape& shape, int slots, QSGGeometry::ColoredPoint2D* vertices)
{
    if (MiniMeterVertexCount(shape, slots) == 0)
        return;
    const float w = shape.width;
    const float h = shape.height;
    const float bw = shape.blockWidth;
    // Below 20 pixels there is no room for a block: they shrink to nothing.
    const int a = qMax(0, int(std::floor(h / float(kMiniMeterRows) - 2.0f)));
    const int pitch = a + 2;
    // For height 105 and block height 4, a is 8, the pitch 10 and top int(4.5) = 4: blockHeight
    // only shifts the stack.
    const int top = int((h - float(kMiniMeterRows * pitch) - shape.blockHeight) / 2.0f + shape.blockHeight);
    QSGGeometry::ColoredPoint2D* v = vertices;
    for (int k = 0; k < slots; ++k) {
        const float x = float(k) * (w / float(kMiniMeterColumns)) + 1.0f;
        for (int row = 0; row < kMiniMeterRows; ++row) {
            const float y = float(top + row * pitch);
            const float bottom = y + float(a);
            (v++)->set(x, y, 0, 0, 0, 0);
            (v++)->set(x + bw, y, 0, 0, 0, 0);
            (v++)->set(x + bw, bottom, 0, 0, 0, 0);
            (v++)->set(x, y, 0, 0, 0, 0);
            (v++)->set(x, bottom, 0, 0, 0, 0);
            (v++)->set(x + bw, bottom, 0, 0, 0, 0);
        }
    }
}

void WriteMiniMeterSlotColors(float level, QSGGeometry::ColoredPoint2D* slotVertices)
{
    for (int row = 0; row < kMiniMeterRows; ++row) {
        const sMiniMeterColor c = MiniMeterBlockColor(level, row);
        for (int i = 0; i < 6; ++i) {
            QSGGeometry::ColoredPoint2D& v = slotVertices[row * 6 + i];
            v.r = c.r;
            v.g = c.g;
            v.b = c.b;
            v.a = c.a;
        }
    }
}
