#pragma once

#include <QString>
#include <QtGlobal>

// The registry of this platform: the file "registry.ini" in the configuration folder, behind calls
// shaped like the system registry's. Key paths are case-insensitive; "\" and "/" both separate parts.
// Values are texts (REG_SZ) or 32-bit numbers (REG_DWORD). Every change is on disk when the call returns.
namespace Os {

struct RegKeyHandle;
using HKEY = RegKeyHandle*;

extern HKEY const HKEY_CLASSES_ROOT;
extern HKEY const HKEY_CURRENT_USER;
extern HKEY const HKEY_LOCAL_MACHINE;

enum RegResult : long {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_INVALID_HANDLE = 6,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_WRITE_FAULT = 29,
};

enum RegType : quint32 {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_DWORD = 4,
};

// Opens an existing key; *result is null on failure. A key opened must be closed with RegCloseKey.
long RegOpenKeyEx(HKEY root, const QString& subKey, HKEY* result);
// Opens a key, creating it (and the keys above it) when missing.
long RegCreateKeyEx(HKEY root, const QString& subKey, HKEY* result);
long RegCloseKey(HKEY key);

// An empty value name is the key's default value. type may be null; the value is given back in the
// out-parameter of its type (text for REG_SZ, number for REG_DWORD; a number read as text is its
// decimal form).
long RegQueryValueEx(HKEY key, const QString& valueName, quint32* type, QString* text, quint32* number = nullptr);
long RegSetValueEx(HKEY key, const QString& valueName, const QString& text);
long RegSetValueEx(HKEY key, const QString& valueName, quint32 number);
long RegDeleteValue(HKEY key, const QString& valueName);
// Deletes a key with no sub-keys and all its values.
long RegDeleteKey(HKEY root, const QString& subKey);

// The file behind it all.
QString RegistryFilePath();

} // namespace Os
