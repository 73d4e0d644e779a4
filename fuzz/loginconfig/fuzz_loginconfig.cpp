// The last login (loginconfig.ini: one scrambled line sealed with the installation's key, or the byte pairs
// of earlier versions) as the login dialog reads it, and as it writes it again. The input's pieces (see
// fuzzpieces.h) are the file and its backup copy, in that order; a file without a piece is not there. The
// file is read as it is; then the first piece is taken as the plain line and sealed as the client seals it,
// under this installation's key and under another's, and read again. Whatever the file held, what is read
// is written and read back the same, a line sealed here gives exactly its fields, and a line sealed under
// another key gives nothing.
#include <cstdlib>

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include "ClientInitCtrl/qloginconfig.h"
#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"

namespace {
const char kKey[] = "fuzz-installation-k!";

struct Login
{
    QString user;
    QString password;
    bool remember = false;
    bool automatic = false;
};

Login Of(const QLoginConfig& config)
{
    return {config.UserName, config.Password, config.RememberPassword, config.AutoLogin};
}

bool Same(const Login& a, const Login& b)
{
    return a.user == b.user && a.password == b.password && a.remember == b.remember && a.automatic == b.automatic;
}

// What is read is written whole and read back the same by the next dialog.
void CheckWrittenBack(QLoginConfig& config)
{
    const Login read = Of(config);
    if (!config.Write())
        std::abort();
    QLoginConfig again;
    if (!again.Read() || !Same(Of(again), read))
        std::abort();
}

void WriteFile(const QByteArray& bytes)
{
    FuzzEnv::WriteConfig(QStringLiteral("loginconfig.ini"), reinterpret_cast<const uint8_t*>(bytes.constData()),
                         size_t(bytes.size()));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    // One installation key for the whole run: loaded once, it outlives the folder's clearing.
    FuzzEnv::WriteConfig(QStringLiteral("code.dat"), reinterpret_cast<const uint8_t*>(kKey), sizeof kKey - 1);
    if (GetPCValue() != QByteArray(kKey).toBase64())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    FuzzEnv::WriteConfigAndCopy(QStringLiteral("loginconfig.ini"), pieces);
    {
        QLoginConfig config;
        if (config.Read())
            CheckWrittenBack(config);
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();

    // The first piece as the plain line: its fields up to a zero byte, split at tabs.
    const QByteArray plain = pieces.first();
    QByteArray sealed;
    if (EncVudeveAPI::FastEnc(plain, GetPCValue(), sealed) == 0) {
        WriteFile(sealed);
        const int nul = plain.indexOf('\0');
        const QStringList fields = QString::fromUtf8(nul < 0 ? plain : plain.left(nul)).split(QLatin1Char('\t'));
        QLoginConfig config;
        const bool read = config.Read();
        if (read != (fields.size() >= 4))
            std::abort();
        if (read) {
            const Login expected{fields.at(0), fields.at(1), fields.at(2) == QLatin1String("1"),
                                 fields.at(3) == QLatin1String("1")};
            if (!Same(Of(config), expected))
                std::abort();
            CheckWrittenBack(config);
        }
        FuzzEnv::ClearConfig();
    }
    if (EncVudeveAPI::FastEnc(plain, QByteArray("another-installation").toBase64(), sealed) == 0) {
        WriteFile(sealed);
        QLoginConfig config;
        if (config.Read())
            std::abort();
        FuzzEnv::ClearConfig();
    }
    Facetta::DamagedStores::TakeNotes();
    return 0;
}
