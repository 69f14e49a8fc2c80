/*
 * Splits an image id into command and arguments once, in the constructor; the accessors only read
 * the stored pieces and answer a missing one with an empty text or 0.
 */
#include "shell/images/ImageFxRequest.h"

#include <QDir>

cImageFxRequest::cImageFxRequest(const QString& id)
{
    const qsizetype open = id.indexOf(QLatin1Char('('));
    mCommand = open < 0 ? id : id.left(open);
    if (open < 0)
        return;
    // Without a ")" this is -1, which is also below open, so one test covers both cases.
    const qsizetype close = id.indexOf(QLatin1Char(')'));
    if (close < open)
        return;
    mHasArgumentList = true;
    // Splitting an empty text gives one empty piece: "()" counts as one argument, which
    // ResourcePath then refuses.
    mArguments = id.mid(open + 1, close - open - 1).split(QLatin1Char(','));
}

QString cImageFxRequest::Argument(int index) const
{
    return index >= 0 && index < mArguments.size() ? mArguments.at(index) : QString();
}

int cImageFxRequest::Number(int index) const
{
    bool ok = false;
    const int value = Argument(index).toInt(&ok);
    return ok ? value : 0;
}

QString cImageFxRequest::ResourcePath() const
{
    const QString name = Argument(0);
    if (name.isEmpty() || name.contains(QLatin1Char(':')) || name.contains(QLatin1Char('\\'))
        || name.contains(QChar(0)))
        return QString();
    const QStringList segments = name.split(QLatin1Char('/'));
    if (segments.contains(QLatin1String("..")))
        return QString();
    const QString path = QDir::cleanPath(QLatin1String(":/") + name);
    return path.startsWith(QLatin1String(":/")) ? path : QString();
}
