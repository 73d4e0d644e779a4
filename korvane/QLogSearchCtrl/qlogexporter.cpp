/*
 * Turns log records into rows of text and writes them in one of four formats, with one writer
 * function for each pair of format and kind of log. Control runs from OnBtnExport through AskPath
 * to ExportTo, which picks the writer by suffix and kind. Client records are fetched again into
 * m_exportList, which the client writers then read, so FetchClientRecords has to come first; alarm
 * and device records come through callbacks from m_source. ClientRow and AlarmRow make the cell
 * texts, and XmlList, TextFile, ExcelTable and WritePdf do the output, each telling by a bool
 * whether it was completed.
 */
#include "QLogSearchCtrl/qlogexporter.h"

#include <cstdio>
#include <cstring>

#include <pugixml.hpp>

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTextEdit>

#include "View/Common/cexcelhtmlwriter.h"
#include "QLogSearchCtrl/logexportsource.h"
#include "QLogSearchCtrl/lognametables.h"
#include "View/Common/asksavefilepath.h"
#include "View/Common/channelidfunc.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "orbsdk/orbsdkalarmquery.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"
#include "os/oswholefile.h"

namespace {
// The title cell has to span the whole table, so the colspan follows the column count: 4 for the
// system log, 5 for the device log, 7 for the operate and alarm logs.
const char kTitlePrefix4[] =
    "  <td colspan=4 class=xl30  style='border-bottom: 0.5 pt solid black;border-top:none;' >\n";
const char kTitlePrefix5[] =
    "  <td colspan=5 class=xl30  style='border-bottom: 0.5 pt solid black;border-top:none;' >\n";
const char kTitlePrefix7[] =
    "  <td colspan=7 class=xl30  style='border-bottom: 0.5 pt solid black;border-top:none;' >\n";
const char kHeadPrefix[] =
    "  <td rowspan=1 class=xl32  style='border-bottom: 0.5 pt solid black;border-top:none;' >\n";
const char kCellPrefix[] =
    "  <td rowspan=1 class=xl41  style='border-bottom: 0.5 pt solid black;border-top:none;' >\n";
const char kFilter[] = "EXCEL files (*.xls);;XML files (*.xml)";

// __FILE__ and __LINE__ name this helper for every call, so the function argument is what tells
// the callers apart. The text goes through "%s", so a percent sign in it is not read as a format.
void LogFailure(const char* function, const char* text)
{
    wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, function, "", 2, "%s", text);
}

// At most maxBytes of the UTF-8 text, never ending inside a character.
QByteArray Cut(const QByteArray& utf8, int maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8;
    // utf8[length] is the first byte left out; while it is a continuation byte (10xxxxxx) the cut
    // would split a character. "aé" is 61 C3 A9: at 2 bytes the cut moves back from A9 to length 1
    // and leaves "a".
    int length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80)
        --length;
    return utf8.left(length);
}

QString Cut(const QString& text, int maxBytes)
{
    return QString::fromUtf8(Cut(text.toUtf8(), maxBytes));
}

// The array is taken by reference so that N is its real size. strnlen stops there, so a field
// filled to its last byte without a terminating zero is still read within bounds.
template <size_t N>
QString Field(const char (&field)[N])
{
    return QString::fromUtf8(field, static_cast<int>(strnlen(field, N)));
}

