#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

// One grid label of a graph: its text centred at a point of the graph item.
class cPEQScaleText : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPointF position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(QString scaleText READ scaleText WRITE setScaleText NOTIFY scaleTextChanged)

public:
    cPEQScaleText(const QString& text, const QPointF& position, QObject* parent);
    ~cPEQScaleText() override;

    QPointF position() const { return mPosition; }
    void setPosition(const QPointF& position);
    QString scaleText() const { return mText; }
    void setScaleText(const QString& text);

Q_SIGNALS:
    void positionChanged();
    void scaleTextChanged();

private:
    QString mText;
    QPointF mPosition;
};
