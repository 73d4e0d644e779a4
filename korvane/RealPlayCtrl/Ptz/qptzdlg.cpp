#include "RealPlayCtrl/Ptz/qptzdlg.h"

#include <QEvent>
#include <QLabel>
#include <QSlider>

#include "RealPlayCtrl/Ptz/ptzbtns.h"
#include "RealPlayCtrl/Ptz/qcruisewidget.h"
#include "RealPlayCtrl/Ptz/qpresetwidget.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "RealPlayCtrl/Ptz/qptzmenu.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxslider.h"

namespace {
const QString kImageDir = QStringLiteral("./Skin/theme1/real/ptz/");
// Pad directions 0 (up) .. 7 (up-left), clockwise, as button types.
const int kPadTypes[8] = {0, 5, 3, 7, 1, 6, 2, 4};
} // namespace

QPtzFunc* FindPtzFunc(QObject* object)
{
    for (QObject* o = object; o; o = o->parent()) {
        if (o->inherits("QPTZDlg"))
            return static_cast<QPTZDlg*>(o)->PtzFunc();
    }
    return nullptr;
}

QPTZDlg::QPTZDlg(QWidget* parent) : QWidget(parent)
{
    m_ptzFunc = new QPtzFunc(parent);

    auto button = [this](const QString& tip) {
        auto* b = new PixmapButtonEx(this);
        if (!tip.isEmpty())
            b->setToolTip(tip);
        return b;
    };
    m_position3D = button(tr("3D Site"));
    const QString directionTips[8] = {tr("Left"),      tr("Up"),        tr("Right"),    tr("Down"),
                                      tr("Left Up"),   tr("Left Down"), tr("Right Up"), tr("Right Down")};
    for (int i = 0; i < 8; ++i)
        m_directions[i] = button(directionTips[i]);
    m_menuSwitch = button(tr("Switch to Menu"));
    m_rocker = button(tr("Rocker"));
    m_zoomIn = button(tr("Zoom +"));
    m_zoomOut = button(tr("Zoom -"));
    m_focusIn = button(tr("Focus +"));
    m_focusOut = button(tr("Focus -"));
    m_irisIn = button(tr("Aperture +"));
    m_irisOut = button(tr("Aperture -"));
    m_advancedLabel = new QLabel(tr("Advanced"), this);
    m_advancedLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_collapse = button(QString());
    m_collapse->hide();
    m_expand = button(QString());
    m_switchFocusLabel = new QLabel(tr("Switch Focus"), this);
    m_switchFocusLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_switchFocusLabel->hide();
    m_stepLabel = new QLabel(tr("Step"), this);
    m_stepSlider = new LXGUI::LXSlider(Qt::Horizontal, this);
    m_stepSlider->setRange(1, 8);
    m_stepSlider->setPageStep(1);
    m_stepSlider->setValue(4);
    m_pad = new PTZBtns(this, false);
    m_pad->show();
    // The compact preset panel is never shown; it and its preset dialog register their widgets.
    m_presetWidget = new QPresetWidget(this);
    m_presetWidget->hide();
    // Below the panel's normal area: it shows in the advanced mode.
    m_functionPanel = new QCruiseWidget(this);
    m_functionPanel->setGeometry(0, 276, 187, 90);
    m_menuContainer = new QAsststWidget(this);
    m_menuContainer->hide();
    for (QWidget* w : {static_cast<QWidget*>(m_advancedLabel), static_cast<QWidget*>(m_switchFocusLabel),
                       static_cast<QWidget*>(m_stepSlider)})
        w->installEventFilter(this);

    connect(m_pad, &PTZBtns::SignalPressed, this, &QPTZDlg::OnBtnDirectionPressed);
    connect(m_pad, &PTZBtns::SignalReleased, this, &QPTZDlg::OnBtnDirectionReleased);

    if (QPtzFunc* func = FindPtzFunc(this)) {
        func->SetButton(QPtzFunc::kPosition3DType, m_position3D);
        const int directionTypes[8] = {2, 0, 3, 1, 4, 6, 5, 7};
        for (int i = 0; i < 8; ++i)
            func->SetButton(directionTypes[i], m_directions[i]);
        func->SetButton(QPtzFunc::kWndPtzCtrlType, m_rocker);
        func->SetButton(8, m_zoomIn);
        func->SetButton(9, m_zoomOut);
        func->SetButton(10, m_focusIn);
        func->SetButton(11, m_focusOut);
        func->SetButton(12, m_irisIn);
        func->SetButton(13, m_irisOut);
        func->SetStepSlider(m_stepSlider);
    }

    connect(m_menuSwitch, &QPushButton::clicked, this, &QPTZDlg::OnSwitchToMenu);
    connect(m_collapse, &QPushButton::clicked, this, &QPTZDlg::OnNormal);
    connect(m_expand, &QPushButton::clicked, this, &QPTZDlg::OnAdvanced);
    connect(m_menuContainer, &QAsststWidget::sgnOnSwitch, this, &QPTZDlg::OnSwitchToPtz);

    m_position3D->SetPixmapFiles(kImageDir + "PTZ_Position_normal.png", kImageDir + "PTZ_Position_hover.png",
                                 kImageDir + "PTZ_Position_pressed.png", kImageDir + "PTZ_Position_disabled.png",
                                 kImageDir + "PTZ_Position_hover.png");
    const std::pair<PixmapButtonEx*, const char*> strips[] = {
        {m_menuSwitch, "Menu.png"},      {m_rocker, "Mouse.png"},          {m_zoomIn, "ZoomInc.png"},
        {m_zoomOut, "ZoomDec.png"},      {m_focusIn, "FocusInc.png"},      {m_focusOut, "FocusDec.png"},
        {m_irisIn, "ApertureInc.png"},   {m_irisOut, "ApertureDec.png"},   {m_collapse, "up.png"},
        {m_expand, "down.png"}};
    for (const auto& strip : strips)
        strip.first->SetPixmapStrip(kImageDir + strip.second, 4);

    m_channel.clear();
    if (m_ptzFunc) {
        m_ptzFunc->ConnectWidgets();
        m_ptzFunc->SetPanelEnabled(false);
        connect(m_ptzFunc, &QPtzFunc::sgnErrorMsg, this, &QPTZDlg::OnShowErrorMsg);
    }
}