QString TimeText(int64_t secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The texts of one client record as the client table shows them.
struct ClientRow
{
    QString time, user, typeName, device, channel, detail;

    explicit ClientRow(const Nexa::ClientLogInfo& info)
        : time(TimeText(info.nTime)), user(Field(info.szUserName)),
          typeName(LogNameTables::GetClientRecordTypeName(info.nLogType)), device(Field(info.szDeviceName)),
          channel(Field(info.szChannelName)), detail(Field(info.szDetail))
    {
    }
};

// The texts of one alarm record as the alarm table shows them; textTypeName is the name the text and PDF
// formats give the alarm type.
struct AlarmRow
{
    QString time, typeName, textTypeName, status, device, source, processing;

    explicit AlarmRow(const OrbSdk::AlarmLogRecord& record)
    {
        // QByteArray copies the bytes and adds a terminating zero, so constData() below can be
        // passed on as a C string even when the record's field has none.
        const QByteArray deviceIdText(record.szDeviceId, static_cast<int>(strnlen(record.szDeviceId, sizeof(record.szDeviceId))));
        const QByteArray extra(record.szExtraText, static_cast<int>(strnlen(record.szExtraText, sizeof(record.szExtraText))));
        time = TimeText(record.nAlarmTime);
        typeName = LogNameTables::GetAlarmTypeText(record.nAlarmType, extra.constData());
        // Types below 15 take the name held 20 places further on in the client log names, so type
        // 3 is looked up as 23; from 15 on both names are the same.
        textTypeName = record.nAlarmType < 15 ? LogNameTables::GetClientLogTypeName(record.nAlarmType + 20) : typeName;
        status = LogNameTables::GetEventStatusName(record.nStatus);
        device = QString::fromStdString(GetDeviceNameById(deviceIdText.toLongLong()));
        source = QString::fromStdString(
            LogNameTables::GetAlarmChannelName(deviceIdText.constData(), record.nChannel, record.nAlarmType));
        processing = LogNameTables::GetDealStateName(record.nDealState);
        const QString note = Field(record.szDealText);
        if (!note.isEmpty())
            processing += QLatin1Char('(') + note + QLatin1Char(')');
    }
};

// The device detail as the XML list takes it: line-break escapes, quotes and angle brackets would read as
// markup or break the record's quoting.
QString CleanDetail(const QString& detail)
{
    // Each character yields one character and the escape pair two, so the result is as long as the
    // input: a\n<b>, with a backslash and an n, becomes "a  -b-".
    QString out;
    out.reserve(detail.size());
    for (int i = 0; i < detail.size(); ++i) {
        const QChar c = detail.at(i);
        if (c == QLatin1Char('\\') && i + 1 < detail.size() && detail.at(i + 1) == QLatin1Char('n')) {
            out += QLatin1String("  ");
            ++i;
        } else if (c == QLatin1Char('"')) {
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            out += QLatin1Char('-');
        } else {
            out += c;
        }
    }
    return out;
}

// pugixml's output into a file that replaces the target only when committed.
class SaveFileWriter : public pugi::xml_writer
{
public:
    explicit SaveFileWriter(Os::WholeFile& file) : m_file(file) {}
    void write(const void* data, size_t size) override
    {
        m_file.Write(static_cast<const char*>(data), static_cast<qint64>(size));
    }

private:
    Os::WholeFile& m_file;
};

// One XML list: a declaration, the root and one element per record text.
class XmlList
{
public:
    // The record name is kept as a pointer, so it has to outlive the list; the callers pass
    // literals. The declaration is appended before the root because XML allows it only at the very
    // start of a document.
    XmlList(const char* root, const char* record) : m_record(record)
    {
        pugi::xml_node declaration = m_document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        m_root = m_document.append_child(root);
    }
    void Add(const QByteArray& text)
    {
        // The whole record becomes the element's text, not attributes. pugixml copies it up to its
        // first zero byte and escapes & and < when saving.
        m_root.append_child(m_record).append_child(pugi::node_pcdata).set_value(text.constData());
    }
    bool Save(const QString& path)
    {
        Os::WholeFile file(path);
        if (!file.Open())
            return false;
        SaveFileWriter writer(file);
        m_document.save(writer, "\t", pugi::format_indent, pugi::encoding_auto);
        return file.Commit();
    }

private:
    pugi::xml_document m_document;
    pugi::xml_node m_root;
    const char* m_record;
};

// A tab-separated text, every line ended by CR LF.
class TextFile
{
public:
    // A constructor has no result, so the outcome of Open is kept in m_open; writers ask IsOpen
    // before the first Line, as Line itself does not check.
    explicit TextFile(const QString& path) : m_file(path) { m_open = m_file.Open(); }
    bool IsOpen() const { return m_open; }
    void Line(const QString& text) { m_file.Write(text.toUtf8() + "\r\n"); }
    bool Commit() { return m_open && m_file.Commit(); }

private:
    Os::WholeFile m_file;
    bool m_open = false;
};

// The header texts of the first columns of the shown table.
QStringList HeaderTexts(const QAbstractItemModel* model, int columns)
{
    QStringList texts;
    for (int i = 0; i < columns; ++i)
        texts << (model ? model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() : QString());
    return texts;
}

// Writes the spreadsheet table: title row, header row, then the rows.
class ExcelTable
{
public:
    ExcelTable(const char* function, const char* openFailure, const char* headFailure)
        : m_function(function), m_openFailure(openFailure), m_headFailure(headFailure)
    {
    }
    bool Open(const QString& path, const char* titlePrefix, const QString& title, const QStringList& headers)
    {
        const int result = m_writer.Open(path);
        // Result 1 logs the open failure and 2 the head failure, and the writers then give up
        // before their first record. The title and the headers are written here, so they stand
        // ahead of the rows that the writers add through Row.
        if (result == 1 || result == 2) {
            LogFailure(m_function, result == 1 ? m_openFailure : m_headFailure);
            return false;
        }
        m_writer.BeginRow(30);
        m_writer.WriteTextCell(QString::fromLatin1(titlePrefix),
                               title + QDateTime::currentDateTime().toString(QStringLiteral("(yyyy-MM-dd-hh-mm-ss)")));
        m_writer.EndRow();
        Row(headers, kHeadPrefix);
        return true;
    }
    void Row(const QStringList& cells, const char* prefix = kCellPrefix)
    {
        m_writer.BeginRow(20);
        for (const QString& cell : cells)
            m_writer.WriteTextCell(QString::fromLatin1(prefix), cell);
        m_writer.EndRow();
    }
    bool Close() { return m_writer.Close() == 0; }

private:
    CExcelHtmlWriter m_writer;
    const char* m_function;
    const char* m_openFailure;
    const char* m_headFailure;
};

QString Number(int number)
{
    return QString::number(number);
}
} // namespace

