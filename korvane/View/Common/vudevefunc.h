#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

class QLineEdit;

class QByteArray;
class QFontMetrics;
class QTextEdit;
namespace pugi {
class xml_document;
}

// Small shared functions: texts between Qt strings and the system's 8-bit code page (UTF-8 on this
// platform), shortening texts, paths below the configuration folder, probes and parsers.
// None keeps state; all but the widget ones may run on any thread.

// Size, in units, of every buffer the 8-bit and wide conversions write into.
constexpr int kConvertBufferUnits = 1024;

// --- Code pages ----------------------------------------------------------------------------------------
// Fills the buffer with the text in the system code page, zero-terminated and never longer than size - 1
// bytes; a character that does not fit whole is left out rather than cut in half.
void QStringToAnsiBuffer(const QString& text, char* buffer, unsigned size);
void AnsiToQString(const char* text, QString& out);
// The buffer functions take buffers of kConvertBufferUnits units, zero-terminate them and return them.
// Output that needs more room ends at the last whole character that fits.
wchar_t* AnsiToWide(wchar_t* buffer, const char* text);
wchar_t* AnsiToWideN(wchar_t* buffer, const char* text, int byteCount);
char* WideToAnsi(char* buffer, const wchar_t* text);
char* WideToAnsiN(char* buffer, const wchar_t* text, int wideCount);

// --- Texts ---------------------------------------------------------------------------------------------
// Shortens a text that is wider than width in its middle, with "...".
void ElideTextMiddle(const QFontMetrics& metrics, int width, const QString& text, QString& out);
QString CombinePath(const QString& folder, const QString& name);
// The longest leading part of at most n characters whose UTF-8 (resp. local 8-bit) form has at most n bytes.
QString TruncateByUtf8Bytes(const QString& text, int n);
QString TruncateByLocal8BitBytes(const QString& text, int n);
// Cuts an edit's text so that its local 8-bit form has at most n bytes, with the cursor kept where it was
// (at most the new end); a text that fits is left alone, undo history and all.
void TruncateEditByLocal8BitBytes(QLineEdit* edit, int n);
// True when nothing is left after removing every ASCII space and every U+FFFD.
bool IsBlankString(const QString& text);
// 0 when every character is a digit 0 to 9 (also for an empty text), -1 otherwise.
int IsDigitsOnly(const QString& text);
// Cuts the edit's plain text back to maxLength characters by removing what was typed just before the cursor.
void LimitTextEditLength(QTextEdit* edit, int maxLength);
bool ReadFileToString(const QString& path, QString& out);
// Replaces the file in one step: a reader sees the old content or the new, and a failed write leaves the
// old file as it was. False when the file could not be written.
bool WriteFileWhole(const QString& path, const QByteArray& bytes);
// The document as UTF-8 text indented with tabs, written whole as above.
bool SaveXmlWhole(const pugi::xml_document& document, const QString& path);
// The same for a document that holds passwords or other secrets: the file is the owner's alone.
bool SaveSecretXmlWhole(const pugi::xml_document& document, const QString& path);
// "%d.%d.%d.%d", lowest byte first. The number of characters written, or -1 when the buffer is too small.
int FormatIPv4(quint32 address, char* buffer, int size);
// "left,top,right,bottom"; an empty rectangle unless exactly four fields.
QRect ParseRectText(const QString& text);
// "width,height"; (0, 0) unless exactly two fields.
QSize ParseSizeText(const QString& text);
// "red,green,blue"; an invalid colour unless exactly three fields.
QColor ParseColorText(const QString& text);
QString HexTextToDecimal(const QString& text);
QString DecimalTextToHex(const QString& text);
// Reversible obfuscation of two access-control database columns (not a protection of secrets).
QString ScrambleText(const QString& text);
QString UnscrambleText(const QString& text);

// --- Paths and folders ---------------------------------------------------------------------------------
QString GetConfigDirectory();
QString GetConfigDirectoryUnderC();
QString JoinConfigPath(const QString& name);
// The absolute path of name ("/" or "\" separators) below the configuration folder, creating the folders
// on the way (never the last part). Empty name: the folder itself. When a folder can neither be entered
// nor created, the name is returned unchanged.
QString GetConfigFilePath(const QString& name);
// Creates every folder of the path that is followed by a separator. 0 on success (also when the path
// exists), -1 when a folder cannot be made or the path does not fit 255 characters.
int CreateMultiLevelDir(const char* path);

// --- Probe ---------------------------------------------------------------------------------------------
// 0 when no spreadsheet program is registered, 1 for an old generation, 2 for a newer one.
int GetExcelGeneration();
// The generation of a registered version text such as "Excel.Application.16".
int ExcelGenerationOfVersion(const QString& versionText);
