/*
 * Gives each tab its starting button text from its type id and signals later changes of that text.
 * The id stays fixed for the tab's life.
 */
#include "shell/pages/ProcessingType.h"

#include "core/Logger.h"

namespace {
// The fixed button texts by type id; the channel tab's text follows the channel.
QString ProcessingTypeButtonText(int typeId)
{
    switch (typeId) {
    // A placeholder until cMenuManager sets the text for the selected channel's kind.
    case cProcessingType::CHANNEL: return QStringLiteral("-");
    case cProcessingType::GATE: return QStringLiteral("Gate");
    case cProcessingType::INSERT: return QStringLiteral("Insert");
    case cProcessingType::PEQ: return QStringLiteral("PEQ");
    case cProcessingType::COMPRESSOR: return QStringLiteral("Compressor");
    case cProcessingType::GEQ: return QStringLiteral("GEQ");
    case cProcessingType::HPF: return QStringLiteral("HPF");
    default: break;
    }
    // Reached only for an id without an enumerator; the tab is still constructed.
    BRIO_LOG_ERROR("Unknown processing type");
    return QString();
}
} // namespace

cProcessingType::cProcessingType(int typeId, QObject* parent)
    : QObject(parent)
    , mTypeId(eProcessingTypeId(typeId))
    , mButtonText(ProcessingTypeButtonText(typeId))
{}

cProcessingType::~cProcessingType() = default;

void cProcessingType::setButtonText(const QString& text)
{
    if (mButtonText == text)
        return;
    // Stored before the signal, so that a slot reading buttonText gets the new text.
    mButtonText = text;
    Q_EMIT buttonTextChanged();
}