// source is neither owned nor checked for null, so it must be valid and outlive the exporter's
// last use of it.
QLogExporter::QLogExporter(QWidget* page, ILogExportSource* source) : m_page(page), m_source(source) {}

QLogExporter::~QLogExporter()
{
    ClearClientRecords();
}

QString QLogExporter::DefaultFileName(const QString& modeItemText, const QString& selectionText,
                                      const QDateTime& now)
{
    // The three texts are filled in by one arg() call, so a "%2" inside the item text stays as it
    // is instead of being taken for a place marker.
    return QStringLiteral("%1(%2)-%3")
        .arg(modeItemText, selectionText, now.toString(QStringLiteral("yyyy-MM-dd_hh_mm_ss")));
}

bool QLogExporter::IsOperateLog() const
{
    return m_source->ExportKind() == ILogExportSource::OperateLog;
}

void QLogExporter::ClearClientRecords()
{
    // The entries hold plain pointers that belong to this class, so the records are deleted here
    // before the entries go. Pointers taken from ClientRecords() die with them at the next fetch.
    for (auto& entry : m_exportList)
        delete entry.second;
    m_exportList.clear();
}

QString QLogExporter::AskPath() const
{
    const QString name = DefaultFileName(m_source->ExportModeItemText(), m_source->ExportSelectionText(),
                                         QDateTime::currentDateTime());
    return AskSaveFilePath(m_page, tr("Save as..."), name, QString::fromLatin1(kFilter));
}

void QLogExporter::OnBtnExport()
{
    if (!m_source->HasExportRecords()) {
        LXGUI::LXMessageBox::ShowInformation(m_page, tr("Prompt"), tr("No matching records!"), 0x4000);
        return;
    }
    const QString path = AskPath();
    if (path.isEmpty())
        return;
    const Result result = ExportTo(path);
    if (result == QueryFailed) {
        LXGUI::LXMessageBox::ShowInformation(m_page, tr("Prompt"), tr("Query client log failed!"));
        return;
    }
    // Only a file written whole counts: an earlier file of that name says nothing about this export.
    if (result == Written)
        TalClientApp().AddNotification(tr("Export successfully!"), path, 4);
    else
        TalClientApp().AddNotification(QObject::tr("Prompt"), tr("Export failed!"), 1);
}

