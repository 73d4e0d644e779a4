#pragma once

#include <QRegExp>

namespace AccessControlUI {

// What a department name may hold: any text without \ / : ; * ? " < > |.
inline QRegExp DepartmentNamePattern()
{
    return QRegExp(QStringLiteral("[^\\\\/:;*?\"\\<\\>|]*"), Qt::CaseSensitive, QRegExp::RegExp);
}

// The longest name, in bytes of the local 8-bit encoding.
inline int DepartmentNameMaxBytes()
{
    return 20;
}

} // namespace AccessControlUI
