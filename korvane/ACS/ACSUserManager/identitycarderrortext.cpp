#include "ACS/ACSUserManager/identitycarderrortext.h"

#include <QCoreApplication>

QString IdentityCardErrorText(const char* context, int code)
{
    // Index 0 stands for every code the reader does not name.
    static const char* const kTexts[] = {
        QT_TR_NOOP("open device failed!"), QT_TR_NOOP("load dll failed!"),    QT_TR_NOOP("resolve dll function failed!"),
        QT_TR_NOOP("not found device!"),   QT_TR_NOOP("not get samid!"),      QT_TR_NOOP("not Authenticate card!"),
        QT_TR_NOOP("not found card!"),
    };
    const int index = code >= 1 && code <= 6 ? code : 0;
    return QCoreApplication::translate(context, kTexts[index]);
}