// Returns -1 when the page refuses the conditions or there is no search component, otherwise what
// QueryLog returns; ExportTo takes anything but 0 as failure. The old records go first, so an
// early return leaves the list empty and not filled from the export before.
int QLogExporter::FetchClientRecords()
{
    ClearClientRecords();
    ClientLogExportConditions conditions;
    if (!m_source->PrepareClientExport(conditions))
        return -1;
    Nexa::IClientLogSearchComponent* store = TalClientApp().m_pClientLogSearchComponent;
    if (store == nullptr)
        return -1;
    // The named copy keeps the bytes alive while QueryLog runs on the pointer. An empty keyword is
    // passed as null.
    const QByteArray keyword = Cut(conditions.keyword, 255);
    return store->QueryLog(conditions.start, conditions.end, keyword.isEmpty() ? nullptr : keyword.constData(),
                           &conditions.types, 0, 0, &m_exportList);
}

QLogExporter::Result QLogExporter::ExportTo(const QString& path)
{
    const ILogExportSource::Kind kind = m_source->ExportKind();
    const bool client = kind == ILogExportSource::SystemLog || kind == ILogExportSource::OperateLog;
    if (client && FetchClientRecords() != 0)
        return QueryFailed;

    // The suffix keeps its dot: "a.b.xml" gives ".xml". A name without a dot gives the whole path,
    // and "/logs.d/out" gives ".d/out"; neither matches a writer, so the result is NotWritten.
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? path : path.mid(dot);
    bool written = false;
    if (suffix == QLatin1String(".xml")) {
        // Client kinds are taken first, then alarms; whatever kind is left goes to the device
        // writers, here and in the three branches below.
        written = client ? ExportClientlogToXml(path)
                         : kind == ILogExportSource::AlarmLog ? ExportAlarmlogToXml(path) : ExportDevlogToXml(path);
    } else if (suffix == QLatin1String(".xls")) {
        written = client ? ExportClientlogToExcel(path)
                         : kind == ILogExportSource::AlarmLog ? ExportAlarmlogToExcel(path)
                                                              : ExportDevlogToExcel(path);
    } else if (suffix == QLatin1String(".doc")) {
        written = client ? ExportClientlogToDoc(path)
                         : kind == ILogExportSource::AlarmLog ? ExportAlarmlogToDoc(path) : ExportDevlogToDoc(path);
    } else if (suffix == QLatin1String(".pdf")) {
        written = client ? ExportClientlogToPdf(path)
                         : kind == ILogExportSource::AlarmLog ? ExportAlarmlogToPdf(path) : ExportDevlogToPdf(path);
    }
    return written ? Written : NotWritten;
}

// --- spreadsheet ---------------------------------------------------------------------------------------------

bool QLogExporter::ExportClientlogToExcel(const QString& path)
{
    // The operate log adds device, channel and detail to the four columns of the system log. The
    // title's colspan, the header count and the cells of each row must agree on 7 or 4.
    const bool operate = IsOperateLog();
    ExcelTable table("QLogSearchMainDlg::ExportClientlogToExcel", "ExportClientlogToExcel:: fail to open xls file",
                     "ExportClientlogToExcel:: write xls file's head fail");
    if (!table.Open(path, operate ? kTitlePrefix7 : kTitlePrefix4, tr("Client Log"),
                    HeaderTexts(m_source->ExportTableModel(), operate ? 7 : 4)))
        return false;
    int number = 0;
    for (const auto& entry : m_exportList) {
        const ClientRow row(*entry.second);
        QStringList cells{Number(++number), row.time, row.user, row.typeName};
        if (operate)
            cells << row.device << row.channel << row.detail;
        table.Row(cells);
    }
    return table.Close();
}

bool QLogExporter::ExportAlarmlogToExcel(const QString& path)
{
    ExcelTable table("QLogSearchMainDlg::ExportAlarmlogToExcel", "ExportAlarmlogToExcel:: fail to open xls file",
                     "ExportAlarmlogToExcel:: write xls file's head fail");
    if (!table.Open(path, kTitlePrefix7, tr("Alarm Log"), HeaderTexts(m_source->ExportTableModel(), 7)))
        return false;
    int number = 0;
    // The lambda holds references to number and table, and Close follows directly, so the source
    // has to make all its callbacks before ForEachAlarmRecord returns. The same holds for the
    // other writers that use callbacks.
    m_source->ForEachAlarmRecord([&](const OrbSdk::AlarmLogRecord& record) {
        const AlarmRow row(record);
        table.Row({Number(++number), row.time, row.typeName, row.status, row.device, row.source,
                   Cut(row.processing, 1023)});
    });
    return table.Close();
}

