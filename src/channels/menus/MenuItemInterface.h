#pragma once

#include <QObject>
#include <QString>

// What itemKind() answers, so code can tell the entry classes apart without casting.
enum eMenuItemKind {
    MENU_ITEM_KIND_INTERFACE = 0, // a foreign class that implements the interface
    MENU_ITEM_KIND_MENU_ITEM = 1, // cMenuItem
    MENU_ITEM_KIND_CHANNEL = 2, // cChannelMenuItem
    MENU_ITEM_KIND_SCENE = 3, // cSceneMenuItem
};

// One entry of a menu as QML sees it. All properties are read-only to QML. The bodies
// here are neutral (empty texts, zeros, enabled, setters that do nothing), so classes
// of other layers that show themselves in a menu override only what they have.
class iQtMenuItemInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY imageSourceChanged)
    Q_PROPERTY(QString selectedImageSource READ selectedImageSource NOTIFY selectedImageSourceChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY buttonTextChanged)
    Q_PROPERTY(QString subtext READ subtext NOTIFY subtextChanged)
    Q_PROPERTY(int type READ type NOTIFY typeChanged)
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(QObject* childObject READ childObject NOTIFY childObjectChanged)

public:
    explicit iQtMenuItemInterface(QObject* parent = nullptr);
    ~iQtMenuItemInterface() override;

    virtual QString imageSource() const;
    virtual QString selectedImageSource() const;
    virtual QString buttonText() const;
    virtual QString subtext() const;
    virtual int type() const;
    virtual int value() const;
    virtual bool enabled() const;
    virtual QObject* childObject() const;

    virtual void setButtonText(const QString& text);
    virtual void setSubtext(const QString& text);
    virtual void setType(int type);
    virtual void setValue(int value);
    virtual void setImageSource(const QString& source);
    virtual void setSelectedImageSource(const QString& source);
    virtual void setEnabled(bool enabled);
    virtual void setChildObject(QObject* object);

    virtual void activate();
    virtual void swapTextAndSubtext();
    virtual int itemKind() const;
    virtual QString debugString() const;

Q_SIGNALS:
    void imageSourceChanged();
    void selectedImageSourceChanged();
    void buttonTextChanged();
    void subtextChanged();
    void typeChanged();
    void valueChanged();
    void enabledChanged();
    void childObjectChanged();
};
