#pragma once

#include <memory>

#include <QString>

class QSaveFile;

// Writes a table as an HTML file that spreadsheet programs open as a sheet. The file is replaced only when
// Close succeeds: a failed or abandoned export leaves the previous file in place.
class CExcelHtmlWriter
{
public:
    CExcelHtmlWriter();
    ~CExcelHtmlWriter();

    // 0 success; 1 the file cannot be created; 2 the header file xls_head.txt (configuration folder, else
    // the default copy in ./BackupCfgFiles) is missing.
    int Open(const QString& path);
    void BeginRow(double heightPt);
    void EndRow();
    void WriteTextCell(const QString& prefix, const QString& text);
    // 0 written; 4 when no file is open; 1 when it could not be written.
    int Close();

    static QString HeaderFilePath();

private:
    void Write(const QByteArray& bytes);

    std::unique_ptr<QSaveFile> m_file;
};
