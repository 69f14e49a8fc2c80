/*
 * Holds one label's text and position, and signals a change only when the new value differs.
 */
#include "processing/graphs/PEQScaleText.h"

cPEQScaleText::cPEQScaleText(const QString& text, const QPointF& position, QObject* parent)
    : QObject(parent)
    , mText(text)
    , mPosition(position)
{}

cPEQScaleText::~cPEQScaleText() = default;

void cPEQScaleText::setPosition(const QPointF& position)
{
    // QPointF compares approximately, so a minute shift counts as no move.
    if (position == mPosition)
        return;
    mPosition = position;
    Q_EMIT positionChanged();
}

void cPEQScaleText::setScaleText(const QString& text)
{
    if (text == mText)
        return;
    mText = text;
    Q_EMIT scaleTextChanged();
}
