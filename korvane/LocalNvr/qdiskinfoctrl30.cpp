#include "LocalNvr/qdiskinfoctrl30.h"

#include <string>

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "LocalNvr/adjustdiskwidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxslider.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "qtalclientapp.h"

namespace {
// Below this the NVR cannot record on a disk.
const int kMinimumGB = 6;
const int kVersion3 = 0x30000;

QChar DriveLetter(uint8_t disk)
{
    return QChar(ushort(67 + disk));
}
} // namespace

QDiskInfoCtrl30::QDiskInfoCtrl30(QWidget* parent) : QWidget(parent)
{
    SetupUi();
    QFile sheet(QStringLiteral("./Skin/theme1/Vaultor/QDiskInfoCtrl30.css"));
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));

    const QPixmap picture = QPixmap(QStringLiteral("./Skin/theme1/Vaultor/hard_disk.png")).copy(0, 0, 80, 80);
    m_image->SetPixmaps(picture, picture, picture, picture, QPixmap());

    m_deviceId = 0;
    m_allocated = 0;
    m_diskNum = 0;
    findChild<QLabel*>(QStringLiteral("lblFileType"))->hide();
    findChild<QLabel*>(QStringLiteral("lblFileTypeStatic"))->hide();
    findChild<QLabel*>(QStringLiteral("lblTypeStatic"))->hide();
    findChild<QLabel*>(QStringLiteral("lblType"))->hide();

    m_popup = new AdjustDiskWidget(this);

    m_valueLabel = new QLabel(this);
    m_valueLabel->setObjectName(QStringLiteral("ShowLabel"));
    m_valueLabel->setStyleSheet(QStringLiteral("color:blcak;"));
    m_valueLabel->setFixedSize(50, 20);
    m_valueLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_valueLabel->raise();

    // Every change of the value, the control's own included, is handled after the code that made it.
    connect(m_slider, &QSlider::valueChanged, this, &QDiskInfoCtrl30::OnValueChanged, Qt::QueuedConnection);
    connect(m_slider, &QSlider::sliderReleased, this, &QDiskInfoCtrl30::SliderMouseReleaseEvent);
    connect(m_apply, &QPushButton::clicked, this, &QDiskInfoCtrl30::OnApplyClicked);
    connect(m_popup, &AdjustDiskWidget::OnReturnPressed, this, &QDiskInfoCtrl30::OnSetDiskValue);
    m_slider->lower();
}

QDiskInfoCtrl30::~QDiskInfoCtrl30()
{
    // The pop-up commits when it is hidden; going with this control it must not call back into it.
    m_popup->disconnect(this);
}

void QDiskInfoCtrl30::SetupUi()
{
    setObjectName(QStringLiteral("QDiskInfoCtrl30"));
    resize(1045, 118);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Form"));

    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, gridLayout->contentsMargins().top(), 0, gridLayout->contentsMargins().bottom());
    auto* widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(100);
    gridLayout->addWidget(widget, 0, 0);

    auto* rowLayout = new QGridLayout(widget);
    rowLayout->setObjectName(QStringLiteral("gridLayout_2"));
    rowLayout->setContentsMargins(10, rowLayout->contentsMargins().top(), 10, rowLayout->contentsMargins().bottom());

    m_image = new PixmapButtonEx(widget);
    m_image->setObjectName(QStringLiteral("pbtnDiskImage"));
    m_image->setEnabled(false);
    m_image->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_image->setMinimumSize(80, 80);
    m_image->setText(QString());
    rowLayout->addWidget(m_image, 0, 0);

    auto* widget3 = new QWidget(widget);
    widget3->setObjectName(QStringLiteral("widget_3"));
    widget3->setFixedWidth(750);
    rowLayout->addWidget(widget3, 0, 1);
    rowLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);

    auto* columns = new QGridLayout(widget3);
    columns->setObjectName(QStringLiteral("gridLayout_3"));
    // Name, slider and status line share the row's fixed 100 pixels.
    columns->setContentsMargins(0, 4, 0, 4);
    auto* column = new QGridLayout;
    column->setObjectName(QStringLiteral("gridLayout_4"));
    columns->addLayout(column, 0, 0);

    auto* nameRow = new QHBoxLayout;
    m_name = new QLabel(widget3);
    m_name->setObjectName(QStringLiteral("lblDiskName"));
    m_name->setMinimumHeight(20);
    m_name->setText(QStringLiteral("DiskName:"));
    nameRow->addWidget(m_name);
    nameRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(nameRow, 1, 0);

    m_slider = new LXGUI::LXSlider(Qt::Horizontal, widget3);
    m_slider->setObjectName(QStringLiteral("diskSlider"));
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_slider->setMinimumWidth(650);
    m_slider->setCursor(Qt::SizeHorCursor);
    column->addWidget(m_slider, 4, 0);

    auto* widget2 = new QWidget(widget3);
    widget2->setObjectName(QStringLiteral("widget_2"));
    widget2->setMinimumWidth(650);
    column->addWidget(widget2, 5, 0);

    auto* statusRow = new QGridLayout(widget2);
    statusRow->setObjectName(QStringLiteral("gridLayout_5"));
    statusRow->setContentsMargins(0, 0, 0, 0);
    auto label = [widget2](const char* name, const QString& text) {
        auto* l = new QLabel(widget2);
        l->setObjectName(QLatin1String(name));
        l->setText(text);
        return l;
    };
    QLabel* statusStatic = label("lblDiskStatusStatic", tr("Disk Status:"));
    statusStatic->setMinimumHeight(20);
    statusRow->addWidget(statusStatic, 0, 0);
    m_status = label("lblDiskStatus", QStringLiteral("Alloced 6GB, 2GB Free"));
    statusRow->addWidget(m_status, 0, 1);
    statusRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    statusRow->addWidget(label("lblTypeStatic", tr("Disk Type:")), 0, 3);
    statusRow->addWidget(label("lblType", QStringLiteral("ISCSI")), 0, 4);
    statusRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 5);
    statusRow->addWidget(label("lblFileTypeStatic", tr("File Type:")), 0, 6);
    statusRow->addWidget(label("lblFileType", QStringLiteral("NTFS")), 0, 7);
    m_msg = label("lblMsg", QString());
    m_msg->setStyleSheet(QStringLiteral("Color:rgb(255, 0, 0)"));
    m_msg->setLayoutDirection(Qt::RightToLeft);
    m_msg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusRow->addWidget(m_msg, 0, 8);

    auto* applyColumn = new QVBoxLayout;
    applyColumn->setContentsMargins(10, 0, 0, 0);
    m_apply = new Facetta::LXImpPushButton(widget3);
    m_apply->setObjectName(QStringLiteral("pbtnApply"));
    m_apply->setFixedSize(70, 24);
    m_apply->setText(tr("Apply"));
    applyColumn->addWidget(m_apply);
    columns->addLayout(applyColumn, 0, 1);
}

