/*
 * Turns slider moves and button clicks into focus requests to the PTZ component and brings the
 * sliders in line with what the camera reports. A request locks the controls; its result arrives
 * in FocusControlResult, which queries the lens state, and QueryFoucsState unlocks them once the
 * lens is idle or asks again after a wait while it moves. The listener callbacks run on the
 * component's thread and only emit signals, so that the widgets are touched on the panel's own
 * thread. Slider signals are disconnected whenever the code itself moves a slider, or the move
 * would be sent as a new request.
 */
#include "RealPlayCtrl/Ptz/qfocuscontroldlg.h"

#include <algorithm>
#include <cstring>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "View/Common/channelidfunc.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/userright.h"
#include "lxgui/lxslider.h"
#include "qtalclientapp.h"

namespace {
const QString kImageDir = QStringLiteral("./Skin/theme1/real/ptz/");
const QString kButtonStrip = QStringLiteral("./Skin/theme1/vudeve/button.png");
// The electronic-focus right of a channel.
const quint32 kFocusRight = 256;
const int kSettleMs = 1000;
// One value for all panels of the process. A change affects only timers started after it, and 0
// makes them fire on the next pass of the event loop.
int g_settleMs = kSettleMs;
const int kStep = 5;
} // namespace

void QFocusControlDlg::SetSettleForTest(int milliseconds)
{
    g_settleMs = milliseconds < 0 ? kSettleMs : milliseconds;
}

QFocusControlDlg::QFocusControlDlg(QWidget* parent) : QDlgSkin(parent)
{
    auto stripButton = [this](const QString& tip, const char* file) {
        auto* b = new PixmapButtonEx(this);
        b->setToolTip(tip);
        b->SetPixmapStrip(kImageDir + file, 4);
        b->setFixedSize(18, 18);
        // With the panel as context object it counts as the receiver, so sender() inside
        // OnBtnClick still gives the clicked button. The lambda also drops the checked flag that
        // clicked carries.
        connect(b, &QPushButton::clicked, this, [this] { OnBtnClick(); });
        return b;
    };
    auto slider = [this]() {
        auto* s = new LXGUI::LXSlider(Qt::Horizontal, this);
        s->setRange(0, 100);
        s->setPageStep(5);
        s->setFixedSize(120, 22);
        return s;
    };
    auto textButton = [this](const QString& text) {
        auto* b = new PixmapButtonEx(kButtonStrip, text, this);
        const int h = b->GroupPixmap(true, PixmapButtonEx::SlotNormal).height();
        // The button takes the height of its picture; 24 keeps it usable when the picture did not
        // load.
        b->setFixedSize(120, h > 0 ? h : 24);
        connect(b, &QPushButton::clicked, this, [this] { OnBtnClick(); });
        return b;
    };
    m_focusIn = stripButton(tr("Focus +"), "FocusInc.png");
    m_zoomIn = stripButton(tr("Zoom +"), "ZoomInc.png");
    m_zoomSlider = slider();
    m_focusSlider = slider();
    m_focusOut = stripButton(tr("Focus -"), "FocusDec.png");
    m_zoomOut = stripButton(tr("Zoom -"), "ZoomDec.png");
    m_focusTitle = CreateTitle(tr("Change Focus"));
    m_zoomTitle = CreateTitle(tr("Change Zoom"));
    m_autoFocus = textButton(tr("Auto Focus"));
    m_resetFocus = textButton(tr("Reset Focus"));
    ConnectSliders(true);

    // Emitted on another thread, these signals are queued and their slots run on the panel's
    // thread. They are connected before the listener is added, so that an early answer finds its
    // slot.
    connect(this, &QFocusControlDlg::sgnQueryFoucsState, this, &QFocusControlDlg::QueryFoucsState);
    connect(this, &QFocusControlDlg::sgnFocusControl, this, &QFocusControlDlg::FocusControlResult);
    m_component = TalClientApp().m_pPtzComponent;
    if (m_component)
        m_component->AddListener(this, &m_listenerHandle);
}