bool QLogExporter::ExportDevlogToExcel(const QString& path)
{
    ExcelTable table("QLogSearchMainDlg::ExportDevlogToExcel", "ExportDevlogToExcel:: fail to open xls file",
                     "ExportDevlogToExcel:: write xls file's head fail");
    if (!table.Open(path, kTitlePrefix5, tr("Device Log"), HeaderTexts(m_source->ExportTableModel(), 5)))
        return false;
    int number = 0;
    m_source->ForEachDevLogEntry([&](const DevLogExportEntry& entry) {
        table.Row({Number(++number), entry.time, entry.userName, entry.logType, entry.detail});
    });
    return table.Close();
}

// --- XML list ------------------------------------------------------------------------------------------------

bool QLogExporter::ExportClientlogToXml(const QString& path)
{
    const bool operate = IsOperateLog();
    XmlList list("LogInfo", "loginfo");
    int number = 0;
    for (const auto& entry : m_exportList) {
        const ClientRow row(*entry.second);
        QByteArray text = "nID = '" + QByteArray::number(++number) + "' szUserName = '" + row.user.toUtf8()
                          + "' nOperTime = '" + Cut(row.time.toUtf8(), 63) + "' DecrInfo = '"
                          + Cut(row.typeName.toUtf8(), 63) + "' ";
        if (operate)
            text += "DevName = '" + row.device.toUtf8() + "' ChnlName = '" + row.channel.toUtf8() + "' Note = '"
                    + row.detail.toUtf8() + "' ";
        list.Add(Cut(text, 2047));
    }
    if (list.Save(path))
        return true;
    LogFailure("QLogSearchMainDlg::OnBtnExport", "fail to export client log.");
    return false;
}

bool QLogExporter::ExportAlarmlogToXml(const QString& path)
{
    XmlList list("AlarmlogInfo", "alarmloginfo");
    int number = 0;
    m_source->ForEachAlarmRecord([&](const OrbSdk::AlarmLogRecord& record) {
        const AlarmRow row(record);
        // Five fields of up to 63 bytes and one of up to 2047 make 2362 bytes; with the labels and
        // the number this stays below 4095, so the last cut leaves the text whole.
        const QByteArray text = "nID = '" + QByteArray::number(++number) + "' nOperTime = '"
                                + Cut(row.time.toUtf8(), 63) + "' AlarmType = '" + Cut(row.typeName.toUtf8(), 63)
                                + "' EventType = '" + Cut(row.status.toUtf8(), 63) + "' DevName = '"
                                + Cut(row.device.toUtf8(), 63) + "' ChnlName = '" + Cut(row.source.toUtf8(), 63)
                                + "' Deal message = '" + Cut(row.processing.toUtf8(), 2047) + "'";
        list.Add(Cut(text, 4095));
    });
    if (list.Save(path))
        return true;
    LogFailure("QLogSearchMainDlg::OnBtnExport", "fail to export alarm log.");
    return false;
}

bool QLogExporter::ExportDevlogToXml(const QString& path)
{
    XmlList list("DevlogInfo", "devloginfo");
    int number = 0;
    m_source->ForEachDevLogEntry([&](const DevLogExportEntry& entry) {
        // CleanDetail runs before the cut. It swaps ASCII characters one for one, so the 255-byte
        // limit falls at the same place as in the raw detail.
        const QByteArray text = "nID = '" + QByteArray::number(++number) + "' nOperTime = '"
                                + Cut(entry.time.toUtf8(), 63) + "' szUserName = '" + Cut(entry.userName.toUtf8(), 63)
                                + "' EventType = '" + Cut(entry.logType.toUtf8(), 63) + "' Remarks = '"
                                + Cut(CleanDetail(entry.detail).toUtf8(), 255) + "' ";
        list.Add(Cut(text, 511));
    });
    if (list.Save(path))
        return true;
    LogFailure("QLogSearchMainDlg::OnBtnExport", "fail to xport dev log.");
    return false;
}

// --- tab-separated text --------------------------------------------------------------------------------------

