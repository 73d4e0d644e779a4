/*
 * Turns styled cell texts into a one-sheet .xlsx workbook through libxlsxwriter. OpenExcel creates
 * a temporary file beside the target and builds the workbook with its three formats; cells then
 * arrive singly, merged or as queued blocks, and SaveExcel flushes the queue, sets column widths,
 * closes the workbook and renames the file into place. Writing state is dropped in Discard, which
 * the failure paths share, so a failed save leaves no temporary file behind. CloseExcel also
 * empties what a read left. Callers count rows and columns from 1, while the library and m_widths
 * count from 0.
 */
#include "facetta/zrexcelfunction.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include "os/osownerfile.h"

namespace Facetta {

namespace {

// The sheet's limits: rows and columns from 1.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

std::atomic<int> g_excelVersion{AxExcelNew};

// Must hold before a position is cast to the library's types: lxw_col_t has 16 bits, so column
// 65537 would otherwise wrap round to the first column.
bool InSheet(int row, int column)
{
    return row >= 1 && row <= kMaxRows && column >= 1 && column <= kMaxColumns;
}

// Width of a text in the sheet's character units: the longest line, wide (East Asian) characters twice.
int TextWidth(const QString& text)
{
    // For "ab" followed by a line of two Chinese characters the lines measure 2 and 4, so the
    // result is 4. The last line has no line break after it, hence the final qMax on return.
    int widest = 0;
    int current = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            widest = qMax(widest, current);
            current = 0;
        } else {
            current += c.unicode() >= 0x1100 ? 2 : 1;
        }
    }
    return qMax(widest, current);
}

} // namespace

ZrExcelFunction::ZrExcelFunction(QObject* parent)
    : QObject(parent)
{
}

// A workbook not yet saved is dropped here together with its temporary file.
ZrExcelFunction::~ZrExcelFunction()
{
    CloseExcel();
}

QString ZrExcelFunction::GetExcelFileFilter(bool forReading)
{
    Q_UNUSED(forReading)
    return tr("Excel files (*.xlsx)");
}

AxExcelVersion_e ZrExcelFunction::CheckExcelVersion()
{
    return AxExcelVersion_e(g_excelVersion.load());
}

void ZrExcelFunction::SetExcelVersion(AxExcelVersion_e version)
{
    g_excelVersion.store(int(version));
}

// The message outlives later successful cell writes, so a caller may check once after a whole run
// of cells; OpenExcel clears it.
void ZrExcelFunction::SetError(const QString& text)
{
    m_errorMsg = text;
}

