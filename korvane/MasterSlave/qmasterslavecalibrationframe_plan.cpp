#include "MasterSlave/qmasterslavecalibrationframe.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QRegExpValidator>
#include <QTableWidget>
#include <QToolTip>

#include "MasterSlave/calibrationdomesteering.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxlineedit.h"
#include "meridlogic/idevicemanager.h"

namespace {

QRegExpValidator* Validator(const char* pattern, QObject* parent)
{
    return new QRegExpValidator(QRegExp(QLatin1String(pattern), Qt::CaseSensitive, QRegExp::RegExp), parent);
}


} // namespace

QString QMasterSlaveCalibrationFrame::SwatchStyle(const QString& colour)
{
    return QStringLiteral("QFrame{border:1px solid #B5B5B5; background-color:%1}").arg(colour);
}

void QMasterSlaveCalibrationFrame::AttachValidators()
{
    m_ui.lineEdit_expectMul->setValidator(Validator("([1-9]\\d)|[1-2](\\d{2})|300", this));
    // Tenths of a degree up to a full turn, as the field's caption says.
    m_ui.lineEdit_engleX->setValidator(
        Validator("^([0-9])|([1-9]\\d)|[1-9](\\d{2})|[1-2](\\d{3})|3[0-5](\\d{2})|3600", this));
    m_ui.lineEdit_engleY->setValidator(Validator("^([1-9])|([1-9]\\d)|[1-8](\\d{2})", this));
    QRegExpValidator* times = Validator("^[1-9]|([1-9]\\d)|[1-2](\\d{2})|300", this);
    m_ui.lineEdit_minTime->setValidator(times);
    m_ui.lineEdit_maxTime->setValidator(times);
    m_ui.lineEdit_IdleTime->setValidator(Validator("^([1-9])|([1-9]\\d)|[1-9](\\d{2})|1[0-7](\\d{2})|1800", this));
}

void QMasterSlaveCalibrationFrame::SetupMasterRow()
{
    auto* nameLabel = new QLabel(Tr("Master Name:"), m_ui.frame);
    nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_ui.gridLayout->addWidget(nameLabel, 0, 0, 1, 2);
    m_masterName = new LXGUI::LXLineEdit(m_ui.frame);
    m_masterName->setObjectName(QStringLiteral("masterName"));
    m_masterName->setReadOnly(true);
    m_masterName->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_masterName->setFixedWidth(200);
    m_masterName->setMinimumHeight(24);
    m_masterName->setText(DisplayText(QString::fromStdString(m_strMasterId)));
    m_ui.gridLayout->addWidget(m_masterName, 0, 2);
    m_pAddPlanBtn = new PixmapButtonEx(m_ui.frame);
    m_pAddPlanBtn->setObjectName(QStringLiteral("addLinkPlan"));
    m_pAddPlanBtn->setFixedSize(18, 18);
    m_pAddPlanBtn->SetPixmapStrip(QStringLiteral("./Skin/theme1/real/add_fishlink.png"), 4);
    m_ui.gridLayout->addWidget(m_pAddPlanBtn, 0, 3);
}

bool QMasterSlaveCalibrationFrame::CheckTrackTimes(const QString& minTime, const QString& maxTime)
{
    const uint min = minTime.toUInt();
    const uint max = maxTime.toUInt();
    return min < max && min >= 5 && max >= 5;
}

bool QMasterSlaveCalibrationFrame::CheckExpectMul(const QString& expectMul)
{
    return expectMul.toUInt() >= 10;
}

QIcon QMasterSlaveCalibrationFrame::PlanIcon(int position) const
{
    const QColor colour = PlanColor(position);
    QPixmap pixmap(21, 21);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(colour);
    painter.drawLine(0, 0, 0, 20);
    painter.drawLine(1, 20, 20, 20);
    painter.drawLine(20, 19, 20, 0);
    painter.drawLine(19, 0, 1, 0);
    return QIcon(pixmap);
}

QSpComBox* QMasterSlaveCalibrationFrame::PlanPicker(int row) const
{
    return row >= 0 && row < m_listPlanRows.size() ? m_listPlanRows.at(row).picker : nullptr;
}

