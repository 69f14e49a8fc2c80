#pragma once

#include <QObject>
#include <QString>

// One tab of the processing page: which block of the selected channel it shows and
// the text of its button.
class cProcessingType : public QObject
{
    Q_OBJECT
    Q_PROPERTY(eProcessingTypeId typeId READ typeId CONSTANT)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY buttonTextChanged)

public:
    // Fixed to int: an unknown id read back stays a valid value of the type.
    enum eProcessingTypeId : int {
        CHANNEL = 0,
        GATE = 1,
        INSERT = 2,
        PEQ = 3,
        COMPRESSOR = 4,
        GEQ = 5,
        HPF = 6,
    };
    Q_ENUM(eProcessingTypeId)

    static constexpr int kNumberOfTypes = 7;

    // An id outside 0 to 6 is logged and leaves the text empty.
    cProcessingType(int typeId, QObject* parent);
    ~cProcessingType() override;

    eProcessingTypeId typeId() const { return mTypeId; }
    QString buttonText() const { return mButtonText; }
    // buttonTextChanged only when the text differs.
    void setButtonText(const QString& text);

Q_SIGNALS:
    void buttonTextChanged();

private:
    const eProcessingTypeId mTypeId;
    QString mButtonText;
};
