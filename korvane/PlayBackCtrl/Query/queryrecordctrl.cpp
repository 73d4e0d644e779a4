#include "PlayBackCtrl/Query/queryrecordctrl.h"

#include <QButtonGroup>
#include <QFile>
#include <QResizeEvent>
#include <QStyle>

#include "PlayBackCtrl/DeviceRecordAndPicture/qpixmapbutton.h"
#include "PlayBackCtrl/Query/querydevicerecord.h"
#include "PlayBackCtrl/Query/querylocalrecord.h"
#include "qtalclientapp.h"

namespace {
QPixmapButton* MakeSideButton(QWidget* parent, const char* name, const QString& text, const char* image)
{
    auto* button = new QPixmapButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->SetIconSize(16, 16);
    const QString d = QStringLiteral("./Skin/theme1/playback/%1_d.png").arg(QLatin1String(image));
    const QString n = QStringLiteral("./Skin/theme1/playback/%1_n.png").arg(QLatin1String(image));
    button->SetPixmapFiles({d, n, n, d});
    button->setFixedHeight(40);
    button->setCheckable(true);
    return button;
}
} // namespace

QueryRecordCtrl::QueryRecordCtrl(QWidget* parent) : QFrame(parent)
{
    QFile css(QStringLiteral("./Skin/theme1/playback/QueryRecordCtrl.css"));
    if (css.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(css.readAll()));

    m_pBtnDevice = MakeSideButton(this, "showDeviceRecordAndPicture", tr("Device"), "TreeDevice");
    m_pBtnDevice->setChecked(true);
    m_pBtnLocal = MakeSideButton(this, "showLocalRecordAndPicture", tr("Local"), "TreeLocal");
    m_pBtnLocal->setChecked(false);
    m_pButtonGroup = new QButtonGroup(this);
    m_pButtonGroup->setExclusive(true);
    m_pButtonGroup->addButton(m_pBtnDevice);
    m_pButtonGroup->addButton(m_pBtnLocal);

    m_pQueryDeviceRecord = new QueryDeviceRecord(this);
    m_pQueryLocalRecord = new QueryLocalRecord(this);
    m_pQueryLocalRecord->SetAccessComponents(TalClientApp().m_pPicAccessComponent,
                                             TalClientApp().m_pRecordAccessComponent);
    m_pQueryLocalRecord->hide();

    connect(m_pQueryDeviceRecord, &QueryDeviceRecord::SignalQueryType, this, &QueryRecordCtrl::SignalQueryType);
    connect(m_pQueryLocalRecord, &QueryLocalRecord::SignalQueryType, this, &QueryRecordCtrl::SignalQueryType);
    connect(m_pBtnDevice, &QAbstractButton::clicked, this, &QueryRecordCtrl::OnShowDeviceRecordAndPicture);
    connect(m_pBtnLocal, &QAbstractButton::clicked, this, &QueryRecordCtrl::OnShowLocalRecordAndPicture);
    connect(m_pQueryDeviceRecord, &QueryDeviceRecord::SignalQueryRecord, this, &QueryRecordCtrl::SignalQueryRecord);
    connect(m_pQueryLocalRecord, &QueryLocalRecord::SignalVisibleItemChange, this,
            &QueryRecordCtrl::SignalVisibleItemChange);
    connect(this, &QueryRecordCtrl::SignalHighLightChannel, m_pQueryDeviceRecord,
            &QueryDeviceRecord::SignalHighLightChannel);
    connect(m_pQueryLocalRecord, &QueryLocalRecord::SignalCheckedLocalRecordItem, this,
            &QueryRecordCtrl::SignalCheckedLocalRecordItem);
    connect(this, &QueryRecordCtrl::SignalCancleAllCheckedLocalRecordItems, m_pQueryLocalRecord,
            &QueryLocalRecord::SignalCancleAllCheckedLocalRecordItems);

    OnShowDeviceRecordAndPicture();
}

QueryRecordCtrl::~QueryRecordCtrl() = default;

void QueryRecordCtrl::SetQuerySubscriber(Nexa::IQuerySubsscriber* subscriber)
{
    m_pQueryDeviceRecord->SetQuerySubscriber(subscriber);
}

int QueryRecordCtrl::QueryChannelToday(const std::string& channelId)
{
    OnShowDeviceRecordAndPicture();
    return m_pQueryDeviceRecord->QueryChannelToday(channelId);
}

int QueryRecordCtrl::QueryView(int iGroupId, int iViewId)
{
    if (m_pBtnLocal->isChecked())
        OnShowDeviceRecordAndPicture();
    return m_pQueryDeviceRecord->QueryView(iGroupId, iViewId);
}

void QueryRecordCtrl::QuerySelectedChannel()
{
    m_pQueryDeviceRecord->QuerySelectedChannel();
}

void QueryRecordCtrl::CheckAllChannels(bool bChecked)
{
    m_pQueryDeviceRecord->CheckAllChannels(bChecked);
}

void QueryRecordCtrl::ShowChecked(QPixmapButton* button, bool checked)
{
    button->setChecked(checked);
    // Rules on the checked state apply only once the button is polished again.
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->update();
}

void QueryRecordCtrl::OnShowDeviceRecordAndPicture()
{
    m_pQueryLocalRecord->hide();
    m_pQueryDeviceRecord->show();
    ShowChecked(m_pBtnDevice, true);
    ShowChecked(m_pBtnLocal, false);
    emit SignalQuerySource(0);
    emit SignalQueryType(GetQueryType());
}

void QueryRecordCtrl::OnShowLocalRecordAndPicture()
{
    m_pQueryDeviceRecord->hide();
    m_pQueryLocalRecord->show();
    ShowChecked(m_pBtnLocal, true);
    ShowChecked(m_pBtnDevice, false);
    if (!m_bLocalLoaded) {
        m_pQueryLocalRecord->QueryLocalPictures();
        m_bLocalLoaded = true;
    }
    emit SignalQuerySource(1);
    emit SignalQueryType(GetQueryType());
}

void QueryRecordCtrl::OnQueryOver()
{
    m_pQueryDeviceRecord->ResetSearchState();
}

int QueryRecordCtrl::GetQueryType() const
{
    if (m_pQueryDeviceRecord->isVisibleTo(this))
        return m_pQueryDeviceRecord->IsPictureQuery() ? 1 : 0;
    return m_pQueryLocalRecord->IsPictureUIVisible() ? 1 : 0;
}

void QueryRecordCtrl::resizeEvent(QResizeEvent* /*event*/)
{
    // The two switches side by side with a one-pixel gap, the side shown below them.
    m_pBtnDevice->setGeometry(0, 0, 99, 40);
    m_pBtnLocal->setGeometry(100, 0, 99, 40);
    const QRect below(0, 41, width(), height() - 40);
    m_pQueryDeviceRecord->setGeometry(below);
    m_pQueryLocalRecord->setGeometry(below);
}
