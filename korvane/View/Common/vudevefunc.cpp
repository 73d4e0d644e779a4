#include "View/Common/vudevefunc.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cstring>
#include <sstream>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextEdit>
#include <QVector>

#include <pugixml.hpp>

#include "koina/cglobaldatacenter.h"
#include "wkl/dscramble.h"
#include "os/osownerfile.h"
#include "os/osregistry.h"
#include "os/oswholefile.h"

namespace {

// The local 8-bit form of the longest leading part of text (whole characters) that fits maxBytes.
QByteArray LocalBytesWithin(const QString& text, int maxBytes)
{
    if (maxBytes <= 0)
        return QByteArray();
    QByteArray all = text.toLocal8Bit();
    if (all.size() <= maxBytes)
        return all;
    QByteArray out;
    const QVector<uint> codePoints = text.toUcs4();
    for (uint cp : codePoints) {
        const QByteArray one = QString::fromUcs4(&cp, 1).toLocal8Bit();
        if (out.size() + one.size() > maxBytes)
            break;
        out.append(one);
    }
    return out;
}

// Writes at most kConvertBufferUnits - 1 code points and the terminating zero.
wchar_t* StoreWide(wchar_t* buffer, const QString& text)
{
    const std::wstring wide = text.toStdWString();
    // wchar_t holds a whole code point here, so cutting never splits a character.
    const size_t count = std::min(wide.size(), size_t(kConvertBufferUnits - 1));
    std::memcpy(buffer, wide.data(), count * sizeof(wchar_t));
    buffer[count] = L'\0';
    return buffer;
}

char* StoreAnsi(char* buffer, const QString& text)
{
    const QByteArray bytes = LocalBytesWithin(text, kConvertBufferUnits - 1);
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    buffer[bytes.size()] = '\0';
    return buffer;
}

QString WideText(const wchar_t* text, int count)
{
    if (!text)
        return QString();
    if (count < 0)
        count = int(std::wcslen(text));
    return QString::fromWCharArray(text, count);
}

// The longest prefix of at most n UTF-16 units whose encoded form has at most n bytes; a surrogate pair
// is kept or dropped whole.
template <class Encode>
QString TruncateByBytes(const QString& text, int n, Encode encode)
{
    if (n <= 0)
        return QString();
    int end = 0;
    int bytes = 0;
    while (end < text.size()) {
        const int step = (text.at(end).isHighSurrogate() && end + 1 < text.size()
                          && text.at(end + 1).isLowSurrogate()) ? 2 : 1;
        if (end + step > n)
            break;
        const int more = encode(text.mid(end, step)).size();
        if (bytes + more > n)
            break;
        bytes += more;
        end += step;
    }
    return text.left(end);
}

QStringList SplitFields(const QString& text)
{
    return text.trimmed().split(QLatin1Char(','));
}

int FieldToInt(const QString& field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

// --- Code pages ----------------------------------------------------------------------------------------

void QStringToAnsiBuffer(const QString& text, char* buffer, unsigned size)
{
    if (!buffer || size == 0)
        return;
    std::memset(buffer, 0, size);
    // The text passes a conversion buffer of kConvertBufferUnits bytes on its way. It is cut at a character
    // boundary: half a multi-byte character would be garbage to every reader.
    const unsigned room = std::min(size - 1, unsigned(kConvertBufferUnits - 1));
    QByteArray fitted = LocalBytesWithin(text, int(room));
    // Readers take the buffer as a zero-terminated text: nothing after an embedded zero reaches them.
    fitted.truncate(int(qstrnlen(fitted.constData(), uint(fitted.size()))));
    std::memcpy(buffer, fitted.constData(), size_t(fitted.size()));
}

void AnsiToQString(const char* text, QString& out)
{
    wchar_t wide[kConvertBufferUnits];
    AnsiToWide(wide, text);
    out = QString::fromWCharArray(wide);
}

wchar_t* AnsiToWide(wchar_t* buffer, const char* text)
{
    if (!buffer)
        return buffer;
    buffer[0] = L'\0';
    if (!text)
        return buffer;
    return StoreWide(buffer, QString::fromLocal8Bit(text));
}

wchar_t* AnsiToWideN(wchar_t* buffer, const char* text, int byteCount)
{
    if (!buffer)
        return buffer;
    buffer[0] = L'\0';
    if (!text)
        return buffer;
    return StoreWide(buffer, QString::fromLocal8Bit(text, byteCount < 0 ? int(std::strlen(text)) : byteCount));
}

char* WideToAnsi(char* buffer, const wchar_t* text)
{
    return WideToAnsiN(buffer, text, -1);
}

char* WideToAnsiN(char* buffer, const wchar_t* text, int wideCount)
{
    if (!buffer)
        return buffer;
    buffer[0] = '\0';
    if (!text)
        return buffer;
    return StoreAnsi(buffer, WideText(text, wideCount));
}

// --- Texts ---------------------------------------------------------------------------------------------

void ElideTextMiddle(const QFontMetrics& metrics, int width, const QString& text, QString& out)
{
    if (metrics.horizontalAdvance(text) <= width) {
        out = text;
        return;
    }
    const int dots = metrics.horizontalAdvance(QStringLiteral("..."));
    const int half = (width - dots) / 2;

    int leftSum = 0;
    int added = 0;
    int lastWidth = 0;
    while (added < text.size() && leftSum < half - 1) {
        lastWidth = metrics.horizontalAdvance(text.at(added));
        leftSum += lastWidth;
        ++added;
    }
    QString left;
    if (added - 1 > 0) {
        left = text.left(added - 1);
        leftSum -= lastWidth;
    }

    const int rightBudget = width - dots - leftSum;
    int rightSum = 0;
    int rightAdded = 0;
    for (int i = text.size() - 1; i >= 1 && rightSum < rightBudget - 1; --i) {
        rightSum += metrics.horizontalAdvance(text.at(i));
        ++rightAdded;
    }
    const QString right = rightAdded > 1 ? text.right(rightAdded - 1) : QString();
    out = left + QStringLiteral("...") + right;
}

QString CombinePath(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString TruncateByUtf8Bytes(const QString& text, int n)
{
    return TruncateByBytes(text, n, [](const QString& s) { return s.toUtf8(); });
}

void TruncateEditByLocal8BitBytes(QLineEdit* edit, int n)
{
    const QString text = edit->text();
    const QString cut = TruncateByLocal8BitBytes(text, n);
    if (cut == text)
        return;
    const int cursor = edit->cursorPosition();
    edit->setText(cut);
    edit->setCursorPosition(qMin(cursor, cut.size()));
}

QString TruncateByLocal8BitBytes(const QString& text, int n)
{
    return TruncateByBytes(text, n, [](const QString& s) { return s.toLocal8Bit(); });
}

bool IsBlankString(const QString& text)
{
    for (QChar c : text) {
        if (c != QLatin1Char(' ') && c != QChar(QChar::ReplacementCharacter))
            return false;
    }
    return true;
}

int IsDigitsOnly(const QString& text)
{
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    return 0;
}

void LimitTextEditLength(QTextEdit* edit, int maxLength)
{
    if (!edit || maxLength < 0)
        return;
    QString text = edit->toPlainText();
    const int excess = text.size() - maxLength;
    if (excess <= 0)
        return;
    const int cursor = edit->textCursor().position();
    // The run just typed lies before the cursor; when the cursor is too near the start, the run reaches past it.
    const int start = std::max(0, std::min(cursor, text.size()) - excess);
    text.remove(start, excess);
    edit->setPlainText(text);
    QTextCursor moved = edit->textCursor();
    moved.setPosition(start);
    edit->setTextCursor(moved);
}

bool ReadFileToString(const QString& path, QString& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    out = QString::fromUtf8(file.readAll());
    return true;
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    return Os::WriteWhole(path, bytes);
}

namespace {
QByteArray XmlText(const pugi::xml_document& document)
{
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(text.str());
}
} // namespace

bool SaveXmlWhole(const pugi::xml_document& document, const QString& path)
{
    return WriteFileWhole(path, XmlText(document));
}

bool SaveSecretXmlWhole(const pugi::xml_document& document, const QString& path)
{
    return Os::WriteOwnerOnlyWhole(path, XmlText(document));
}

int FormatIPv4(quint32 address, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return -1;
    const int written = std::snprintf(buffer, size_t(size), "%d.%d.%d.%d", int(address & 0xFF),
                                      int((address >> 8) & 0xFF), int((address >> 16) & 0xFF),
                                      int((address >> 24) & 0xFF));
    return (written < 0 || written >= size) ? -1 : written;
}

QRect ParseRectText(const QString& text)
{
    const QStringList fields = SplitFields(text);
    if (fields.size() != 4)
        return QRect();
    const int left = FieldToInt(fields.at(0));
    const int top = FieldToInt(fields.at(1));
    const int right = FieldToInt(fields.at(2));
    const int bottom = FieldToInt(fields.at(3));
    return QRect(left, top, right - left, bottom - top);
}

QSize ParseSizeText(const QString& text)
{
    const QStringList fields = SplitFields(text);
    if (fields.size() != 2)
        return QSize(0, 0);
    return QSize(FieldToInt(fields.at(0)), FieldToInt(fields.at(1)));
}

QColor ParseColorText(const QString& text)
{
    const QStringList fields = SplitFields(text);
    if (fields.size() != 3)
        return QColor();
    const int red = FieldToInt(fields.at(0));
    const int green = FieldToInt(fields.at(1));
    const int blue = FieldToInt(fields.at(2));
    auto inRange = [](int v) { return v >= 0 && v <= 255; };
    if (!inRange(red) || !inRange(green) || !inRange(blue))
        return QColor();
    return QColor(red, green, blue);
}

QString HexTextToDecimal(const QString& text)
{
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok, 16);
    return QString::number(ok ? value : 0u);
}

QString DecimalTextToHex(const QString& text)
{
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok, 10);
    return QString::number(ok ? value : 0u, 16).toUpper();
}

QString ScrambleText(const QString& text)
{
    return wkl::ScrambleText(text);
}

QString UnscrambleText(const QString& text)
{
    return wkl::UnscrambleText(text);
}

// --- Paths and folders ---------------------------------------------------------------------------------

QString GetConfigDirectory()
{
    const std::string dir = Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath();
    return QString::fromLocal8Bit(dir.c_str(), int(dir.size()));
}

QString GetConfigDirectoryUnderC()
{
    const std::string dir = Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPathUnderC();
    return QString::fromLocal8Bit(dir.c_str(), int(dir.size()));
}

QString JoinConfigPath(const QString& name)
{
    return QString::fromLocal8Bit(GetConfigDirectory().toLocal8Bit() + '/' + name.toLocal8Bit());
}

QString GetConfigFilePath(const QString& name)
{
    QDir dir(GetConfigDirectory());
    if (name.isEmpty())
        return dir.absolutePath();
    QString normalized = name;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = normalized.split(QLatin1Char('/'));
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (dir.cd(part))
            continue;
        // cd and mkdir work on the folder's own name; a file of that name makes both fail.
        if (!dir.mkdir(part) || !dir.cd(part))
            return name;
    }
    return dir.absoluteFilePath(parts.last());
}