bool ZrExcelFunction::OpenExcel(const QString& path, bool write, Os::WholeFile::Rights rights)
{
    // Whatever was open goes first: an unsaved workbook is lost, and cells read earlier are
    // forgotten, even when this call then fails.
    CloseExcel();
    m_errorMsg.clear();
    if (path.isEmpty()) {
        SetError(tr("No workbook file was given."));
        return false;
    }
    if (!write)
        return ReadWorkbook(path);

    const QFileInfo target(path);
    if (target.isDir()) {
        SetError(tr("%1 is a folder.").arg(path));
        return false;
    }
    if (!target.absoluteDir().exists()) {
        SetError(tr("The folder of %1 does not exist.").arg(path));
        return false;
    }
    // The workbook is written beside its target, so that the final rename stays on one file system.
    QTemporaryFile temp(target.absolutePath() + QLatin1String("/.") + target.fileName() + QLatin1String(".XXXXXX"));
    // Otherwise the file would vanish when temp goes out of scope at the end of this method. From
    // here on Discard removes it, by way of m_tempPath.
    temp.setAutoRemove(false);
    if (!temp.open()) {
        SetError(tr("Cannot write %1: %2").arg(path, temp.errorString()));
        return false;
    }
    m_tempPath = temp.fileName();
    // Only the reserved name is needed; the library opens the file again by path when the workbook
    // is closed.
    temp.close();
    m_targetPath = target.absoluteFilePath();
    m_rights = rights;

    m_workbook = workbook_new(QFile::encodeName(m_tempPath).constData());
    m_worksheet = m_workbook ? workbook_add_worksheet(m_workbook, "Sheet1") : nullptr;
    if (!m_worksheet) {
        SetError(tr("Cannot create the workbook %1.").arg(path));
        Discard();
        return false;
    }

    // The formats belong to the workbook and are freed with it; m_formats merely points at them.
    lxw_format* title = workbook_add_format(m_workbook);
    format_set_bold(title);
    format_set_font_size(title, 14);
    format_set_align(title, LXW_ALIGN_CENTER);
    format_set_align(title, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(title, LXW_BORDER_THIN);
    m_formats[StyleTitle] = title;

    lxw_format* header = workbook_add_format(m_workbook);
    format_set_bold(header);
    format_set_bg_color(header, 0xD9D9D9);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_align(header, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(header);
    format_set_border(header, LXW_BORDER_THIN);
    m_formats[StyleHeader] = header;

    lxw_format* content = workbook_add_format(m_workbook);
    format_set_align(content, LXW_ALIGN_LEFT);
    format_set_align(content, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(content);
    format_set_border(content, LXW_BORDER_THIN);
    m_formats[StyleContent] = content;

    m_style = StyleContent;
    return true;
}

// Ends writing without touching the target or the error text, so callers can set the error before
// or after it. Calling it with nothing open does no harm.
void ZrExcelFunction::Discard()
{
    // Frees the worksheet and formats too, which is why their pointers are only reset below.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
    m_workbook = nullptr;
    m_worksheet = nullptr;
    for (lxw_format*& format : m_formats)
        format = nullptr;
    if (!m_tempPath.isEmpty())
        QFile::remove(m_tempPath);
    m_tempPath.clear();
    m_targetPath.clear();
    m_pending.clear();
    m_blockColumns = 0;
    m_widths.clear();
}

void ZrExcelFunction::CloseExcel()
{
    Discard();
    m_cells.clear();
    m_uncomputed.clear();
    m_merged.clear();
    m_rowCount = 0;
    m_columnCount = 0;
}

void ZrExcelFunction::SetExcelTitleProperty()
{
    m_style = StyleTitle;
}

void ZrExcelFunction::SetCellHeaderProperty()
{
    m_style = StyleHeader;
}

void ZrExcelFunction::SetCellContextProperty()
{
    m_style = StyleContent;
}

// A column seen for the first time starts at 0, the value operator[] inserts. The column here
// counts from 0.
void ZrExcelFunction::NoteWidth(int column, const QString& text)
{
    int& widest = m_widths[column];
    widest = qMax(widest, TextWidth(text));
}

bool ZrExcelFunction::WriteCell(int row, int column, const QString& text, Style style)
{
    if (!m_worksheet) {
        SetError(tr("No workbook is open for writing."));
        return false;
    }
    if (!InSheet(row, column)) {
        SetError(tr("The cell at row %1, column %2 lies outside the sheet.").arg(row).arg(column));
        return false;
    }
    // An empty text still yields a formatted blank cell, so borders stay unbroken. A text beyond
    // the format's 32,767 characters is refused with an error.
    const lxw_error result = worksheet_write_string(m_worksheet, lxw_row_t(row - 1), lxw_col_t(column - 1),
                                                    text.toUtf8().constData(), m_formats[style]);
    if (result != LXW_NO_ERROR) {
        SetError(tr("Cannot write the cell at row %1, column %2: %3").arg(row).arg(column).arg(
            QString::fromUtf8(lxw_strerror(result))));
        return false;
    }
    NoteWidth(column - 1, text);
    return true;
}

bool ZrExcelFunction::SetMergeCellValue(int firstRow, int firstColumn, int lastRow, int lastColumn,
                                        const QString& text)
{
    if (!m_worksheet) {
        SetError(tr("No workbook is open for writing."));
        return false;
    }
    if (!InSheet(firstRow, firstColumn) || !InSheet(lastRow, lastColumn) || lastRow < firstRow ||
        lastColumn < firstColumn) {
        SetError(tr("The cell range %1,%2 to %3,%4 does not fit the sheet.")
                     .arg(firstRow).arg(firstColumn).arg(lastRow).arg(lastColumn));
        return false;
    }
    // The library refuses to merge a single cell. Written this way, the text counts towards its
    // column's width, and a title leaves the row height as it is.
    if (firstRow == lastRow && firstColumn == lastColumn)
        return WriteCell(firstRow, firstColumn, text, m_style);
    const lxw_error result =
        worksheet_merge_range(m_worksheet, lxw_row_t(firstRow - 1), lxw_col_t(firstColumn - 1),
                              lxw_row_t(lastRow - 1), lxw_col_t(lastColumn - 1), text.toUtf8().constData(),
                              m_formats[m_style]);
    if (result != LXW_NO_ERROR) {
        SetError(tr("Cannot merge the cells: %1").arg(QString::fromUtf8(lxw_strerror(result))));
        return false;
    }
    // Height in points: a one-line title gets 15 * 1 + 10 = 25, a two-line one 40. All of it goes
    // to the first row of the range.
    if (m_style == StyleTitle) {
        // The title's larger font needs a taller row. (A merged text spans its columns, so it widens none.)
        const double height = 15.0 * qMax(1, int(text.count(QLatin1Char('\n'))) + 1) + 10.0;
        worksheet_set_row(m_worksheet, lxw_row_t(firstRow - 1), height, nullptr);
    }
    return true;
}

// Cells still queued from an earlier block are dropped, so EndAddMemoryAndSave has to come before
// the next block begins.
void ZrExcelFunction::BeginAddMemory(int columns, int firstRow, int firstColumn)
{
    m_pending.clear();
    m_blockColumns = columns;
    m_blockRow = firstRow;
    m_blockColumn = firstColumn;
}

// The style is stored with the text, so one block can mix header and content cells; changing the
// style later does not affect cells already queued.
void ZrExcelFunction::AddCellValue(const QString& text)
{
    m_pending.append({text, m_style});
}

void ZrExcelFunction::AddNoAutoTranCellValue(const QString& text)
{
    // Every cell is written as text, so the two differ in name only.
    AddCellValue(text);
}

// Places the queued cells row by row. With 3 columns from row 2, column 1, the cell at index 7
// lands in row 2 + 7 / 3 = 4, column 1 + 7 % 3 = 2. The queue is emptied first, so a failure
// leaves nothing to retry, though cells before the failing one stay in the sheet.
bool ZrExcelFunction::EndAddMemoryAndSave()
{
    const QVector<PendingCell> cells = m_pending;
    m_pending.clear();
    if (cells.isEmpty())
        return true;
    if (m_blockColumns <= 0) {
        SetError(tr("Cells were added without a block."));
        return false;
    }
    for (int i = 0; i < cells.size(); ++i) {
        if (!WriteCell(m_blockRow + i / m_blockColumns, m_blockColumn + i % m_blockColumns, cells[i].text,
                       cells[i].style))
            return false;
    }
    return true;
}

// Ends the workbook whether it succeeds or fails; another save needs a new OpenExcel.
bool ZrExcelFunction::SaveExcel()
{
    if (!m_workbook) {
        SetError(tr("No workbook is open for writing."));
        return false;
    }
    if (!m_pending.isEmpty() && !EndAddMemoryAndSave()) {
        Discard();
        return false;
    }
    // Two characters of padding, held between 8 and 80: a widest line of 3 gives 8, 20 gives 22,
    // and 100 gives 80, where wrapping takes over for header and content cells.
    for (auto it = m_widths.cbegin(); it != m_widths.cend(); ++it)
        worksheet_set_column(m_worksheet, lxw_col_t(it.key()), lxw_col_t(it.key()),
                             qBound(8, it.value() + 2, 80), nullptr);

    // The member is emptied before closing because Discard, called on the failure path, would free
    // the same workbook a second time.
    lxw_workbook* workbook = m_workbook;
    m_workbook = nullptr;  // closing frees it, whatever the result
    m_worksheet = nullptr;
    const lxw_error result = workbook_close(workbook);
    const QString target = m_targetPath;
    if (result != LXW_NO_ERROR) {
        SetError(tr("Cannot write %1: %2").arg(target, QString::fromUtf8(lxw_strerror(result))));
        Discard();
        return false;
    }
    // An owner-only workbook is so whatever the old file allowed; any other takes the permissions of the
    // one it replaces.
    const QFileInfo old(target);
    const QFileDevice::Permissions usual = old.exists() ? old.permissions()
                                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                              QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const bool ownerOnly = m_rights == Os::WholeFile::Rights::OwnerOnly;
    // Rights are set before the rename, so the target never appears with the wrong ones. Failing
    // to set them stops the save only for an owner-only workbook; otherwise the file keeps the
    // rights it was created with.
    if (!QFile::setPermissions(m_tempPath, ownerOnly ? Os::kOwnerOnlyFile : usual) && ownerOnly) {
        SetError(tr("Cannot write %1: its rights cannot be narrowed to its owner.").arg(target));
        Discard();
        return false;
    }
    // std::rename replaces an existing target in one step on POSIX systems, whereas QFile::rename
    // refuses when the target exists.
    if (std::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(target).constData()) != 0) {
        SetError(tr("Cannot write %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno))));
        Discard();
        return false;
    }
    // The temporary name no longer belongs to this object after the rename, so Discard must not
    // try to remove it.
    m_tempPath.clear();
    Discard();
    return true;
}

} // namespace Facetta
