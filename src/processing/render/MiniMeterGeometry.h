#pragma once

#include <QSGGeometry>
#include <QtGlobal>

// The blocks the mini meter group draws, as plain functions of the item's size, so
// that they can be checked without a window. Each slot is a column of ten blocks, row 0
// at the top: red at the top, yellow for the next two, green below; a meter lights
// from the bottom up and shows its unlit blocks at about a third of full strength.

// A slot without a meter: all ten blocks transparent.
constexpr float kMiniMeterNoMeter = -1.0f;

constexpr int kMiniMeterRows = 10;
// Two triangles a block.
constexpr int kMiniMeterVerticesPerSlot = kMiniMeterRows * 6;
// The columns are laid out for this many slots, whatever the number of slots.
constexpr int kMiniMeterColumns = 8;

// A gain (1/256 dB) as a share 0 .. 1 of the range minDb .. maxDb (dB). An empty or
// reversed range gives 0.
float MiniMeterLevelFraction(int gain, float minDb, float maxDb);

struct sMiniMeterShape
{
    float width = 0;
    float height = 0;
    float blockWidth = 0;
    float blockHeight = 0;

    bool operator==(const sMiniMeterShape&) const = default;
};

// S x 60 for S slots; 0 without a size.
int MiniMeterVertexCount(const sMiniMeterShape& shape, int slots);

// Whether block `row` of a meter at `level` is lit.
bool MiniMeterBlockLit(float level, int row);

// The premultiplied colour of block `row` of a meter at `level` (kMiniMeterNoMeter for
// a slot without one), as r, g, b, a bytes.
struct sMiniMeterColor
{
    uchar r = 0;
    uchar g = 0;
    uchar b = 0;
    uchar a = 0;

    bool operator==(const sMiniMeterColor&) const = default;
};
sMiniMeterColor MiniMeterBlockColor(float level, int row);

// Writes the block positions of every slot, with transparent colours
// (MiniMeterVertexCount entries).
void WriteMiniMeterBlocks(const sMiniMeterShape& shape, int slots, QSGGeometry::ColoredPoint2D* vertices);

// Colours the 60 vertices of one slot for its level.
void WriteMiniMeterSlotColors(float level, QSGGeometry::ColoredPoint2D* slotVertices);
