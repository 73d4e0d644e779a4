#pragma once

#include <QRegularExpression>
#include <QString>

// What the person dialog lets an operator type into its fields. The dialog's validators are built from
// these patterns, and a person list is held to the same, so that an import never stores what the dialog
// would refuse.
namespace PersonFieldText {

// Names: none of \ / : ; * ? " < > |
const QRegularExpression& NamePattern();
// Person ID and the passwords: decimal digits.
const QRegularExpression& DigitsPattern();
// A card number as shown: decimal digits, or hexadecimal digits when cards are shown in hexadecimal.
const QRegularExpression& CardNumberPattern(bool hexadecimal);
// Certificate numbers: Latin letters and digits.
const QRegularExpression& CertificatePattern();

// The position of the first character of the text that the pattern refuses; -1 when it takes all of it.
int FirstRefused(const QRegularExpression& pattern, const QString& text);

} // namespace PersonFieldText
