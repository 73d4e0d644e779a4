// The page's requests to the SDK, the answers they get, and the picture export.
#include <QFileInfo>
#include <QPixmap>

#include "FormView/IOTReport/radiometrychart.h"
#include "FormView/IOTReport/radiometryreport.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "View/Common/asksavefilepath.h"
#include "View/Common/exportfailuretext.h"
#include "View/Common/picturesfolder.h"
#include "View/Common/saveimagewhole.h"
#include "View/Common/vudevefunc.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkradiometrymsg.h"
#include "ui_radiometryreport.h"

namespace {
constexpr int kQueryFormLog = 16;

// Reads the record's calendar fields in the given basis. The same 10:00 means a different moment
// in UTC than in local time, so the caller has to say which one the message uses.
QDateTime RecordTime(const OrbSdk::RadiometryData_t& data, Qt::TimeSpec timeBasis)
{
    return QDateTime(QDate(data.nYear, data.nMonth, data.nDay), QTime(data.nHour, data.nMinute, data.nSecond), timeBasis);
}

void CopyRecords(const std::vector<OrbSdk::RadiometryData_t>& data, Qt::TimeSpec timeBasis, RadiometryMessage* out)
{
    for (const OrbSdk::RadiometryData_t& record : data) {
        RadiometryRecord copy;
        // Both kinds of message end up in local time. On a machine two hours ahead of UTC, a
        // report record of 10:00 becomes 12:00, while a data record of 10:00 stays as it is.
        copy.time = RecordTime(record, timeBasis).toLocalTime();
        copy.channel = record.nChannel;
        copy.ruleKey1 = record.nRuleKey1;
        copy.ruleKey2 = record.nRuleKey2;
        copy.meterType = record.nMeterType;
        copy.deviceId = record.nDeviceID;
        copy.value = record.fTemperature;
        out->records.append(copy);
    }
}
} // namespace

// On failure it returns -1 and leaves *deviceId untouched, so callers put m_nDeviceId there first
// and go on with that value.
int RadiometryReport::ChannelNumber(qint64* deviceId) const
{
    MeridLogic::ChannelRecord channel;
    if (m_services.devices == nullptr || m_services.devices->GetChannel(m_nChannelNodeId, channel) != 0)
        return -1;
    *deviceId = channel.m_deviceId;
    return channel.m_number;
}

