#include "Encryption/thispcsecret.h"

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"

QString ScrambledForThisPc(const QString& plain)
{
    QByteArray scrambled;
    if (!plain.isEmpty())
        EncVudeveAPI::FastEnc(plain.toUtf8(), GetPCValue(), scrambled);
    return QString::fromLatin1(scrambled);
}

bool UnscrambleForThisPc(const QString& stored, QString& plain)
{
    plain.clear();
    QByteArray data;
    QByteArray tag;
    if (EncVudeveAPI::FastUnEnc(stored.toUtf8(), data, tag) != 0)
        return false;
    if (tag == GetPCValue())
        plain = QString::fromUtf8(data);
    return true;
}