uint32_t QDiskInfoCtrl30::MBToGB(uint32_t mb)
{
    return uint32_t(double(mb) / 1024.0 + 0.5);
}

void QDiskInfoCtrl30::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
}

void QDiskInfoCtrl30::OfferSpace(uint32_t size)
{
    int target = 0;
    if (size > 5) {
        m_slider->setMinimum(kMinimumGB);
        m_slider->setMaximum(int(size));
        target = int(size) - 1;
    } else {
        m_msg->setText(tr("Warnning:Free space not enough, 6GB at least"));
        m_slider->setEnabled(false);
        m_apply->setEnabled(false);
    }
    m_slider->setValue(target);
    m_slider->setRange(0, int(size));
}

void QDiskInfoCtrl30::SetDiskState(int version, int64_t deviceId, const OrbSdk::DevConfig_HardDiskInfo& entry)
{
    m_version = version;
    m_deviceId = deviceId;
    const QChar letter = DriveLetter(entry.byDiskNum);
    const uint32_t size = MBToGB(entry.dwSize);
    const uint32_t unused = MBToGB(entry.dwFree);
    m_allocated = entry.byAllocated;
    m_diskNum = entry.byDiskNum;
    if (m_allocated != 0) {
        m_apply->setText(tr("Release"));
        m_name->setText(QStringLiteral("%1: ( ").arg(letter) + tr("Allocated") + QStringLiteral(": %1GB )").arg(size));
        m_status->setText(tr("Allocated") + QStringLiteral(" %1GB, ").arg(size) + tr("All disk unuse") +
                          QStringLiteral(" %1GB ").arg(unused));
        m_slider->setMinimum(size < 6 ? 1 : kMinimumGB);
        m_slider->setRange(0, int(size));
        m_slider->setMaximum(int(size));
        m_slider->setEnabled(false);
        m_slider->setCursor(Qt::ForbiddenCursor);
        m_slider->setValue(int(size));
    } else {
        m_apply->setText(tr("Allocate"));
        m_name->setText(QStringLiteral("%1: ( ").arg(letter) + tr("Total") + QStringLiteral(": %1GB )  ").arg(size));
        m_status->setText(tr("Unallocated") + QStringLiteral(" %1GB ").arg(size));
        OfferSpace(size);
    }
    m_slider->setSingleStep(1);
    m_slider->setTickInterval(1);
}

