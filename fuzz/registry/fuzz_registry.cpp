// registry.ini as the client reads it: the local NVR's install folder from its uninstall key and the
// spreadsheet program's version from its class key; then both written as an installer would, into the file
// as it is. Whatever the file holds, the NVR program is either none or an absolute path below a folder, the
// version gives a known generation, a value written reads back as written, and the values read before the
// writes that the writes did not touch read as before.
#include <cstdlib>

#include <QDir>
#include <QStringList>

#include "LocalNvr/localvaultorctrl.h"
#include "View/Common/vudevefunc.h"
#include "fuzzenv.h"
#include "os/osregistry.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

const QLatin1String kUninstallKey("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vaultor");

void CheckProgramPath()
{
    const QString program = InstalledProgramPath();
    if (!program.isEmpty()
        && (QDir::isRelativePath(program) || !program.endsWith(QLatin1String("/Vaultor/Vaultor"))
            || QDir::cleanPath(program) != program))
        abort();
}

void CheckGeneration()
{
    const int generation = GetExcelGeneration();
    if (generation < 0 || generation > 2)
        abort();
}

// A value of the key, as text; the null text when the key or the value is missing.
QString Value(Os::HKEY root, const QString& subKey, const QString& name)
{
    Os::HKEY key = nullptr;
    if (Os::RegOpenKeyEx(root, subKey, &key) != Os::ERROR_SUCCESS)
        return QString();
    QString text;
    quint32 type = Os::REG_NONE;
    const long read = Os::RegQueryValueEx(key, name, &type, &text);
    Os::RegCloseKey(key);
    if (read != Os::ERROR_SUCCESS)
        return QString();
    if (type != Os::REG_SZ && type != Os::REG_DWORD)
        abort();
    return text.isNull() ? QStringLiteral("") : text;
}

void Set(Os::HKEY root, const QString& subKey, const QString& name, const QString& text)
{
    Os::HKEY key = nullptr;
    if (Os::RegCreateKeyEx(root, subKey, &key) != Os::ERROR_SUCCESS || !key)
        abort();
    if (Os::RegSetValueEx(key, name, text) != Os::ERROR_SUCCESS)
        abort();
    Os::RegCloseKey(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnv::WriteConfig(QStringLiteral("registry.ini"), data, size);
    CheckProgramPath();
    CheckGeneration();
    const QString version = Value(Os::HKEY_CLASSES_ROOT, QStringLiteral("Excel.Application\\CurVer"), QString());
    const QString other = Value(Os::HKEY_LOCAL_MACHINE, kUninstallKey, QStringLiteral("DisplayName"));
    const QString user = Value(Os::HKEY_CURRENT_USER, QStringLiteral("Software\\Korvane"), QStringLiteral("Directory"));

    Set(Os::HKEY_LOCAL_MACHINE, kUninstallKey, QStringLiteral("Directory"), QStringLiteral("C:\\Program Files\\NVR"));
    if (Value(Os::HKEY_LOCAL_MACHINE, kUninstallKey, QStringLiteral("Directory")) != QLatin1String("C:\\Program Files\\NVR"))
        abort();
    CheckProgramPath();
    Set(Os::HKEY_LOCAL_MACHINE, kUninstallKey, QStringLiteral("Directory"), QStringLiteral("/opt/nvr/"));
    if (InstalledProgramPath() != QLatin1String("/opt/nvr/Vaultor/Vaultor"))
        abort();
    if (Value(Os::HKEY_CLASSES_ROOT, QStringLiteral("Excel.Application\\CurVer"), QString()) != version)
        abort();
    Set(Os::HKEY_CLASSES_ROOT, QStringLiteral("Excel.Application\\CurVer"), QString(),
        QStringLiteral("Excel.Application.16"));
    if (GetExcelGeneration() != ExcelGenerationOfVersion(QStringLiteral("Excel.Application.16")))
        abort();
    if (Value(Os::HKEY_LOCAL_MACHINE, kUninstallKey, QStringLiteral("DisplayName")) != other
        || Value(Os::HKEY_CURRENT_USER, QStringLiteral("Software\\Korvane"), QStringLiteral("Directory")) != user)
        abort();
    FuzzEnv::ClearConfig();
    return 0;
}
