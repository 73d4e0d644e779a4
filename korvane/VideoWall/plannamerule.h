#pragma once

#include <QString>

// How a plan name typed by the operator is cleaned and checked before it is sent to the wall: blanks and
// tabs at both ends are dropped (other white space, a no-break space for one, stays part of the name) and
// the wall keeps at most 32 bytes of UTF-8.
namespace PlanNameRule {

constexpr int kMaxUtf8Bytes = 32;

QString Trimmed(const QString& text);
bool IsTooLong(const QString& trimmedName);

} // namespace PlanNameRule