int CreateMultiLevelDir(const char* path)
{
    if (!path)
        return -1;
    const size_t length = std::strlen(path);
    if (length == 0)
        return -1;
    char buffer[256];
    // A longer path would be cut short and its folders made under wrong names.
    if (length >= sizeof(buffer))
        return -1;
    std::memcpy(buffer, path, length + 1);
    // Stored paths may carry "\"; on this platform only "/" separates folders.
    std::replace(buffer, buffer + length, '\\', '/');
    if (QFileInfo::exists(QString::fromLocal8Bit(buffer, int(length))))
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if (buffer[i] != '/')
            continue;
        const QString folder = QString::fromLocal8Bit(buffer, int(i));
        if (QFileInfo(folder).isDir())
            continue;
        if (!QDir().mkdir(folder))
            return -1;
    }
    return 0;
}

// --- Probe ---------------------------------------------------------------------------------------------

int GetExcelGeneration()
{
    Os::HKEY application = nullptr;
    if (Os::RegOpenKeyEx(Os::HKEY_CLASSES_ROOT, QStringLiteral("Excel.Application"), &application) != Os::ERROR_SUCCESS)
        return 0;
    Os::HKEY curVer = nullptr;
    const long opened = Os::RegOpenKeyEx(application, QStringLiteral("CurVer"), &curVer);
    Os::RegCloseKey(application);
    if (opened != Os::ERROR_SUCCESS)
        return 0;
    quint32 type = Os::REG_NONE;
    QString value;
    const long read = Os::RegQueryValueEx(curVer, QString(), &type, &value);
    Os::RegCloseKey(curVer);
    // The value is read into a buffer of 500 bytes; a longer one does not fit.
    if (read != Os::ERROR_SUCCESS || type != Os::REG_SZ || (value.size() + 1) * 2 > 500)
        return 0;
    return ExcelGenerationOfVersion(value);
}

int ExcelGenerationOfVersion(const QString& versionText)
{
    const QString last = versionText.split(QLatin1Char('.')).last();
    bool ok = false;
    int version = last.trimmed().toInt(&ok);
    if (!ok)
        version = 0;
    switch (version) {
    case 0: case 1: case 2: case 3: case 5: case 6: case 8: case 9: case 10: case 11:
        return 1;
    default:
        return 2;
    }
}