QFocusControlDlg::~QFocusControlDlg()
{
    // The handle filled in by AddListener identifies this panel. It is given back while the object
    // is still whole, since the listener is the panel itself.
    if (m_component)
        m_component->RemoveListener(m_listenerHandle);
}

QLabel* QFocusControlDlg::CreateTitle(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("DlgTiTle"));
    // The name must be set before polishing, so that a style sheet rule for it applies, and the
    // font is read only afterwards: the label is sized for the font it is really drawn with, plus
    // 2 pixels.
    label->style()->polish(label);
    const QFontMetrics metrics(label->font());
    label->resize(metrics.horizontalAdvance(text) + 2, metrics.height() + 2);
    return label;
}

// Brackets each setValue made by the code: off before, on after. UniqueConnection keeps a repeated
// "on" from connecting twice, which would call the slots twice for one change.
void QFocusControlDlg::ConnectSliders(bool on)
{
    if (on) {
        connect(m_zoomSlider, &QSlider::valueChanged, this, &QFocusControlDlg::OnZoomInOut, Qt::UniqueConnection);
        connect(m_focusSlider, &QSlider::valueChanged, this, &QFocusControlDlg::OnFocusInOut,
                Qt::UniqueConnection);
    } else {
        disconnect(m_zoomSlider, &QSlider::valueChanged, this, &QFocusControlDlg::OnZoomInOut);
        disconnect(m_focusSlider, &QSlider::valueChanged, this, &QFocusControlDlg::OnFocusInOut);
    }
}

void QFocusControlDlg::SetChannel(int window, const char* channelId)
{
    const char* id = channelId ? channelId : "";
    // Compares the 63 characters that the buffer can keep, so a longer id still counts as
    // unchanged when it is set again. A null id is treated as an empty one.
    if (window == m_window && std::strncmp(id, m_channel, sizeof(m_channel) - 1) == 0)
        return;
    m_window = window;
    std::strncpy(m_channel, id, sizeof(m_channel) - 1);
    // strncpy writes no terminator when the id fills all 63 places.
    m_channel[sizeof(m_channel) - 1] = '\0';
}

// Locks the panel until the answer comes; QueryFoucsState then decides whether to unlock it.
// Without a component no answer follows and the controls stay locked.
void QFocusControlDlg::RefreshState()
{
    if (m_component)
        m_component->QueryFocusState(m_channel, 0.0f, 0.0f, 0);
    DisableControls();
}

void QFocusControlDlg::SetZoomHidden(bool hidden)
{
    for (QWidget* w : {static_cast<QWidget*>(m_zoomIn), static_cast<QWidget*>(m_zoomSlider),
                       static_cast<QWidget*>(m_zoomOut), static_cast<QWidget*>(m_zoomTitle)})
        w->setHidden(hidden);
}

void QFocusControlDlg::DisableControls()
{
    for (QWidget* w : {static_cast<QWidget*>(m_focusIn), static_cast<QWidget*>(m_zoomIn),
                       static_cast<QWidget*>(m_zoomSlider), static_cast<QWidget*>(m_focusSlider),
                       static_cast<QWidget*>(m_focusOut), static_cast<QWidget*>(m_zoomOut),
                       static_cast<QWidget*>(m_autoFocus), static_cast<QWidget*>(m_resetFocus)})
        w->setEnabled(false);
}

void QFocusControlDlg::EnableControls()
{
    for (QWidget* w : {static_cast<QWidget*>(m_focusIn), static_cast<QWidget*>(m_zoomIn),
                       static_cast<QWidget*>(m_zoomSlider), static_cast<QWidget*>(m_focusSlider),
                       static_cast<QWidget*>(m_focusOut), static_cast<QWidget*>(m_zoomOut),
                       static_cast<QWidget*>(m_autoFocus), static_cast<QWidget*>(m_resetFocus)})
        w->setEnabled(true);
}

// Copies the id into a QString, because the queued slot runs after this call has returned and the
// caller's buffer may be gone by then.
int QFocusControlDlg::OnQueryFocusState(const char* channelId, int nRet, int nState, float fZoom, float fFocus)
{
    emit sgnQueryFoucsState(QString::fromLatin1(channelId ? channelId : ""), nRet, nState, fZoom, fFocus);
    return 0;
}