QPTZDlg::~QPTZDlg()
{
    if (m_ptzFunc)
        disconnect(m_ptzFunc, &QPtzFunc::sgnErrorMsg, this, &QPTZDlg::OnShowErrorMsg);
    for (QWidget* w : {static_cast<QWidget*>(m_advancedLabel), static_cast<QWidget*>(m_switchFocusLabel),
                       static_cast<QWidget*>(m_stepSlider)})
        w->removeEventFilter(this);
    disconnect(m_menuSwitch, nullptr, this, nullptr);
    disconnect(m_collapse, nullptr, this, nullptr);
    disconnect(m_expand, nullptr, this, nullptr);
    disconnect(m_menuContainer, nullptr, this, nullptr);
    // The command object outlives the panel (it belongs to the panel's parent); the widgets go first, so
    // that it never reaches one half destroyed.
    auto drop = [](auto*& widget) {
        delete widget;
        widget = nullptr;
    };
    drop(m_position3D);
    for (PixmapButtonEx*& b : m_directions)
        drop(b);
    drop(m_menuSwitch);
    drop(m_rocker);
    drop(m_zoomIn);
    drop(m_zoomOut);
    drop(m_focusIn);
    drop(m_focusOut);
    drop(m_irisIn);
    drop(m_irisOut);
    drop(m_advancedLabel);
    drop(m_collapse);
    drop(m_expand);
    drop(m_switchFocusLabel);
    drop(m_stepLabel);
    drop(m_stepSlider);
    drop(m_presetWidget);
    drop(m_functionPanel);
    drop(m_menuContainer);
}

