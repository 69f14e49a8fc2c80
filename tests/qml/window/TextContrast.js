.pragma library

// Whether texts can be read against what is drawn behind them, in a grab of the window:
// the contrast ratio of the text's colour (faded by its opacity and its parents') to
// the picture at the corners of where it is drawn, and of the glyphs' strongest pixel
// to that picture; the lower of the two counts. Disabled controls are left out, as
// their dim look is meant.

function channel(v) {
    return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
}

function luminance(c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
}

function ratio(a, b) {
    const la = luminance(a)
    const lb = luminance(b)
    return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
}

// The text colour as drawn over the background: its own alpha times every opacity up
// to the top.
function drawnColour(item, background) {
    let alpha = item.color.a
    for (let it = item; it; it = it.parent)
        alpha *= it.opacity
    return {
        r: item.color.r * alpha + background.r * (1 - alpha),
        g: item.color.g * alpha + background.g * (1 - alpha),
        b: item.color.b * alpha + background.b * (1 - alpha)
    }
}

function enabledChain(item) {
    for (let it = item; it; it = it.parent) {
        if (it.enabled === false)
            return false
    }
    return true
}

function isText(item) {
    return item.text !== undefined && item.color !== undefined && item.font !== undefined
        && item.contentWidth !== undefined && typeof item.text === "string"
}

// The texts under root that show something, outside the subtrees of skipped.
function shownTexts(root, skipped) {
    const found = []
    const walk = function(item) {
        if (!item || !item.visible || item.opacity === 0 || skipped.indexOf(item) >= 0)
            return
        if (isText(item) && item.text.trim() !== "" && item.width > 2 && item.height > 2 && enabledChain(item))
            found.push(item)
        const children = item.children
        for (let i = 0; i < children.length; ++i)
            walk(children[i])
    }
    walk(root)
    return found
}

// False when a clipping parent cuts the text's box: what shows of it is not its own.
function wholeInClip(window, item, box) {
    for (let it = item.parent; it; it = it.parent) {
        if (!it.clip)
            continue
        const clip = it.mapToItem(window, 0, 0, it.width, it.height)
        if (box.x < clip.x - 0.5 || box.y < clip.y - 0.5 || box.x + box.width > clip.x + clip.width + 0.5
                || box.y + box.height > clip.y + clip.height + 0.5)
            return false
    }
    return true
}

// Where the text itself is drawn inside its box: its content size placed by its
// alignment, within the box.
function inkBox(item) {
    const width = Math.min(item.contentWidth, item.width)
    const height = Math.min(item.contentHeight, item.height)
    const h = item.horizontalAlignment
    const v = item.verticalAlignment
    const x = h === Qt.AlignRight ? item.width - width : h === Qt.AlignHCenter ? (item.width - width) / 2 : 0
    const y = v === Qt.AlignBottom ? item.height - height : v === Qt.AlignVCenter ? (item.height - height) / 2 : 0
    return Qt.rect(x, y, width, height)
}

function describe(item) {
    const name = item.objectName !== "" ? item.objectName : String(item)
    return name + " \"" + item.text + "\""
}

// The texts under root whose contrast in the grab (of window, the item the grab is of)
// is below minimum; each as a line of text. A text is measured against each corner of
// where it is drawn; the second lowest ratio counts, so that one corner on a border
// line does not decide. The subtrees of the items in skipped are left out.
function lowContrast(window, grab, root, minimum, skipped) {
    const failures = []
    for (const item of shownTexts(root, skipped || [])) {
        const box = item.mapToItem(window, 0, 0, item.width, item.height)
        if (!wholeInClip(window, item, box))
            continue
        const drawn = item.mapToItem(window, inkBox(item))
        // One pixel in, off a frame that the text may touch.
        const left = Math.max(0, Math.floor(drawn.x) + 1)
        const top = Math.max(0, Math.floor(drawn.y) + 1)
        const right = Math.min(grab.width - 1, Math.ceil(drawn.x + drawn.width) - 2)
        const bottom = Math.min(grab.height - 1, Math.ceil(drawn.y + drawn.height) - 2)
        if (right <= left || bottom <= top)
            continue
        const corners = []
        for (const [x, y] of [[left, top], [right, top], [left, bottom], [right, bottom]]) {
            const colour = grab.pixel(x, y)
            corners.push({ colour: colour, ratio: ratio(drawnColour(item, colour), colour) })
        }
        corners.sort((a, b) => a.ratio - b.ratio)
        const background = corners[1].colour
        // The pixel of the glyphs that stands out most: small type drawn with thin strokes
        // never reaches its own colour.
        let ink = 1
        for (let x = left; x <= right; ++x) {
            for (let y = top; y <= bottom; ++y)
                ink = Math.max(ink, ratio(grab.pixel(x, y), background))
        }
        const drawnRatio = Math.min(corners[1].ratio, ink)
        if (drawnRatio < minimum)
            failures.push(describe(item) + ": " + drawnRatio.toFixed(2) + " at " + item.font.pixelSize + " px on " + background)
    }
    return failures
}