bool QLogExporter::ExportClientlogToDoc(const QString& path)
{
    const bool operate = IsOperateLog();
    TextFile file(path);
    if (!file.IsOpen())
        return false;
    // QObject::tr looks "No." up in the QObject context, the plain tr calls in that of
    // QLogSearchMainDlg. The three tabs after "Time" balance the longer times below: with a stop
    // every 8 columns and the English texts, header and rows both reach column 32.
    QString header = QObject::tr("No.") + QLatin1String(".\t") + tr("Time") + QLatin1String("\t\t\t")
                     + tr("User Name") + QLatin1Char('\t') + tr("EventType") + QLatin1Char('\t');
    if (operate)
        header += tr("Device Name") + QLatin1Char('\t') + tr("Channel Name") + QLatin1Char('\t') + tr("Note")
                  + QLatin1Char('\t');
    file.Line(header);
    int number = 0;
    for (const auto& entry : m_exportList) {
        const ClientRow row(*entry.second);
        QString line = Number(++number) + QLatin1String(":\t") + row.time + QLatin1Char('\t') + row.user
                       + QLatin1Char('\t') + row.typeName + QLatin1Char('\t');
        if (operate)
            line += row.device + QLatin1Char('\t') + row.channel + QLatin1Char('\t') + row.detail + QLatin1Char('\t');
        file.Line(line);
    }
    return file.Commit();
}

bool QLogExporter::ExportAlarmlogToDoc(const QString& path)
{
    TextFile file(path);
    if (!file.IsOpen())
        return false;
    file.Line(QObject::tr("No.") + QLatin1String(".\t") + tr("AlarmTime") + QLatin1Char('\t') + tr("Alarm Type")
              + QLatin1Char('\t') + tr("EventType") + QLatin1Char('\t') + tr("DevName") + QLatin1Char('\t')
              + tr("ChnlName") + QLatin1Char('\t') + tr("DealWith") + QLatin1Char('\t'));
    int number = 0;
    m_source->ForEachAlarmRecord([&](const OrbSdk::AlarmLogRecord& record) {
        const AlarmRow row(record);
        // Unlike the spreadsheet and the XML list, the text takes textTypeName for the alarm type
        // and, unlike the spreadsheet, shortens the source to 63 bytes.
        file.Line(Number(++number) + QLatin1String(":\t") + row.time + QLatin1Char('\t') + row.textTypeName
                  + QLatin1Char('\t') + row.status + QLatin1Char('\t') + row.device + QLatin1Char('\t')
                  + Cut(row.source, 63) + QLatin1Char('\t') + Cut(row.processing, 1023) + QLatin1Char('\t'));
    });
    return file.Commit();
}

bool QLogExporter::ExportDevlogToDoc(const QString& path)
{
    TextFile file(path);
    if (!file.IsOpen())
        return false;
    // Here the type stands before the user name; the device writers of the other formats put the
    // user first. Header and rows must keep the same order.
    file.Line(QObject::tr("No.") + QLatin1String(".\t\t") + tr("Time") + QLatin1String("\t\t") + tr("Log Type")
              + QLatin1String("\t\t") + tr("User Name") + QLatin1String("\t\t") + tr("Note") + QLatin1Char('\t'));
    int number = 0;
    m_source->ForEachDevLogEntry([&](const DevLogExportEntry& entry) {
        file.Line(Number(++number) + QLatin1String(":\t") + entry.time + QLatin1Char('\t') + entry.logType
                  + QLatin1Char('\t') + entry.userName + QLatin1Char('\t') + entry.detail + QLatin1Char('\t'));
    });
    return file.Commit();
}

// --- PDF -----------------------------------------------------------------------------------------------------

bool QLogExporter::ExportClientlogToPdf(const QString& path)
{
    const bool operate = IsOperateLog();
    QString text = tr("No.") + QLatin1Char('\t') + tr("Time") + QLatin1String("\t\t") + tr("User Name")
                   + QLatin1Char('\t') + tr("Event Type") + QLatin1Char('\t');
    if (operate)
        text += tr("Device Name") + QLatin1Char('\t') + tr("Chnl Name") + QLatin1Char('\t') + tr("Remark");
    text += QLatin1Char('\n');
    int number = 0;
    for (const auto& entry : m_exportList) {
        const ClientRow row(*entry.second);
        text += Number(++number) + QLatin1Char('\t') + row.time + QLatin1String("\t\t") + row.user
                + QLatin1Char('\t') + row.typeName + QLatin1Char('\t');
        if (operate)
            text += row.device + QLatin1Char('\t') + row.channel + QLatin1Char('\t') + row.detail + QLatin1Char('\t');
        text += QLatin1Char('\n');
    }
    return WritePdf(path, text);
}

