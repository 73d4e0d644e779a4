#include "ACS/ACSUserManager/personfieldtext.h"

namespace PersonFieldText {

const QRegularExpression& NamePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[^\\\\/:;*?\"<>|]*$"));
    return pattern;
}

const QRegularExpression& DigitsPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]*$"));
    return pattern;
}

const QRegularExpression& CardNumberPattern(bool hexadecimal)
{
    static const QRegularExpression decimal(QStringLiteral("^[0-9]*$"));
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]*$"));
    return hexadecimal ? hex : decimal;
}

const QRegularExpression& CertificatePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-zA-Z]*$"));
    return pattern;
}

int FirstRefused(const QRegularExpression& pattern, const QString& text)
{
    if (pattern.match(text).hasMatch())
        return -1;
    // Every pattern here is one class of characters repeated: the first character outside it is the one.
    for (int i = 0; i < text.size(); ++i) {
        const int width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!pattern.match(text.mid(i, width)).hasMatch())
            return i;
        i += width - 1;
    }
    return 0;
}

} // namespace PersonFieldText