void QDiskInfoCtrl30::SetDiskStateEx(int version, int64_t deviceId, const OrbSdk::DevConfigEx_VaultorDiskInfo& entry)
{
    m_version = version;
    m_deviceId = deviceId;
    const QChar letter = DriveLetter(entry.byDiskNum);
    const uint32_t total = MBToGB(entry.dwTotal);
    const uint32_t allocated = MBToGB(entry.dwAllocated);
    const uint32_t unfilled = MBToGB(entry.dwAllocatedFree);
    const uint32_t free = MBToGB(entry.dwFree);
    m_allocated = entry.byAllocated;
    m_diskNum = entry.byDiskNum;
    const QString status = tr("Allocated") + QStringLiteral(" %1GB, ").arg(allocated) + tr("Unuse") +
                           QStringLiteral(" %1GB, ").arg(unfilled) + tr("Free") + QStringLiteral(" %1GB").arg(free);
    if (m_allocated != 0) {
        m_apply->setText(tr("Release"));
        m_name->setText(QStringLiteral("%1: ( ").arg(letter) + tr("Total") + QStringLiteral(": %2GB )").arg(total));
        m_status->setText(status);
        const int span = int(allocated + free);
        m_slider->setMinimum(span < 6 ? 1 : kMinimumGB);
        m_slider->setRange(0, span);
        m_slider->setMaximum(span);
        m_slider->setEnabled(false);
        m_slider->setCursor(Qt::ForbiddenCursor);
        m_slider->setValue(int(allocated));
    } else {
        m_apply->setText(tr("Allocate"));
        m_name->setText(QStringLiteral("%1: ( ").arg(letter) + tr("Total") + QStringLiteral(": %2GB )  ").arg(total));
        m_status->setText(status);
        OfferSpace(free);
    }
    m_slider->setSingleStep(1);
    m_slider->setTickInterval(1);
}

void QDiskInfoCtrl30::DisableControls()
{
    m_slider->setEnabled(false);
    m_apply->setEnabled(false);
}

void QDiskInfoCtrl30::OnValueChanged(int iValue)
{
    const int maximum = m_slider->maximum();
    if (iValue >= kMinimumGB) {
        // One GB of the offered space stays reserved, unless exactly 6 GB are offered.
        if (iValue == maximum && iValue > kMinimumGB && (m_version >= kVersion3 || m_allocated == 0)) {
            m_slider->setValue(iValue - 1);
            return;
        }
        PlaceValueLabel(iValue);
    } else if (maximum >= kMinimumGB) {
        m_slider->setValue(kMinimumGB);
    }
    if (iValue == kMinimumGB)
        m_msg->setText(tr("Warnning: 6GB at least"));
    else if (maximum == iValue + 1)
        m_msg->setText(tr("Warnning: Must reserve 1GB at least"));
    else
        m_msg->clear();
}

void QDiskInfoCtrl30::PlaceValueLabel(int value)
{
    const QRect r = m_slider->geometry();
    const int span = m_slider->maximum() - m_slider->minimum();
    m_valueLabel->setText(QStringLiteral("%1GB").arg(value));
    const int w = span > 0 ? int(double(value) * r.width() / span) : 0;
    const int labelWidth = m_valueLabel->width();
    const int y = (r.top() + r.bottom()) / 2 + 10;
    int x = 0;
    if (w / 2 + labelWidth < w)
        x = w / 2 + 82;
    else if (labelWidth + 20 < w)
        x = (w - labelWidth) / 2 + 110;
    else
        x = w + 105;
    m_valueLabel->move(x, y);
}

void QDiskInfoCtrl30::SliderMouseReleaseEvent()
{
    if (!m_slider->isEnabled())
        return;
    const int maximum = m_slider->maximum();
    if (maximum < kMinimumGB)
        return;
    const int value = m_slider->value();
    const QRect r = m_slider->geometry();
    const int span = maximum - m_slider->minimum();
    const int x = span > 0 ? int(double(value) * r.width() / span) : 0;
    m_popup->move(m_slider->mapToGlobal(QPoint(x, r.top() - 65)));
    m_popup->ShowValue(value, kMinimumGB, maximum == kMinimumGB ? kMinimumGB : maximum - 1);
}

void QDiskInfoCtrl30::OnSetDiskValue(int iValue)
{
    m_slider->setValue(iValue);
}

void QDiskInfoCtrl30::OnApplyClicked()
{
    const QString question =
        m_allocated != 0 ? tr("The Vaultor will release space and reboot,all records will be deleted,Are you sure to do these?")
                         : tr("The Vaultor will realloc space and reboot,all records will be deleted,Are you sure to do these?");
    if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), question, LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) !=
        LXGUI::LXMessageBox::Ok)
        return;
    if (m_version >= kVersion3) {
        emit SingnalReallocDisk(m_diskNum, m_allocated != 0 ? 0u : uint32_t(m_slider->value()));
        return;
    }
    if (m_allocated != 0) {
        emit SingnalReleaseDisk(m_diskNum);
        return;
    }
    auto* request = new OrbSdk::DevConfig_HardDiskCtrl(2, std::to_string(m_deviceId).c_str(), true);
    request->nDiskNum = m_diskNum;
    request->nReserved1 = 0;
    request->nGigabytes = uint32_t(m_slider->value());
    request->nReserved2 = 0;
    request->byOne = 1;
    request->byDiskNum = m_diskNum;
    request->byReserved[0] = 0;
    request->byReserved[1] = 0;
    OrbSdk::IORBSDKNvrService* service = TalClientApp().m_pSdkNvrService;
    const int result = service ? service->SetNvrConfig(request) : -1;
    delete request;
    if (result != 0)
        TalClientApp().AddNotification(tr("Prompt"), tr("Allocate disk fail!"), 1);
    else
        TalClientApp().AddNotification(tr("Prompt"),
                                       tr("Allocate harddisk successful!") + QLatin1Char('\n') +
                                           tr("The Vaultor is rebooting, please wait for a moment..."),
                                       1);
}
