#pragma once

#include <QByteArray>
#include <QString>

// The longest console name, in UTF-8 bytes, taken from a discovery answer.
inline constexpr int kMaxUnitNameBytes = 64;

// The console name carried by a discovery answer. Answers come from anyone on
// the network and end up on screen, so the text is cut at the first zero byte,
// bounded to kMaxUnitNameBytes (never inside a UTF-8 sequence), decoded as
// UTF-8 and cleared of control and text-direction characters.
QString UnitNameFromAnswer(const QByteArray& answer);
