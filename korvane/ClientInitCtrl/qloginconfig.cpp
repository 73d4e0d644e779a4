#include "ClientInitCtrl/qloginconfig.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "Encryption/secretsunderanotherkey.h"
#include "View/Common/vudevefunc.h"
#include "facetta/damagedstores.h"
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

constexpr int kFields = 4;
// Four fields and a little for names and a password; anything longer is not a remembered login.
constexpr qint64 kMaxBytes = 64 * 1024;

// The file as the client writes it: one sealed text (under any installation's key: one under another is
// kept for the key it was sealed under), or the pair form of earlier versions with its four fields. Anything
// else (a write cut short, garbage) is damage, set aside and told as any damaged settings file is, rather
// than read as no login and written over.
bool IsLoginConfigWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    QByteArray plain;
    QByteArray key;
    if (EncVudeveAPI::FastUnEnc(content, plain, key) == 0 && !plain.isEmpty()
        && QByteArray::fromBase64(content).toBase64() == content.trimmed())
        return true;
    const QByteArray earlier = DecodePairs(content);
    const bool text = std::all_of(earlier.cbegin(), earlier.cend(),
                                  [](char byte) { return byte == '\t' || quint8(byte) >= 0x20; });
    return text && earlier.count('\t') >= kFields - 1;
}

[[maybe_unused]] const bool s_loginConfigRule = [] {
    Facetta::VudeveFun::ConfigFileRule rule;
    rule.valuesInRange = IsLoginConfigWhole;
    rule.maxBytes = kMaxBytes;
    return Facetta::VudeveFun::SetConfigFileRule(QStringLiteral("loginconfig.ini"), rule);
}();
} // namespace

QLoginConfig::QLoginConfig(QObject* parent)
    : QObject(parent),
      FilePath(Facetta::VudeveFun::GetHasBackupConfigFileName(GetConfigFilePath(QStringLiteral("loginconfig.ini"))))
{
}

bool QLoginConfig::IsUnderAnotherKey() const
{
    QFile file(FilePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray plain;
    QByteArray key;
    return EncVudeveAPI::FastUnEnc(file.read(kMaxBytes), plain, key) == 0 && !plain.isEmpty() && key != GetPCValue()
           && PCValue::IsKeyText(key);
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
    if (fields.size() < kFields)
        return false;
    UserName = fields.at(0);
    Password = fields.at(1);
    RememberPassword = fields.at(2) == QLatin1String("1");
    AutoLogin = fields.at(3) == QLatin1String("1");
    return true;
}

bool QLoginConfig::Write()
{
    if (IsUnderAnotherKey()) {
        // The remembered login of the installation whose key this run lacks comes back with that key only
        // from a whole copy aside: until one holds it, writing over it would lose it.
        QFile file(FilePath);
        const QFileInfo info(FilePath);
        if (!file.open(QIODevice::ReadOnly)
            || !SecretsUnderAnotherKey::IsKept(info.absolutePath(), info.fileName(), file.read(kMaxBytes + 1))) {
            WKL_ERROR("%s is sealed under another key and is kept in no copy: the login is not remembered.",
                      qPrintable(FilePath));
            Facetta::DamagedStores::Note(
                tr("The login could not be remembered: %1 holds the login remembered under the installation's own "
                   "key, which is kept in no copy aside. Put the installation's own key file back to use it, or "
                   "copy that file elsewhere and remove it to remember this login.")
                    .arg(QDir::toNativeSeparators(FilePath)));
            return false;
        }
        WKL_INFO("%s was sealed under another key and is kept in a copy aside; it is written anew.", qPrintable(FilePath));
    }
    const QString line = UserName + QLatin1Char('\t') + Password + QLatin1Char('\t')
        + QLatin1String(RememberPassword ? "1" : "0") + QLatin1Char('\t') + QLatin1String(AutoLogin ? "1" : "0");
    QByteArray sealed;
    EncVudeveAPI::FastEnc(line.toUtf8(), GetPCValue(), sealed);
    return Os::WriteOwnerOnlyWhole(FilePath, sealed);
}