int QFocusControlDlg::OnFocusControl(const char* channelId, int nRet, int nClientOperation, float fZoom,
                                     float fFocus)
{
    emit sgnFocusControl(QString::fromLatin1(channelId ? channelId : ""), nRet, nClientOperation, fZoom, fFocus);
    return 0;
}

// Handles all six buttons. The button is the signal's sender, or the argument when the slot is
// called directly.
void QFocusControlDlg::OnBtnClick(QObject* pSdr)
{
    QObject* button = pSdr ? pSdr : sender();
    if (!button || !m_component)
        return;
    DisableControls();
    int z = m_zoomSlider->value();
    int f = m_focusSlider->value();
    QSlider* stepped = nullptr;
    // A step past either end wraps to the other; one that only overshoots stops at the bound, which is
    // what the camera gets.
    if (button == m_zoomIn) {
        // From 98 a click gives min(100, 103) = 100, and the next click gives 0. Zooming out
        // mirrors this: 3, 0, 100.
        z = z == 100 ? 0 : std::min(100, z + kStep);
        stepped = m_zoomSlider;
    } else if (button == m_zoomOut) {
        z = z == 0 ? 100 : std::max(0, z - kStep);
        stepped = m_zoomSlider;
    } else if (button == m_focusIn) {
        f = f == 100 ? 0 : std::min(100, f + kStep);
        stepped = m_focusSlider;
    } else if (button == m_focusOut) {
        f = f == 0 ? 100 : std::max(0, f - kStep);
        stepped = m_focusSlider;
    }
    if (stepped) {
        // Sent at once, without the slider's wait. With the signals connected, setValue would
        // start the timer as well and the same step would go out twice.
        ConnectSliders(false);
        stepped->setValue(stepped == m_zoomSlider ? z : f);
        ConnectSliders(true);
        m_component->FocusAdjust(m_channel, float(z) / 100.0f, float(f) / 100.0f, 0);
    } else if (button == m_autoFocus) {
        m_component->FocusAdjust(m_channel, 0.5f, 0.5f, 2);
    } else if (button == m_resetFocus) {
        // Reset uses the same last argument, 0, as an ordinary move; only the pair of -1 values,
        // which no slider position can produce, tells them apart.
        m_component->FocusAdjust(m_channel, -1.0f, -1.0f, 0);
    }
}

// The first change starts the wait and later ones do not restart it. Changes at 0, 300 and 900 ms
// lead to one request at 1000 ms, with the position reached by then. Both sliders share the flag,
// so moving both within the wait also makes one request.
void QFocusControlDlg::OnZoomInOut(int)
{
    if (m_changePending)
        return;
    QTimer::singleShot(g_settleMs, this, &QFocusControlDlg::OnChangeFocus);
    m_changePending = true;
}

void QFocusControlDlg::OnFocusInOut(int value)
{
    OnZoomInOut(value);
}

// Reads both sliders now and not when the timer was started, then sends them as fractions: 35 and
// 80 become 0.35 and 0.80.
void QFocusControlDlg::OnChangeFocus()
{
    const int z = m_zoomSlider->value();
    const int f = m_focusSlider->value();
    m_zoomSlider->setToolTip(QString::number(z));
    m_focusSlider->setToolTip(QString::number(f));
    DisableControls();
    if (m_component)
        m_component->FocusAdjust(m_channel, float(z) / 100.0f, float(f) / 100.0f, 0);
    m_changePending = false;
}

// Asks about the channel shown when the timer fires. The answer returns to QueryFoucsState, which
// starts the next wait if the lens is still moving.
void QFocusControlDlg::OnTimerQueryFocusStatus()
{
    if (m_component)
        m_component->QueryFocusState(m_channel, 0.0f, 0.0f, 0);
}

void QFocusControlDlg::Notify(const QString& text)
{
    TalClientApp().AddNotification(QApplication::translate("QObject", "Prompt"), text, 1);
}

