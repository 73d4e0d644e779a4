#include "VideoWall/ptzwidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "RealPlayCtrl/Ptz/ptzbtns.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxslider.h"

using namespace VideoWall;

namespace {

QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& tip, bool maximumOnly = false)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    if (maximumOnly)
        button->setMaximumSize(18, 18);
    else
        button->setFixedSize(18, 18);
    return button;
}

QSpacerItem* Expanding()
{
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

PTZWidget::PTZWidget(QWidget* parent) : QWidget(parent)
{
    qRegisterMetaType<VideoWall::PTZBtnType_e>("VideoWall::PTZBtnType_e");
    SetupUi();

    m_changeBtns = {m_pBtnZoomInc, m_pBtnZoomDec, m_pBtnFocusInc, m_pBtnFocusDec, m_pBtnApertureInc, m_pBtnApertureDec};
    for (QToolButton* button : m_changeBtns)
        m_changeBtnNames << button->objectName();

    connect(wgtPTZBtns, &PTZBtns::SignalPressed, this, &PTZWidget::OnDirectionBtnsPressed);
    connect(wgtPTZBtns, &PTZBtns::SignalReleased, this, &PTZWidget::OnDirectionBtnsReleased);

    m_pBtnPosition3D = new QToolButton(widget);
    m_pBtnPosition3D->setObjectName(QStringLiteral("m_pBtnPositionOn"));
    m_pBtnPosition3D->move(71, 40);
    connect(m_pBtnPosition3D, &QToolButton::clicked, this, &PTZWidget::On3DSiteBtnClicked);

    SetBtnStyle(m_pBtnSwitch, QStringLiteral("m_pBtnPTZMenu"), tr("PTZ Menu"));
    connect(m_pBtnSwitch, &QToolButton::clicked, this, &PTZWidget::OnSwitchBtnClicked);

    m_pBtnEnter = new QToolButton(widget);
    m_pBtnEnter->setObjectName(QStringLiteral("m_pBtnEnter"));
    m_pBtnEnter->move(71, 40);
    connect(wgtMenuBtns, &PTZBtns::SignalReleased, this, &PTZWidget::OnMenuDirectionBtnsClicked);
    connect(m_pBtnEnter, &QToolButton::clicked, this, &PTZWidget::OnMenuEnterBtnClicked);
    connect(btnOpenMenu, &QPushButton::clicked, this, &PTZWidget::OnMenuBtnsClicked);
    connect(btnCloseMenu, &QPushButton::clicked, this, &PTZWidget::OnMenuBtnsClicked);
    wgtMenuBtns->SetFourDirectionOnly(true);
    wgtMenuBtns->hide();
    m_pBtnEnter->hide();
    wgtMenuOnOffBtns->hide();

    for (QToolButton* button : m_changeBtns) {
        connect(button, &QToolButton::pressed, this, &PTZWidget::OnChangeBtnsPressed);
        connect(button, &QToolButton::released, this, &PTZWidget::OnChangeBtnsReleased);
    }
    m_pLblAdvanced->installEventFilter(this);
    SetBtnStyle(m_pExtensionBtn, QStringLiteral("m_pBtnAdvanced"), QString());
    connect(m_pExtensionBtn, &QToolButton::clicked, this, &PTZWidget::OnExtensionBtnClicked);

    m_pSldStep->setRange(1, 8);
    m_pSldStep->setPageStep(1);
    m_pSldStep->setValue(4);
    m_pSldStep->installEventFilter(this);

    SetupAdvanced();
    setFixedHeight(265);
    m_widgetAdvanced->hide();
}

PTZWidget::~PTZWidget()
{
    m_pLblAdvanced->removeEventFilter(this);
    m_pSldStep->removeEventFilter(this);
}

void PTZWidget::SetupUi()
{
    setObjectName(QStringLiteral("PTZWidget"));
    resize(200, 669);
    auto* outer = new QGridLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(10, 10, 10, 0);
    outer->addItem(new QSpacerItem(10, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedWidth(180);
    outer->addWidget(widget, 0, 1);
    outer->addItem(new QSpacerItem(11, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    outer->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);

    auto* column = new QGridLayout(widget);
    column->setVerticalSpacing(10);
    column->setContentsMargins(0, 0, 0, 0);

    // Row 0: mode switch and the two pads.
    wgtOperate = new QWidget(widget);
    wgtOperate->setObjectName(QStringLiteral("wgtOperate"));
    wgtOperate->setFixedHeight(122);
    auto* operate = new QHBoxLayout(wgtOperate);
    operate->setContentsMargins(0, 0, 0, 0);
    operate->setSpacing(0);
    m_pBtnSwitch = MakeToolButton(wgtOperate, "m_pBtnSwitch", QString());
    operate->addWidget(m_pBtnSwitch, 0, Qt::AlignTop);
    operate->addItem(new QSpacerItem(10, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* pads = new QVBoxLayout;
    pads->setContentsMargins(0, 0, 0, 0);
    wgtPTZBtns = new PTZBtns(wgtOperate, false);
    wgtPTZBtns->setObjectName(QStringLiteral("wgtPTZBtns"));
    wgtPTZBtns->setFixedSize(120, 122);
    wgtMenuBtns = new PTZBtns(wgtOperate, true);
    wgtMenuBtns->setObjectName(QStringLiteral("wgtMenuBtns"));
    wgtMenuBtns->setFixedSize(120, 122);
    pads->addWidget(wgtPTZBtns);
    pads->addWidget(wgtMenuBtns);
    operate->addLayout(pads);
    operate->addStretch();
    column->addWidget(wgtOperate, 0, 0);

    // Row 1: camera menu on and off.
    wgtMenuOnOffBtns = new QWidget(widget);
    wgtMenuOnOffBtns->setObjectName(QStringLiteral("wgtMenuOnOffBtns"));
    wgtMenuOnOffBtns->setFixedHeight(24);
    auto* onOff = new QHBoxLayout(wgtMenuOnOffBtns);
    onOff->setContentsMargins(0, 0, 0, 0);
    onOff->setSpacing(10);
    btnOpenMenu = new LXGUI::LXPushButton(wgtMenuOnOffBtns);
    btnOpenMenu->setObjectName(QStringLiteral("btnOpenMenu"));
    btnOpenMenu->setText(tr("Open Menu"));
    btnOpenMenu->setFixedHeight(24);
    btnCloseMenu = new LXGUI::LXPushButton(wgtMenuOnOffBtns);
    btnCloseMenu->setObjectName(QStringLiteral("btnCloseMenu"));
    btnCloseMenu->setText(tr("Close Menu"));
    btnCloseMenu->setFixedHeight(24);
    onOff->addWidget(btnOpenMenu);
    onOff->addWidget(btnCloseMenu);
    column->addWidget(wgtMenuOnOffBtns, 1, 0);

    // Row 2: step.
    wgtStep = new QWidget(widget);
    wgtStep->setObjectName(QStringLiteral("wgtStep"));
    auto* step = new QHBoxLayout(wgtStep);
    step->setContentsMargins(0, 0, 0, 0);
    m_pLblStep = new QLabel(tr("Step"), wgtStep);
    m_pLblStep->setObjectName(QStringLiteral("m_pLblStep"));
    m_pLblStep->setMinimumSize(40, 18);
    m_pLblStep->setMaximumSize(50, 18);
    m_pSldStep = new LXGUI::LXSlider(wgtStep);
    m_pSldStep->setObjectName(QStringLiteral("m_pSldStep"));
    m_pSldStep->setOrientation(Qt::Horizontal);
    m_pSldStep->setFixedSize(110, 20);
    step->addWidget(m_pLblStep);
    step->addWidget(m_pSldStep);
    step->addItem(new QSpacerItem(18, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    column->addWidget(wgtStep, 2, 0);

    // Row 3: zoom, focus, aperture.
    wgtChangeBtns = new QWidget(widget);
    wgtChangeBtns->setObjectName(QStringLiteral("wgtChangeBtns"));
    auto* change = new QHBoxLayout(wgtChangeBtns);
    change->setContentsMargins(0, 0, 0, 0);
    auto* lens = new QGridLayout;
    lens->setHorizontalSpacing(30);
    lens->setVerticalSpacing(22);
    m_pBtnZoomInc = MakeToolButton(wgtChangeBtns, "m_pBtnZoomInc", tr("Zoom +"), true);
    m_pBtnZoomDec = MakeToolButton(wgtChangeBtns, "m_pBtnZoomDec", tr("Zoom -"), true);
    m_pBtnFocusInc = MakeToolButton(wgtChangeBtns, "m_pBtnFocusInc", tr("Focus +"), true);
    m_pBtnFocusDec = MakeToolButton(wgtChangeBtns, "m_pBtnFocusDec", tr("Focus -"));
    m_pBtnApertureInc = MakeToolButton(wgtChangeBtns, "m_pBtnApertureInc", tr("Aperture +"));
    m_pBtnApertureDec = MakeToolButton(wgtChangeBtns, "m_pBtnApertureDec", tr("Aperture -"));
    lens->addWidget(m_pBtnZoomInc, 0, 0);
    lens->addWidget(m_pBtnFocusInc, 0, 1);
    lens->addWidget(m_pBtnApertureInc, 0, 2);
    lens->addWidget(m_pBtnZoomDec, 1, 0);
    lens->addWidget(m_pBtnFocusDec, 1, 1);
    lens->addWidget(m_pBtnApertureDec, 1, 2);
    change->addItem(Expanding());
    change->addLayout(lens);
    change->addItem(Expanding());
    column->addWidget(wgtChangeBtns, 3, 0);

    // Row 4: advanced toggle.
    auto* advancedRow = new QHBoxLayout;
    advancedRow->setSpacing(6);
    advancedRow->addItem(Expanding());
    m_pLblAdvanced = new QLabel(tr("Advanced"), widget);
    m_pLblAdvanced->setObjectName(QStringLiteral("m_pLblAdvanced"));
    m_pLblAdvanced->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pLblAdvanced->setMinimumSize(80, 18);
    m_pLblAdvanced->setMaximumSize(120, 18);
    m_pExtensionBtn = MakeToolButton(widget, "m_pExtensionBtn", QString());
    advancedRow->addWidget(m_pLblAdvanced);
    advancedRow->addWidget(m_pExtensionBtn);
    column->addLayout(advancedRow, 4, 0);

    // Row 5: advanced area.
    m_widgetAdvanced = new QWidget(widget);
    m_widgetAdvanced->setObjectName(QStringLiteral("m_widgetAdvanced"));
    column->addWidget(m_widgetAdvanced, 5, 0);
    SetupAdvancedUi();
}

void PTZWidget::SetBtnStyle(QWidget* target, const QString& objectName, const QString& toolTip)
{
    if (!toolTip.isEmpty())
        target->setToolTip(toolTip);
    target->setObjectName(objectName);
    // The skin picks a button's look by its name: a renamed button must be polished again.
    style()->unpolish(target);
    style()->polish(target);
    target->update();
}

void PTZWidget::Emit(PTZBtnType_e code, const QVariant& value)
{
    emit SignalPTZEvent(code, value);
}

PTZBtnType_e PTZWidget::GetBtnType(int index, bool menu)
{
    static const PTZBtnType_e ptz[8] = {PTZ_BTN_UP,   PTZ_BTN_RIGHT_UP,  PTZ_BTN_RIGHT, PTZ_BTN_RIGHT_DOWN,
                                        PTZ_BTN_DOWN, PTZ_BTN_LEFT_DOWN, PTZ_BTN_LEFT,  PTZ_BTN_LEFT_UP};
    if (index < 0 || index > 7)
        return PTZ_BTN_UP;
    if (!menu)
        return ptz[index];
    switch (index) {
    case 0:
        return PTZ_BTN_MENU_UP;
    case 2:
        return PTZ_BTN_MENU_RIGHT;
    case 4:
        return PTZ_BTN_MENU_DOWN;
    case 6:
        return PTZ_BTN_MENU_LEFT;
    default:
        return PTZ_BTN_UP;
    }
}

void PTZWidget::OnDirectionBtnsPressed(int iIndex)
{
    Emit(GetBtnType(iIndex, false), GetStepValue());
}

void PTZWidget::OnDirectionBtnsReleased(int iIndex)
{
    emit SignalStopPTZ(GetBtnType(iIndex, false));
}

void PTZWidget::OnMenuDirectionBtnsClicked(int iIndex)
{
    Emit(GetBtnType(iIndex, true));
}

void PTZWidget::OnChangeBtnsPressed()
{
    const int step = GetStepValue();
    const int position = m_changeBtnNames.indexOf(sender() ? sender()->objectName() : QString());
    if (position >= 0)
        Emit(PTZBtnType_e(PTZ_BTN_ZOOM_INC + position), step);
}

void PTZWidget::OnChangeBtnsReleased()
{
    const int position = m_changeBtnNames.indexOf(sender() ? sender()->objectName() : QString());
    if (position >= 0)
        emit SignalStopPTZ(PTZBtnType_e(PTZ_BTN_ZOOM_INC + position));
}

void PTZWidget::OnSwitchBtnClicked()
{
    if (m_pBtnSwitch->objectName() == QLatin1String("m_pBtnPTZMenu")) {
        SetBtnStyle(m_pBtnSwitch, QStringLiteral("m_pBtnPTZControl"), tr("Ptz Control"));
        for (QWidget* w : {static_cast<QWidget*>(m_pBtnPosition3D), static_cast<QWidget*>(wgtPTZBtns), wgtStep,
                           wgtChangeBtns, static_cast<QWidget*>(m_pLblAdvanced),
                           static_cast<QWidget*>(m_pExtensionBtn), m_widgetAdvanced})
            w->hide();
        wgtMenuBtns->show();
        wgtMenuOnOffBtns->show();
        m_pBtnEnter->show();
        m_pBtnEnter->raise();
        return;
    }
    SetBtnStyle(m_pBtnSwitch, QStringLiteral("m_pBtnPTZMenu"), tr("PTZ Menu"));
    m_pBtnEnter->hide();
    wgtMenuBtns->hide();
    wgtMenuOnOffBtns->hide();
    for (QWidget* w : {wgtStep, static_cast<QWidget*>(wgtPTZBtns), wgtChangeBtns,
                       static_cast<QWidget*>(m_pLblAdvanced), static_cast<QWidget*>(m_pExtensionBtn)})
        w->show();
    m_widgetAdvanced->setVisible(m_pExtensionBtn->objectName() != QLatin1String("m_pBtnAdvanced"));
    m_pBtnPosition3D->setVisible(m_b3DAllowed);
    m_pBtnPosition3D->raise();
}

void PTZWidget::OnMenuBtnsClicked()
{
    Emit(sender() == btnOpenMenu ? PTZ_BTN_MENU_OPEN : PTZ_BTN_MENU_CLOSE);
}

void PTZWidget::OnMenuEnterBtnClicked()
{
    Emit(PTZ_BTN_MENU_ENTER);
}

void PTZWidget::On3DSiteBtnClicked()
{
    if (m_pBtnPosition3D->objectName() == QLatin1String("m_pBtnPositionOn")) {
        SetBtnStyle(m_pBtnPosition3D, QStringLiteral("m_pBtnPositionOff"), QString());
        Emit(PTZ_BTN_3D_START);
    } else if (m_pBtnPosition3D->objectName() == QLatin1String("m_pBtnPositionOff")) {
        SetBtnStyle(m_pBtnPosition3D, QStringLiteral("m_pBtnPositionOn"), QString());
        Emit(PTZ_BTN_3D_STOP);
    }
}

void PTZWidget::StopPositionMode()
{
    if (m_pBtnPosition3D->objectName() != QLatin1String("m_pBtnPositionOff"))
        return;
    SetBtnStyle(m_pBtnPosition3D, QStringLiteral("m_pBtnPositionOn"), QString());
    Emit(PTZ_BTN_3D_STOP);
}

void PTZWidget::OnExtensionBtnClicked()
{
    if (m_pExtensionBtn->objectName() == QLatin1String("m_pBtnAdvanced")) {
        SetBtnStyle(m_pExtensionBtn, QStringLiteral("m_pBtnNormal"), QString());
        btnSave->hide();
        m_widgetAdvanced->show();
        setFixedHeight(365);
    } else {
        SetBtnStyle(m_pExtensionBtn, QStringLiteral("m_pBtnAdvanced"), QString());
        m_widgetAdvanced->hide();
        setFixedHeight(265);
    }
    emit SignalExtensionBtnChange(!m_widgetAdvanced->isHidden());
}

void PTZWidget::ShowNormalView()
{
    SetBtnStyle(m_pExtensionBtn, QStringLiteral("m_pBtnAdvanced"), QString());
    m_widgetAdvanced->hide();
    setFixedHeight(265);
}

bool PTZWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pLblAdvanced && event->type() == QEvent::MouseButtonRelease && m_pLblAdvanced->isEnabled()) {
        OnExtensionBtnClicked();
        return true;
    }
    if (watched == m_pSldStep && event->type() == QEvent::ToolTip)
        m_pSldStep->setToolTip(QString::number(m_pSldStep->value()));
    return QWidget::eventFilter(watched, event);
}

void PTZWidget::SetWidgetEnabled(bool enable, bool lock)
{
    setEnabled(enable);
    wgtMenuBtns->SetPadEnabled(enable && !lock);
    wgtPTZBtns->SetPadEnabled(enable);
    const bool menu = enable && !lock;
    m_pBtnEnter->setEnabled(menu);
    wgtMenuOnOffBtns->setEnabled(menu);
    m_widgetAdvanced->setEnabled(menu);
}

void PTZWidget::Set3DBtnVisible(bool visible)
{
    m_b3DAllowed = visible;
    // Hidden while in menu mode: only the return to PTZ mode shows it again.
    m_pBtnPosition3D->setVisible(m_b3DAllowed && !m_pBtnPosition3D->isHidden());
}

void PTZWidget::SetStepValue(int value)
{
    if (value != m_pSldStep->value())
        m_pSldStep->setValue(value);
}

int PTZWidget::GetStepValue() const
{
    return m_pSldStep->value();
}
