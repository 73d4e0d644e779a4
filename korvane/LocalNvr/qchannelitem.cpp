/*
 * Shows one channel as a fixed-size tile and turns its widgets' events into signals that carry the
 * channel number. The picture and the check box sit in a layout, while the number label and the
 * refresh button float above them and are placed by PlaceOverlays. The pointer entering or leaving
 * the tile shows or hides the refresh button.
 */
#include "LocalNvr/qchannelitem.h"

#include <QGridLayout>
#include <QImage>
#include <QLabel>

#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcheckbox.h"

namespace {

constexpr int kRefreshCell = 18;

} // namespace

QChannelItem::QChannelItem(int iChannel, QWidget* parent)
    : QWidget(parent)
    , m_iChannel(iChannel)
{
    SetupUi();
    InitUi();
}

QChannelItem::~QChannelItem() = default;

void QChannelItem::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QChannelItem"));
    setFixedSize(180, 160);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    auto* gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));

    m_pbtnSnapshot = new PixmapButtonEx(this);
    m_pbtnSnapshot->setObjectName(QStringLiteral("pbtnSnapshot"));
    // A disabled button serves as a plain picture: it takes no clicks. SetSnapshot gives the same
    // pixmap for all five states, so being disabled does not alter which picture is used.
    m_pbtnSnapshot->setEnabled(false);
    m_pbtnSnapshot->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pbtnSnapshot->setMinimumSize(160, 120);
    m_pbtnSnapshot->setMaximumSize(160, 120);
    m_pbtnSnapshot->setText(QString());
    gridLayout_2->addWidget(m_pbtnSnapshot, 1, 0);

    m_chkBoxChannel = new LXGUI::LXCheckBox(this);
    m_chkBoxChannel->setObjectName(QStringLiteral("chkBoxChannel"));
    m_chkBoxChannel->setFocusPolicy(Qt::NoFocus);
    m_chkBoxChannel->setAutoRepeat(false);
    m_chkBoxChannel->setText(QStringLiteral("ChannelName"));
    gridLayout_2->addWidget(m_chkBoxChannel, 2, 0);

    gridLayout->addLayout(gridLayout_2, 0, 0);
}

void QChannelItem::InitUi()
{
    SetSnapshot(QPixmap::fromImage(QImage(QStringLiteral("./Skin/theme1/Vaultor/vaultor_pic_example.png"))));
    // stateChanged also fires when code sets the box, so SetCheckState on the tile reports
    // outwards just as a click does; connected owners must stop when nothing differs.
    connect(m_chkBoxChannel, &QCheckBox::stateChanged, this, &QChannelItem::OnCheckBoxClicked);

    m_lblNumber = new QLabel(this);
    m_lblNumber->setObjectName(QStringLiteral("lblNumber"));
    m_lblNumber->setFixedSize(20, 20);
    m_lblNumber->setStyleSheet(QStringLiteral("color:red"));
    m_lblNumber->raise();

    m_btnRefresh = new PixmapButtonEx(this);
    m_btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    m_btnRefresh->setFixedSize(kRefreshCell, kRefreshCell);
    m_btnRefresh->raise();
    m_btnRefresh->hide();
    m_btnRefresh->setToolTip(tr("Refresh"));
    connect(m_btnRefresh, &QPushButton::clicked, this, &QChannelItem::OnBtnRefreshClicked);

    const QPixmap strip(QStringLiteral("./Skin/theme1/Vaultor/ToolbarRefresh.png"));
    // Cells are 18 pixels wide, at offsets 0, 18 and 36. A missing strip gives empty pixmaps.
    auto cell = [&strip](int x) { return strip.isNull() ? QPixmap() : strip.copy(x, 0, kRefreshCell, kRefreshCell); };
    m_btnRefresh->SetPixmaps(cell(0), cell(36), cell(18), cell(0), cell(18));
    PlaceOverlays();
}

void QChannelItem::PlaceOverlays()
{
    // Channels count from 0 but are shown from 1: channel 0 reads "1".
    m_lblNumber->setText(QStringLiteral("%1").arg(m_iChannel + 1));
    const QRect r = rect();
    // In the 180 by 160 tile, bottom() is 159 and right() is 179, so the label goes to (10, 114)
    // and the button to (151, 10).
    m_lblNumber->move(r.left() + 10, r.bottom() - 45);
    m_btnRefresh->move(r.right() - 28, r.top() + 10);
}

int QChannelItem::GetCheckState() const
{
    return m_chkBoxChannel->checkState();
}

void QChannelItem::SetCheckState(int state)
{
    m_chkBoxChannel->setCheckState(static_cast<Qt::CheckState>(state));
}

void QChannelItem::SetText(const QString& name)
{
    m_chkBoxChannel->setText(name);
    m_chkBoxChannel->setToolTip(name);
}

QString QChannelItem::GetText() const
{
    return m_chkBoxChannel->text();
}

void QChannelItem::SetSnapshot(const QPixmap& pixmap)
{
    m_pbtnSnapshot->SetPixmaps(pixmap, pixmap, pixmap, pixmap, pixmap);
    m_pbtnSnapshot->setGeometry(QRect(m_pbtnSnapshot->pos(), QSize(160, 120)));
}

void QChannelItem::OnCheckBoxClicked(int state)
{
    emit SignalCheckBoxClicked(state, m_iChannel);
}

void QChannelItem::OnBtnRefreshClicked()
{
    emit SignalRefreshSnapshot(m_iChannel);
}

void QChannelItem::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    m_btnRefresh->show();
}

void QChannelItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_btnRefresh->hide();
}

void QChannelItem::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Placing again on each paint repeats values that are normally unchanged; setText and move
    // then do nothing, so painting does not request another paint.
    PlaceOverlays();
}