int QFocusControlDlg::QueryFoucsState(QString strCameraId, int nRet, int nState, float fZoom, float fFocus)
{
    // An answer for a channel that is no longer shown must neither move the sliders nor unlock
    // them.
    if (strCameraId != QString::fromLatin1(m_channel))
        return 0;
    // The fraction is cut off, not rounded: a reported 0.429 shows as 42.
    const int zoom = int(fZoom * 100.0f);
    const int focus = int(fFocus * 100.0f);
    ConnectSliders(false);
    if (nState == 0) {
        m_focusSlider->setValue(focus);
        m_zoomSlider->setValue(zoom);
        m_focusSlider->setToolTip(QString::number(focus));
        m_zoomSlider->setToolTip(QString::number(zoom));
    }
    ConnectSliders(true);
    if (nState == 0)
        EnableControls();
    else
        DisableControls();
    // Comes after the unlocking above and overrides it: without the right, the sliders show the
    // position but cannot be used.
    if (!CheckChannelRight(strCameraId.toLatin1().constData(), kFocusRight))
        DisableControls();
    // Polling goes on only while the query succeeds and the lens is not idle; a failed query ends
    // it.
    if (nState != 0 && nRet == 0)
        QTimer::singleShot(g_settleMs, this, &QFocusControlDlg::OnTimerQueryFocusStatus);
    // The panel asks again whenever the live view refreshes it: a channel whose lens does not answer is
    // reported once, by name, until it answers or another channel is shown.
    if (nRet == 0) {
        m_reportedChannel.clear();
    } else if (m_reportedChannel != strCameraId) {
        m_reportedChannel = strCameraId;
        const QString text = nRet == 2 ? tr("Unauthorized!") : tr("Query focus state failed!");
        const QString name = ChannelNameOf(strCameraId);
        Notify(name.isEmpty() ? text : name + QStringLiteral(": ") + text);
    }
    return 0;
}

QString QFocusControlDlg::ChannelNameOf(const QString& cameraId)
{
    std::string device;
    std::string channel;
    // A nonzero result means no names. With "Gate" and "Cam 1" the text is "Gate/Cam 1"; without a
    // device name it is just "Cam 1", with no slash.
    if (GetDeviceChannelNames(cameraId.toStdString(), device, channel) != 0)
        return QString();
    if (device.empty())
        return QString::fromStdString(channel);
    return QString::fromStdString(device) + QLatin1Char('/') + QString::fromStdString(channel);
}

int QFocusControlDlg::FocusControlResult(QString strCameraId, int nRet, int, float, float)
{
    if (strCameraId != QString::fromLatin1(m_channel))
        return 0;
    if (nRet != 0)
        Notify(nRet == 2 ? tr("Unauthorized!") : tr("Operation failed!"));
    // Queried after a failure too: the request locked the controls, and only the answer to this
    // query can unlock them.
    if (m_component)
        m_component->QueryFocusState(m_channel, 0.0f, 0.0f, 0);
    return 0;
}

// Places everything by hand from the fixed sizes set in the constructor; only the right-hand
// buttons and the titles depend on the panel's width. With titles 18 pixels high the focus row
// starts at 30 + 20 + 18 = 68 and the text buttons at 68 + 20 + 18 = 106.
void QFocusControlDlg::resizeEvent(QResizeEvent* event)
{
    QDlgSkin::resizeEvent(event);
    const int w = width();
    m_zoomOut->move(6, 30);
    m_zoomSlider->move(6 + m_zoomOut->width() + 7, 32);
    m_zoomIn->move(w - 6 - m_zoomIn->width(), 30);
    m_zoomTitle->move((w - m_zoomTitle->width()) / 2, 30 - m_zoomTitle->height());
    const int y2 = 30 + 20 + m_zoomTitle->height();
    m_focusOut->move(6, y2);
    m_focusSlider->move(6 + m_focusOut->width() + 7, y2 + 5);
    m_focusIn->move(w - 6 - m_focusIn->width(), y2);
    m_focusTitle->move((w - m_focusTitle->width()) / 2, y2 - m_focusTitle->height() + 8);
    const int y3 = y2 + 20 + m_focusTitle->height();
    m_autoFocus->move(34, y3);
    m_resetFocus->move(34, y3 + m_autoFocus->height() + 10);
}
