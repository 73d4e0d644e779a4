#include "ClientInitCtrl/qloginconfig.h"

#include <QFile>
#include <QStringList>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace {
QByteArray UpToNul(const QByteArray& bytes)
{
    const int nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

// The form of earlier versions: every plain byte is the sum of two stored bytes.
QByteArray DecodePairs(const QByteArray& stored)
{
    QByteArray plain;
    for (int i = 0; i + 1 < stored.size(); i += 2)
        plain.append(char(quint8(stored.at(i)) + quint8(stored.at(i + 1))));
    return UpToNul(plain);
}
} // namespace

QLoginConfig::QLoginConfig(QObject* parent)
    : QObject(parent),
      FilePath(Facetta::VudeveFun::GetHasBackupConfigFileName(GetConfigFilePath(QStringLiteral("loginconfig.ini"))))
{
}

bool QLoginConfig::Read()
{
    QFile file(FilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        WKL_INFO("load_file %s error.", qPrintable(FilePath));
        return false;
    }
    WKL_INFO("load_file %s ok.", qPrintable(FilePath));
    const QByteArray content = file.readAll();
    file.close();

    QByteArray plain;
    QByteArray key;
    if (EncVudeveAPI::FastUnEnc(content, plain, key) == 0)
        plain = key == GetPCValue() ? UpToNul(plain) : QByteArray();
    else
        plain = DecodePairs(content);

    const QStringList fields = QString::fromUtf8(plain).split(QLatin1Char('\t'));
    if (fields.size() < 4)
        return false;
    UserName = fields.at(0);
    Password = fields.at(1);
    RememberPassword = fields.at(2) == QLatin1String("1");
    AutoLogin = fields.at(3) == QLatin1String("1");
    return true;
}

bool QLoginConfig::Write()
{
    const QString line = UserName + QLatin1Char('\t') + Password + QLatin1Char('\t')
        + QLatin1String(RememberPassword ? "1" : "0") + QLatin1Char('\t') + QLatin1String(AutoLogin ? "1" : "0");
    QByteArray sealed;
    EncVudeveAPI::FastEnc(line.toUtf8(), GetPCValue(), sealed);
    return Os::WriteOwnerOnlyWhole(FilePath, sealed);
}