QMasterSlaveCalibrationFrame::LinkPlanRow QMasterSlaveCalibrationFrame::MakePlanRow(int position)
{
    LinkPlanRow row;
    row.swatch = new QFrame(m_ui.frame);
    row.swatch->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    row.swatch->setFixedSize(20, 20);
    row.label = new QLabel(Tr("Speed Dome:"), m_ui.frame);
    row.label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row.picker = new QSpComBox(m_services.devices, m_services.deviceTree, m_ui.frame);
    row.remove = new PixmapButtonEx(m_ui.frame);
    row.remove->setFixedSize(18, 18);
    row.remove->SetPixmapStrip(QStringLiteral("./Skin/theme1/real/delete_fishlink.png"), 4);
    connect(row.remove, &QPushButton::clicked, this, &QMasterSlaveCalibrationFrame::OnDeleteLinkPlan);
    PlaceRow(row, position);
    row.swatch->show();
    row.label->show();
    row.picker->show();
    row.remove->show();
    return row;
}

void QMasterSlaveCalibrationFrame::PlaceRow(const LinkPlanRow& row, int position)
{
    row.swatch->setStyleSheet(SwatchStyle(PlanColorName(position)));
    m_ui.gridLayout->addWidget(row.swatch, position + 1, 0);
    m_ui.gridLayout->addWidget(row.label, position + 1, 1);
    m_ui.gridLayout->addWidget(row.picker, position + 1, 2);
    m_ui.gridLayout->addWidget(row.remove, position + 1, 3);
}

void QMasterSlaveCalibrationFrame::TakeRowOut(const LinkPlanRow& row)
{
    for (QWidget* widget : {static_cast<QWidget*>(row.swatch), static_cast<QWidget*>(row.label),
                            static_cast<QWidget*>(row.picker), static_cast<QWidget*>(row.remove)})
        m_ui.gridLayout->removeWidget(widget);
}

void QMasterSlaveCalibrationFrame::DeleteRowWidgets(const LinkPlanRow& row)
{
    TakeRowOut(row);
    row.swatch->deleteLater();
    row.label->deleteLater();
    row.picker->deleteLater();
    row.remove->deleteLater();
}

void QMasterSlaveCalibrationFrame::ClearPlanRows()
{
    for (const LinkPlanRow& row : m_listPlanRows)
        DeleteRowWidgets(row);
    m_listPlanRows.clear();
}

QByteArray QMasterSlaveCalibrationFrame::GetDeviceIp(const QByteArray& channelId) const
{
    if (m_services.devices == nullptr)
        return QByteArray();
    const qint64 deviceId = QString::fromUtf8(channelId).split(QLatin1Char('$'), Qt::KeepEmptyParts).at(0).toLongLong();
    std::vector<MeridLogic::TabDevice_t> devices;
    m_services.devices->GetDeviceMap(devices);
    for (const MeridLogic::TabDevice_t& device : devices) {
        if (device.m_id == deviceId)
            return QByteArray::fromStdString(device.m_address);
    }
    return QByteArray();
}

void QMasterSlaveCalibrationFrame::ReadFieldsInto(MeridLogic::MasterSlaveInfo_t& info) const
{
    info.trackMinTime = m_ui.lineEdit_minTime->text().toInt();
    info.trackMaxTime = m_ui.lineEdit_maxTime->text().toInt();
    info.trackIdleTime = m_ui.checkBox_Idle->isChecked() ? m_ui.lineEdit_IdleTime->text().toInt() : 0;
    info.expectMul = m_ui.lineEdit_expectMul->text().toInt();
    info.engleX = m_ui.lineEdit_engleX->text().toInt();
    info.engleY = m_ui.lineEdit_engleY->text().toInt();
}

void QMasterSlaveCalibrationFrame::ShowTooFewPointsTip()
{
    const QString text = Tr("Calibration points can not be less than four");
    const QFontMetrics metrics(font());
    const int h = metrics.height() + 8;
    const int w = metrics.horizontalAdvance(text);
    QTableWidget* table = m_ui.tableWidget;
    const QPoint at((table->width() - w) / 2, (table->height() - h) / 2 - 10);
    QToolTip::showText(table->mapToGlobal(at), text, this);
}

void QMasterSlaveCalibrationFrame::ResetDomeVideo()
{
    QRealPlayCtrl* dome = m_ui.widget_ptzview;
    WndPlayInfo_t info;
    const bool hasRecord = dome->GetWndPlayInfo(0, &info) == 0;
    dome->SetWndMouseMode(0, false, m_steering->Is3DMode());
    if (hasRecord) {
        info.bMousePtz = 0;
        info.b3DPosition = 0;
        dome->SetWndPlayInfo(0, info);
    }
    m_steering->ResetDigitalZoom();
    dome->CloseAllVideo();
}