bool QLogExporter::ExportAlarmlogToPdf(const QString& path)
{
    QString text = tr("No.") + QLatin1Char('\t') + tr("AlarmTime") + QLatin1String("\t\t") + tr("Alarm Type")
                   + QLatin1Char('\t') + tr("EventType") + QLatin1Char('\t') + tr("DevName") + QLatin1Char('\t')
                   + tr("ChnlName") + QLatin1Char('\t') + tr("DealWith") + QLatin1String("\t\r\n");
    int number = 0;
    m_source->ForEachAlarmRecord([&](const OrbSdk::AlarmLogRecord& record) {
        const AlarmRow row(record);
        text += Number(++number) + QLatin1Char('\t') + row.time + QLatin1Char('\t') + row.textTypeName
                + QLatin1Char('\t') + row.status + QLatin1Char('\t') + row.device + QLatin1Char('\t')
                + Cut(row.source, 63) + QLatin1Char('\t') + Cut(row.processing, 1023) + QLatin1String("\t\n");
    });
    return WritePdf(path, text);
}

bool QLogExporter::ExportDevlogToPdf(const QString& path)
{
    // The spaces after "Time" are part of the key under which the translation is found, so
    // trimming them would lose it. The two line feeds leave an empty line before the first record.
    QString text = tr("No.") + QLatin1Char('\t') + tr("Time            ") + QLatin1String("\t\t") + tr("User Name")
                   + QLatin1Char('\t') + tr("Log Type") + QLatin1Char('\t') + tr("Note") + QLatin1String("\n\n");
    int number = 0;
    m_source->ForEachDevLogEntry([&](const DevLogExportEntry& entry) {
        text += Number(++number) + QLatin1Char('\t') + entry.time + QLatin1Char('\t') + entry.userName
                + QLatin1Char('\t') + entry.logType + QLatin1Char('\t') + entry.detail + QLatin1Char('\n');
    });
    return WritePdf(path, text);
}

bool QLogExporter::WritePdf(const QString& path, const QString& text)
{
    // The printer writes straight into its output file, so it prints into a temporary file beside the
    // target, which replaces the target only when the printer got to the document's end.
    const QFileInfo target(path);
    // QTemporaryFile turns XXXXXX into a unique ending. The directory is the target's own, because
    // rename works only within one file system.
    QTemporaryFile temporary(target.absolutePath() + QLatin1Char('/') + target.fileName()
                             + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return false;
    // The name is known only after open. close() keeps the file on disk, free for the printer to
    // write by name; it is deleted with the object, so each early return below removes it.
    const QString temporaryPath = temporary.fileName();
    temporary.close();

    // The editor is a hidden child of the page that lives on the stack, so it leaves its parent
    // when the function ends. setPlainText keeps angle brackets in the records from being read as
    // markup.
    QTextEdit editor(m_page);
    editor.setGeometry(0, 0, 33, 33);
    editor.hide();
    editor.setPlainText(text);
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(temporaryPath);
    printer.setPageSize(QPageSize(QPageSize::A4));
    editor.document()->print(&printer);
    if (printer.printerState() == QPrinter::Error)
        return false;

    // A complete PDF ends with the marker %%EOF. Its 5 bytes are looked for in the last 16, which
    // leaves 11 for line ends after it; a shorter file fails at once, so the seek never gets a
    // negative position.
    QFile printed(temporaryPath);
    if (!printed.open(QIODevice::ReadOnly) || printed.size() < 16)
        return false;
    printed.seek(printed.size() - 16);
    const bool complete = printed.read(16).contains("%%EOF");
    printed.close();
    if (!complete)
        return false;

    // QTemporaryFile creates its file for the owner alone, and rename carries the permissions
    // along. So an existing target passes on its own, and a new one gets read and write for the
    // owner and read for the rest, before the name is switched.
    const QFile::Permissions permissions =
        target.exists() ? QFile(path).permissions()
                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(temporaryPath, permissions);
    // std::rename takes the place of an existing file on POSIX systems, which QFile::rename
    // refuses to do.
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    // Automatic removal stays on up to here; after the rename the temporary name no longer belongs
    // to this object.
    temporary.setAutoRemove(false);
    return true;
}