int QPTZDlg::PadButtonType(int direction)
{
    return direction >= 0 && direction < 8 ? kPadTypes[direction] : -1;
}

void QPTZDlg::OnBtnDirectionPressed(int iDirection)
{
    const int type = PadButtonType(iDirection);
    if (type >= 0 && m_ptzFunc)
        m_ptzFunc->PtzCommand(type, false, true);
}

void QPTZDlg::OnBtnDirectionReleased(int iDirection)
{
    const int type = PadButtonType(iDirection);
    if (type >= 0 && m_ptzFunc)
        m_ptzFunc->PtzCommand(type, true, true);
}

void QPTZDlg::OnShowErrorMsg(QString strErr)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), strErr, 0x4000);
}

void QPTZDlg::SetPtzFaceVisible(bool visible)
{
    m_position3D->setVisible(visible);
    for (PixmapButtonEx* b : m_directions)
        b->setVisible(visible);
    m_pad->setVisible(visible);
    for (QWidget* w : {m_menuSwitch, m_rocker, m_zoomIn, m_zoomOut, m_focusIn, m_focusOut, m_irisIn, m_irisOut})
        w->setVisible(visible);
    m_stepLabel->setVisible(visible);
    m_stepSlider->setVisible(visible);
    m_functionPanel->setVisible(visible);
}

void QPTZDlg::OnSwitchToMenu()
{
    m_menuMode = true;
    m_menuMemory[m_channel] = true;
    SetPtzFaceVisible(false);
    m_advancedLabel->hide();
    m_collapse->hide();
    m_expand->hide();
    m_switchFocusLabel->hide();
    m_menuContainer->show();
    m_menuContainer->raise();
}

void QPTZDlg::OnSwitchToPtz()
{
    m_menuMode = false;
    m_menuMemory[m_channel] = false;
    SetPtzFaceVisible(true);
    m_position3D->raise();
    m_advancedLabel->setVisible(m_advancedOffered);
    m_collapse->setVisible(m_advancedOffered && m_advancedMode);
    m_expand->setVisible(m_advancedOffered && !m_advancedMode);
    if (m_switchFocusWish)
        m_switchFocusLabel->show();
    m_menuContainer->hide();
}

void QPTZDlg::OnNormal()
{
    m_advancedMode = false;
    m_collapse->hide();
    m_expand->show();
    emit sgnOnAdvanced(false);
}

void QPTZDlg::OnAdvanced()
{
    m_advancedMode = true;
    m_collapse->show();
    m_expand->hide();
    emit sgnOnAdvanced(true);
}

void QPTZDlg::OnSwitchFocus()
{
    emit SignalSwitchFocus();
}

void QPTZDlg::SetStep(int step)
{
    if (!m_ptzFunc)
        return;
    // The slider shows the step within its range; the owner's speed goes to the camera as given.
    m_stepSlider->setValue(step);
    m_ptzFunc->SetStep(step);
}

void QPTZDlg::StopPtz()
{
    if (m_ptzFunc)
        m_ptzFunc->PtzCommand(QPtzFunc::kStopType, true, true);
}

void QPTZDlg::CancelPosition3D()
{
    if (m_ptzFunc)
        m_ptzFunc->CancelPosition3D();
}

void QPTZDlg::CancelMousePtz()
{
    if (m_ptzFunc)
        m_ptzFunc->CancelWndPtzCtrl();
}

bool QPTZDlg::SetMenuChannel(const std::string& channel)
{
    m_channel = channel;
    const auto it = m_menuMemory.find(channel);
    return it != m_menuMemory.end() && it->second;
}

void QPTZDlg::SetAdvancedHidden(bool hidden)
{
    m_advancedOffered = !hidden;
}

int QPTZDlg::FunctionOfCommand(int buttonType)
{
    switch (buttonType) {
    case 24: case 25: case 28: case 30: case 32:
        return 1; // Cruise
    case 36: case 37:
        return 2; // AutoRotate
    case 49: case 50: case 51: case 52: case 53:
        return 3; // Scan
    case 54: case 55: case 56: case 57:
        return 4; // Pattern
    case 34: case 35: case 38:
        return 6; // Wiper
    case 39: case 40: case 41: case 42: case 43: case 44: case 45: case 46: case 47:
        return -1; // the selection stays
    default:
        return 0; // Preset
    }
}

