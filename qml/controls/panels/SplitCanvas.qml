import QtQuick

// A canvas cut into tiles of at most textureResolution pixels on a side, so that a very
// large drawing needs no oversized texture. Each tile that paints emits paint() with its
// own context, the region in tile coordinates and the tile's place in the whole.
Item {
    id: root

    property int textureResolution: 1024
    readonly property int columns: Math.max(0, Math.ceil(width / textureResolution))
    readonly property int rows: Math.max(0, Math.ceil(height / textureResolution))
    readonly property int tileCount: columns * rows

    signal paint(var context, rect region, rect worldRegion)

    width: 4096
    height: 4096

    function tile(index) {
        return tiles.itemAt(index)
    }

    function reset() {
        for (let i = 0; i < tiles.count; ++i) {
            const t = tiles.itemAt(i)
            if (t && t.available)
                t.getContext("2d").reset()
        }
    }

    // Marks every tile dirty as a whole, whatever region is given.
    function markDirty(dirtyRegion) {
        for (let i = 0; i < tiles.count; ++i) {
            const t = tiles.itemAt(i)
            if (t)
                t.markDirty(Qt.rect(0, 0, t.width, t.height))
        }
    }

    Repeater {
        id: tiles
        model: root.tileCount
        delegate: Canvas {
            required property int index
            readonly property int column: index % root.columns
            readonly property int row: Math.floor(index / root.columns)
            objectName: "tile" + index
            x: column * root.textureResolution
            y: row * root.textureResolution
            width: Math.min(root.textureResolution, root.width - x)
            height: Math.min(root.textureResolution, root.height - y)
            onPaint: (region) => root.paint(getContext("2d"), region,
                                            Qt.rect(x + region.x, y + region.y, width, height))
        }
    }
}