void RadiometryReport::ShowPicture(const QString& path)
{
    ui->lineChart->hide();
    ui->wgtPic->show();
    QPixmap picture(path);
    // The picture is stretched to the label's size at this moment, without keeping its
    // proportions. One that can't be loaded leaves the label as it was.
    if (!picture.isNull())
        ui->lblPic->setPixmap(picture.scaled(ui->lblPic->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void RadiometryReport::OnIntervalChanged(int index)
{
    const int minutes = ui->cmbInrerval->itemData(index).toInt();
    QDateTime start;
    QDateTime end;
    ui->dateTime->DateTimeRange(start, end);
    // Keeps the chosen start and moves the end to the longest span OnQuery accepts for this
    // interval. If that is 24 hours, the end becomes the start plus 86400 seconds.
    ui->dateTime->SetSelDate(start, start.addSecs(qint64(RadiometryChart::LongestRangeHours(minutes)) * 3600));
    ui->dateTime->ClearRecord();
}

void RadiometryReport::OnQuery()
{
    ui->dateTime->DateTimeRange(m_start, m_end);
    if (m_nDeviceId == 0) {
        Notify(tr("Please select channel first."));
        return;
    }
    ShowPicture(QStringLiteral("./Skin/theme1/ACS/default_hot.png"));
    // The channel check and the placeholder picture come first, so a node that isn't thermal still
    // gets the picture but sends no request.
    if (!m_bThermalNode)
        return;
    const qint64 seconds = m_start.secsTo(m_end);
    if (seconds <= 0) {
        Notify(tr("Start time must be less than the end time"));
        return;
    }
    m_nInterval = ui->cmbInrerval->currentData().toInt();
    const int hours = RadiometryChart::LongestRangeHours(m_nInterval);
    if (seconds > qint64(hours) * 3600) {
        Notify(tr("Search time can not be more than %1 hours").arg(hours));
        // Marks that no usable interval is set: ApplyReport takes records only while m_nInterval
        // is above 0.
        m_nInterval = -1;
        return;
    }
    // The span must hold at least one whole interval: with 60 minutes chosen, anything under 3600
    // seconds is refused.
    if (seconds < qint64(m_nInterval) * 60) {
        Notify(tr("Search time can not be less than %1 minutes").arg(m_nInterval));
        return;
    }
    m_mapBoxLine.clear();
    // The limits start at the freezing point in the current unit and AddBoxLine only widens them,
    // so the range always takes in 0 C or 32 F.
    m_fYMin = m_fYMax = m_bFahrenheit ? 32 : 0;
    m_random.seed(quint32(QTime::currentTime().msec()));
    // Cleared before the request goes out; cleared after it, an answer handled in between would
    // count as not arrived, and AddLines would ask again.
    m_bDataArrived = false;
    const bool sent = SendDataQuery();
    SetTimeTitles();
    // Nothing was asked for: no answer to wait for.
    if (sent)
        m_pWaitingWidget->StartWaiting();
}

bool RadiometryReport::SendDataQuery()
{
    if (m_services.dataQuery == nullptr) {
        Notify(tr("Query data failed!"), QObject::tr("Prompt"));
        return false;
    }
    // Half an interval in seconds, 30 for each minute. With 10 minutes this is 300, so a span of
    // 10:00 to 12:00 is asked for as 09:55 to 12:05. ApplyReport cuts its records back to the span
    // itself.
    const qint64 half = qint64(m_nInterval) * 30;
    qint64 deviceId = m_nDeviceId;
    const int channel = ChannelNumber(&deviceId);
    OrbSdk::RadiometryQuery_t query;
    query.nDeviceID = deviceId;
    query.nChannel = channel;
    query.nMeterType = MeterType();
    query.nStartTime = m_start.addSecs(-half).toMSecsSinceEpoch();
    query.nEndTime = m_end.addSecs(half).toMSecsSinceEpoch();
    query.nInterval = m_nInterval;
    const bool sent = m_services.dataQuery->QueryRadiometryData(&query) == 0;
    if (!sent)
        Notify(tr("Query data failed!"), QObject::tr("Prompt"));
    // The operation is logged whether or not the request was accepted.
    ClientLogCtrl::GetInstance()->WriteOperateLog(kQueryFormLog, deviceId, channel, std::string());
    return sent;
}

void RadiometryReport::OnQueryFinish(int result)
{
    if (result == 0) {
        m_pWaitingWidget->StopWaiting(true);
    } else if (result == 1) {
        m_pWaitingWidget->StopWaiting(true);
        Notify(tr("Query data failed!"), QObject::tr("Prompt"));
    } else if (result == 2) {
        m_pWaitingWidget->StopWaiting(true);
        Notify(tr("No data!"), QObject::tr("Prompt"));
    }
}

void RadiometryReport::OnUpdateRuleList()
{
    RebuildRuleBoxes();
    m_pWaitingWidget->StopWaiting(true);
}

void RadiometryReport::OnUpdateLineList()
{
    ui->wgtPic->hide();
    ui->lineChart->show();
    // The limits are worked out afresh from the ticked rules, so values of a rule that is no
    // longer ticked don't keep the axis wide.
    m_fYMin = m_fYMax = m_bFahrenheit ? 32 : 0;
    ui->lineChart->clearChartData();
    for (auto it = m_mapBoxRule.constBegin(); it != m_mapBoxRule.constEnd(); ++it) {
        // The cast is unchecked: each key of m_mapBoxRule has to be a QCheckBox.
        if (static_cast<QCheckBox*>(it.key())->isChecked())
            AddBoxLine(it.key());
    }
    // The axis is set once, after all the lines have widened the limits.
    ApplyAxis();
    m_pWaitingWidget->StopWaiting(true);
}

// --- answers ------------------------------------------------------------------------------------------

int RadiometryReport::SdkCallback(int /*unused*/, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    if (message == nullptr || user == nullptr)
        return -1;
    RadiometryMessage copy;
    copy.type = message->nMsgType;
    copy.result = message->nResult;
    if (auto* rules = dynamic_cast<OrbSdk::ORBSDKRadiometryRulesMsg*>(message)) {
        for (const OrbSdk::RadiometryRule_t& rule : rules->vecRules) {
            RadiometryRuleItem item;
            item.ruleKey1 = rule.nRuleKey1;
            item.ruleKey2 = rule.nRuleKey2;
            item.meterType = rule.nMeterType;
            AnsiToQString(rule.strName.c_str(), item.name);
            if (item.name.isEmpty())
                item.name = QStringLiteral("Unnaming");
            copy.rules.append(item);
        }
    } else if (auto* data = dynamic_cast<OrbSdk::ORBSDKRadiometryDataMsg*>(message)) {
        CopyRecords(data->vecData, Qt::LocalTime, &copy);
    } else if (auto* report = dynamic_cast<OrbSdk::ORBSDKRadiometryReportMsg*>(message)) {
        CopyRecords(report->vecData, Qt::UTC, &copy);
    } else {
        // Other message types are answered with 0 and raise no signal.
        return 0;
    }
    emit static_cast<RadiometryReport*>(user)->SignalRadiometryMessage(copy);
    return 0;
}

void RadiometryReport::OnRadiometryMessage(const RadiometryMessage& message)
{
    switch (message.type) {
    case OrbSdk::ORBSDK_MSG_RADIOMETRY_RULES:
        ApplyRules(message);
        break;
    case OrbSdk::ORBSDK_MSG_RADIOMETRY_DATA:
        ApplyData(message);
        break;
    case OrbSdk::ORBSDK_MSG_RADIOMETRY_REPORT:
        ApplyReport(message);
        break;
    default:
        break;
    }
}

void RadiometryReport::ApplyRules(const RadiometryMessage& message)
{
    // A failed answer empties the list instead of keeping the old rules. Box indexes that now
    // point past its end are caught by the bounds checks in AddBoxLine and ApplyReport.
    m_listRules = message.result == 0 ? message.rules : QList<RadiometryRuleItem>();
    emit SignalUpdateRuleList();
}

void RadiometryReport::ApplyData(const RadiometryMessage& message)
{
    m_bDataArrived = true;
    ResetSamples();
    if (message.result != 0) {
        emit SignalUpdateLineList();
        emit SignalQueryFinish(2);
        return;
    }
    bool taken = false;
    for (const RadiometryRecord& record : message.records) {
        for (int i = 0; i < m_listRules.size(); ++i) {
            const RadiometryRuleItem& rule = m_listRules.at(i);
            if (rule.ruleKey2 == record.ruleKey2 && rule.ruleKey1 == record.ruleKey1) {
                // Samples are filed under the rule's position in m_listRules, the same index
                // AddBoxLine reads them by. The first rule with both keys equal takes the record.
                m_listSamples[i].append({record.value, record.time});
                taken = true;
                break;
            }
        }
    }
    emit SignalUpdateLineList();
    emit SignalQueryFinish(taken ? 0 : 1);
}

void RadiometryReport::ApplyReport(const RadiometryMessage& message)
{
    // Starts as the answer for the case that no record is kept, 1 for a failed request and 2 for
    // an empty one, and turns 0 with the first record taken.
    int result = message.result != 0 ? 1 : 2;
    if (m_nInterval > 0 && m_bThermalNode && !m_listRules.isEmpty()) {
        const int meterType = MeterType();
        qint64 deviceId = m_nDeviceId;
        const int channel = ChannelNumber(&deviceId);
        m_bDataArrived = true;
        ResetSamples();
        const QList<QObject*> boxes = RuleBoxes();
        for (const RadiometryRecord& record : message.records) {
            // Only the low 32 bits of the device id are compared, because the record holds no
            // more: 0x100000005 matches a record with 5. The time span is half open, so a record
            // exactly at m_end is left out.
            if (record.deviceId != qint32(m_nDeviceId & 0xffffffff) || record.channel != channel
                || record.meterType != meterType || record.time < m_start || record.time >= m_end)
                continue;
            for (QObject* box : boxes) {
                const int index = m_mapBoxRule.value(box, -1);
                if (index < 0 || index >= m_listRules.size())
                    continue;
                const RadiometryRuleItem& rule = m_listRules.at(index);
                // Unlike in ApplyData, the meter type must match as well, and only rules that have
                // a box receive samples.
                if (rule.ruleKey2 == record.ruleKey2 && rule.meterType == record.meterType
                    && rule.ruleKey1 == record.ruleKey1) {
                    m_listSamples[index].append({record.value, record.time});
                    result = 0;
                    break;
                }
            }
        }
        emit SignalUpdateLineList();
    }
    emit SignalQueryFinish(result);
}

// --- export -------------------------------------------------------------------------------------------

void RadiometryReport::OnExport()
{
    const QString proposed = QStringLiteral("%1/%2.bmp")
                                 .arg(ProposedPicturesFolder(),
                                      tr("Radiometry image"));
    const QString path = AskSaveFilePath(this, tr("Save Radiometry Image"), proposed, tr("Images (*.bmp *.png *.jpg)"));
    // An empty path means no file was chosen, so nothing is drawn or reported.
    if (path.isEmpty())
        return;
    // The export has a fixed size, whatever the size of the chart on the screen.
    QPixmap picture(1280, 800);
    ui->lineChart->saveImage(picture);
    // Written beside the chosen file and renamed over it, so a failed save keeps what was there.
    QString error;
    if (!SaveImageWhole(picture.toImage(), path, &error, 100))
        Notify(ExportFailureText::Text(tr("Export failed!"), path, error), QObject::tr("Prompt"));
}
