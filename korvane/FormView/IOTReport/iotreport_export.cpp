// The IoT report's exports: the readings as a workbook (list view) or the chart as a picture.
#include "FormView/IOTReport/iotreport.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QPixmap>
#include <QStandardItemModel>

#include "FormView/IOTReport/iotreportform.h"
#include "View/Common/asksavefilepath.h"
#include "View/Common/exportfailuretext.h"
#include "View/Common/picturesfolder.h"
#include "View/Common/saveimagewhole.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxbaseview.h"
#include "meridcomponent/qlinechart.h"
#include "meridcomponent/taltableview.h"

namespace {
const QSize kImageSize(1280, 800);
// Workbook columns: seven titled ones ("Time" to "Preview Channel") and the reading's own preview channel.
const int kTitledColumns = 7;
const int kExportColumns = 8;
} // namespace

void IOTReport::OnExport()
{
    if (m_pForm->cmbDisplayType->currentIndex() != 0)
        ExportImage();
    else
        ExportList();
}

void IOTReport::ExportImage()
{
    const QString start = QStringLiteral("%1/%2.bmp")
                              .arg(ProposedPicturesFolder(),
                                   tr("IOT report image"));
    const QString path = AskSaveFilePath(this, tr("Save IOT report image"), start, tr("Images (*.bmp *.png *.jpg)"));
    if (path.isEmpty())
        return;
    QPixmap picture(kImageSize);
    m_pForm->lineChart->saveImage(picture);
    // Written beside the chosen file and renamed over it: a failed save leaves an existing file whole.
    QString error;
    if (!SaveImageWhole(picture.toImage(), path, &error, 100))
        Notify(ExportFailureText::Text(tr("Export failed!"), path, error));
}

void IOTReport::ExportList()
{
    const QString filter = Facetta::ZrExcelFunction::GetExcelFileFilter(true);
    if (filter.isEmpty()) {
        Notify(tr("The excel application is not found."));
        return;
    }
    const QString name = QStringLiteral("%1-%2").arg(
        tr("IOT report"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")));
    const QString path = AskSaveFilePath(nullptr, QObject::tr("Save as..."), name, filter);
    if (path.isEmpty())
        return;
    Facetta::ZrExcelFunction excel;
    if (excel.IsHasError()) {
        LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), excel.GetErrorMsg(),
                                             LXGUI::LXMessageBox::Ok);
        return;
    }
    if (!excel.OpenExcel(path, true)) {
        Notify(ExportFailureText::Text(tr("Failure to open,be sure to close file."), path, excel.GetErrorMsg()));
        return;
    }
    LXGUI::LXMessageNotify* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    notify->ShowModalProgressBar(true);
    excel.SetCellHeaderProperty();
    excel.BeginAddMemory(kExportColumns, 1, 1);
    for (int column = 0; column < kTitledColumns; ++column)
        excel.AddCellValue(m_pDataModel->headerData(column, Qt::Horizontal).toString());
    // The eighth column holds the reading's own preview channel and has no title.
    excel.AddCellValue(QString());
    excel.EndAddMemoryAndSave();

    excel.SetCellContextProperty();
    excel.BeginAddMemory(kExportColumns, 2, 1);
    // Readings of a running query may arrive while the export lets events through; each is written once.
    for (int i = 0; i < m_listSensorData.size(); ++i) {
        QApplication::processEvents();
        if (i >= m_listSensorData.size())
            break;
        const OrbSdk::OrbSensorData_t reading = m_listSensorData.at(i);
        // The time, the access point and the value stay text cells, as the list shows them; a leading
        // apostrophe would be written as part of the text.
        excel.AddNoAutoTranCellValue(
            QDateTime::fromSecsSinceEpoch(reading.nTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        excel.AddNoAutoTranCellValue(QString::number(reading.nAccessPoint));
        excel.AddCellValue(TypeText(reading.nSensorType));
        excel.AddCellValue(QString::fromLocal8Bit(reading.strPositionName.c_str()));
        excel.AddNoAutoTranCellValue(QString::number(reading.nValue));
        excel.AddCellValue(StatusText(reading.nStatus));
        excel.AddCellValue(SensorPreviewChannelText(reading));
        excel.AddCellValue(QString::number(reading.nPreviewChannel));
    }
    excel.EndAddMemoryAndSave();
    const bool saved = excel.SaveExcel();
    notify->ShowModalProgressBar(false);
    if (!saved) {
        Notify(ExportFailureText::Text(tr("Export failed!"), path, excel.GetErrorMsg()));
        return;
    }
    Notify(tr("It's successful to operation."));
}

QString IOTReport::SensorPreviewChannelText(const OrbSdk::OrbSensorData_t& reading) const
{
    for (const OrbSdk::OrbSensorInfo_t& sensor : m_listSensorInfo) {
        if (sensor.nSensorType == reading.nSensorType && sensor.nKey == reading.nKey
            && sensor.nAccessPoint == reading.nAccessPoint && sensor.strName == reading.strPositionName)
            return QString::number(sensor.nPreviewChannel);
    }
    return QString();
}