void QPTZDlg::ExecuteCommand(int buttonType, int value)
{
    // The operator sees the function a command from outside acts on, even one that is refused.
    m_functionPanel->show();
    if (m_ptzFunc) {
        // While a function runs its selector is locked: only that function's stop gets through.
        int stopType = -1;
        if (!m_ptzFunc->GetRunningStopType(&stopType) && buttonType != stopType)
            return;
    }
    if (buttonType == 45) {
        OnSwitchToMenu();
    } else if (buttonType == 46) {
        OnSwitchToPtz();
    } else {
        const int function = FunctionOfCommand(buttonType);
        if (function >= 0)
            m_functionPanel->SetCurrentFunction(function);
    }
    if (m_ptzFunc)
        m_ptzFunc->ExecuteCommand(buttonType, value);
}

void QPTZDlg::SetControlsEnabled(bool enabled)
{
    m_pad->SetPadEnabled(enabled);
    for (QWidget* w : {static_cast<QWidget*>(m_stepLabel), static_cast<QWidget*>(m_menuSwitch),
                       static_cast<QWidget*>(m_advancedLabel), static_cast<QWidget*>(m_collapse),
                       static_cast<QWidget*>(m_expand), static_cast<QWidget*>(m_switchFocusLabel)})
        w->setEnabled(enabled);
}

void QPTZDlg::SetFocusSwitchVisible(bool visible)
{
    m_switchFocusWish = visible;
    m_switchFocusLabel->setVisible(visible);
}

void QPTZDlg::SetLaserMeasureSupported(bool supported)
{
    m_laserSupported = supported;
    m_functionPanel->SetLaserMeasureSupported(supported);
}

void QPTZDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    m_position3D->setGeometry(71, 65, 42, 42);
    for (PixmapButtonEx* b : m_directions)
        b->setGeometry(0, 0, 0, 0);
    m_menuSwitch->setGeometry(10, 10, 18, 18);
    m_rocker->setGeometry(w - 34, 10, 18, 18);
    m_zoomIn->setGeometry(40, 182, 18, 18);
    m_zoomOut->setGeometry(40, 220, 18, 18);
    m_focusIn->setGeometry(90, 182, 18, 18);
    m_focusOut->setGeometry(90, 220, 18, 18);
    m_irisIn->setGeometry(140, 182, 18, 18);
    m_irisOut->setGeometry(140, 220, 18, 18);
    m_advancedLabel->setGeometry(w - 121, 255, 90, 18);
    m_collapse->setGeometry(w - 26, 255, 18, 18);
    m_expand->setGeometry(w - 26, 255, 18, 18);
    m_switchFocusLabel->setGeometry(0, 255, 100, 18);
    m_stepLabel->setGeometry(10, 155, 34, 22);
    m_stepSlider->setGeometry(60, 155, 110, 22);
    m_pad->move(32, 24);
    m_menuContainer->setGeometry(0, 0, w, h);
    m_functionPanel->setGeometry(0, 276, 187, 90);
}

void QPTZDlg::paintEvent(QPaintEvent*)
{
}

bool QPTZDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_advancedLabel && event->type() == QEvent::MouseButtonRelease) {
        if (!m_advancedLabel->isEnabled())
            return QWidget::eventFilter(watched, event);
        if (m_advancedMode)
            OnNormal();
        else
            OnAdvanced();
        return true;
    }
    if (watched == m_stepSlider && event->type() == QEvent::ToolTip)
        m_stepSlider->setToolTip(QString("%1").arg(m_stepSlider->value()));
    if (watched == m_switchFocusLabel && event->type() == QEvent::MouseButtonRelease &&
        m_switchFocusLabel->isEnabled()) {
        OnSwitchFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
