// The resident page's export: every resident of the store, in the store's order, as a workbook or a text
// file that the import reads back.
#include "VideoTalk/videotalkpersonmanager.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include "ACS/ACSUserManager/personcsvrecord.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "View/Common/asksavefilepath.h"
#include "View/Common/exportfailuretext.h"
#include "View/Common/spreadsheetcelltext.h"
#include "View/Common/vudevefunc.h"
#include "facetta/zrexcelfunction.h"
#include "wkl/dprintlog.h"
#include "os/oswholefile.h"

namespace {

const int kBatchSize = 1000;
const int kProgressSteps = 20;
const int kColumns = 5;
// The older spreadsheet generation holds 65,536 rows a sheet: a longer export goes on in a second
// workbook after the first 50,000 residents.
const quint64 kOldGenerationRows = 65535;
const int kFirstWorkbookRows = 50000;

// A resident's row as the store gives it; the texts come from the operator's lists.
QStringList RowTexts(VideoTalkPersonDataManage* store, const MeridLogic::VideoTalkPerson_t& person)
{
    return {store->GetOrganizationPath(person.organizationId), QString::fromStdString(person.roomCode),
            QString::fromStdString(person.name), QString::fromStdString(person.card.cardNo),
            store->GetCardTypeName(person.card.cardType)};
}

// The header row in the header style, then the content style for the rows that follow from row 2.
void BeginWorkbook(Facetta::ZrExcelFunction& excel, const QStringList& headers)
{
    excel.SetCellHeaderProperty();
    excel.BeginAddMemory(kColumns, 1, 1);
    for (const QString& text : headers)
        excel.AddCellValue(text);
    excel.EndAddMemoryAndSave();
    excel.SetCellContextProperty();
    excel.BeginAddMemory(kColumns, 2, 1);
}

} // namespace

void VideoTalkPersonManager::OnClickExport()
{
    const QString excelFilter = Facetta::ZrExcelFunction::GetExcelFileFilter(false);
    const QString csvFilter = tr("CSV files (*.csv)");
    const QString filter = excelFilter.isEmpty() ? csvFilter : excelFilter + QLatin1String(";;") + csvFilter;
    const QString path = AskSaveFilePath(this, tr("Save As..."), tr("Person List"), filter);
    if (path.isEmpty())
        return;
    RunProcessForFile(path, ProcessExportExcel, ProcessExportCsv);
}

void VideoTalkPersonManager::ReadExportBatch(quint64 batch, std::vector<Person>& persons)
{
    QCoreApplication::processEvents();
    m_pStore->GetPage(kBatchSize, int(batch) + 1, persons);
    QCoreApplication::processEvents();
    if (m_iProgressStep == 1)
        OnPersonProcessing(1);
}

void VideoTalkPersonManager::RunnerExportCsv()
{
    VideoTalkPersonDataManage* store = m_pStore;
    OnStartProcessing();
    const quint64 total = store->GetAllPersonCount();
    if (total == 0) {
        OnEndProcessing();
        return;
    }
    // Written beside the target and put in its place only once whole, so a failed export keeps an
    // older file.
    // Card numbers are for the operator alone, wherever the file is put.
    Os::WholeFile file(m_strFilePath);
    if (!file.Open(Os::WholeFile::Rights::OwnerOnly, QIODevice::WriteOnly | QIODevice::Text)) {
        AddMessage(ExportFailureText::Text(tr("Cannot open file for writing."), m_strFilePath, file.errorString()));
        OnEndProcessing();
        return;
    }
    OnPersonProcessing(0);
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    stream << PersonCsvRecord::JoinFields(m_listHeaderTexts) << '\n';

    const int width = int(total) / kProgressSteps;
    int written = 0;
    for (quint64 batch = 0; batch <= total / kBatchSize; ++batch) {
        std::vector<Person> persons;
        ReadExportBatch(batch, persons);
        for (const Person& person : persons)
            stream << PersonCsvRecord::JoinFields(SpreadsheetCellText::NeutraliseAll(RowTexts(store, person))) << '\n';
        written += int(persons.size());
        AdvanceProgress(width, written);
    }
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.Commit())
        AddMessage(ExportFailureText::Text(tr("Cannot open file for writing."), m_strFilePath, file.errorString()));
    OnEndProcessing();
}

void VideoTalkPersonManager::RunnerExportExcel()
{
    VideoTalkPersonDataManage* store = m_pStore;
    OnStartProcessing();
    QCoreApplication::processEvents();
    const quint64 total = store->GetAllPersonCount();
    if (total < 1) {
        OnEndProcessing();
        QCoreApplication::processEvents();
        return;
    }
    bool split = total > kOldGenerationRows && GetExcelGeneration() == 1;

    Facetta::ZrExcelFunction excel(nullptr);
    if (excel.IsHasError()) {
        AddMessage(excel.GetErrorMsg());
        OnEndProcessing();
        return;
    }
    // Card numbers are for the operator alone, wherever the files are put.
    if (!excel.OpenExcel(m_strFilePath, true, Os::WholeFile::Rights::OwnerOnly)) {
        AddMessage(ExportFailureText::Text(tr("Failure to open,be sure to close file."), m_strFilePath,
                                           excel.GetErrorMsg()));
        OnEndProcessing();
        return;
    }
    OnPersonProcessing(0);
    QCoreApplication::processEvents();
    BeginWorkbook(excel, m_listHeaderTexts);

    const QString name = QFileInfo(m_strFilePath).fileName();
    const QString secondPath = m_strFilePath.left(m_strFilePath.size() - name.size()) + QLatin1String("1_") + name;
    bool firstSaved = false;
    const int width = int(total) / kProgressSteps;
    int written = 0;
    for (quint64 batch = 0; batch <= total / kBatchSize; ++batch) {
        std::vector<Person> persons;
        ReadExportBatch(batch, persons);
        for (const Person& person : persons) {
            if (split && written >= kFirstWorkbookRows) {
                if (!firstSaved) {
                    excel.EndAddMemoryAndSave();
                    if (!excel.SaveExcel())
                        AddMessage(excel.GetErrorMsg());
                    firstSaved = true;
                }
                if (!excel.OpenExcel(secondPath, true, Os::WholeFile::Rights::OwnerOnly)) {
                    // The next batch tries again with its first resident.
                    WKL_LOG(2, "ExportClientlogToExcel:: write xls file's head fail");
                    break;
                }
                BeginWorkbook(excel, m_listHeaderTexts);
                split = false;
            }
            for (const QString& text : SpreadsheetCellText::ForWorkbookAll(RowTexts(store, person)))
                excel.AddCellValue(text);
            ++written;
        }
        AdvanceProgress(width, written);
    }
    // A workbook that could not be written is told, not shown as exported.
    if (!excel.EndAddMemoryAndSave() || !excel.SaveExcel())
        AddMessage(excel.GetErrorMsg());
    OnEndProcessing();
}
