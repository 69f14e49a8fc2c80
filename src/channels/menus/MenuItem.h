#pragma once

#include "channels/menus/MenuItemInterface.h"

// The plain menu entry: it stores every property and signals a change only when a
// setter gets a different value.
class cMenuItem : public iQtMenuItemInterface
{
    Q_OBJECT

public:
    cMenuItem(const QString& buttonText, const QString& subtext, const QString& imageSource, int type, int value,
        bool enabled, int kind, QObject* parent);
    cMenuItem(const QString& buttonText, const QString& subtext, const QString& imageSource, int type, int value,
        bool enabled, QObject* parent);
    cMenuItem(const QString& buttonText, const QString& subtext, int type, int value, QObject* parent);
    cMenuItem(const QString& buttonText, int value, QObject* parent);
    explicit cMenuItem(QObject* parent);
    ~cMenuItem() override;

    QString imageSource() const override;
    QString selectedImageSource() const override;
    QString buttonText() const override;
    QString subtext() const override;
    int type() const override;
    int value() const override;
    bool enabled() const override;
    QObject* childObject() const override;

    void setButtonText(const QString& text) override;
    void setSubtext(const QString& text) override;
    void setType(int type) override;
    void setValue(int value) override;
    void setImageSource(const QString& source) override;
    void setSelectedImageSource(const QString& source) override;
    void setEnabled(bool enabled) override;
    void setChildObject(QObject* object) override;

    void activate() override;
    // Button text and sub-text change places; each changed text signals once.
    void swapTextAndSubtext() override;
    int itemKind() const override;
    // "<button text> <sub-text> Type:<type> Value:<value>"
    QString debugString() const override;

private:
    QString mButtonText;
    QString mSubtext;
    QString mImageSource;
    QString mSelectedImageSource;
    int mType = 0;
    int mValue = 0;
    bool mEnabled = true;
    QObject* mChildObject = nullptr; // not owned
    int mKind = MENU_ITEM_KIND_MENU_ITEM;
};
