/*
 * Drives four sliders that read and write the colour values of one render port. A left or right
 * click passes its context pointer to Retarget, which asks the injected reader for the port and
 * loads the sliders from the render component. From there Qt's valueChanged signal carries
 * control: a slider that moves, by hand or by setValue, ends in ApplyColor, which sends all four
 * positions to m_port. The reader and the render component are set from outside, and both may be
 * absent.
 */
#include "RealPlayCtrl/cvideocoloradjustctrl.h"

#include <QKeyEvent>

#include "lxgui/lxslider.h"
#include "nexa/lumarender.h"
#include "ui_cvideocoloradjustctrl.h"

CVideoColorAdjustCtrl::CVideoColorAdjustCtrl(QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, CloseButton), m_ui(new Ui_CVideoColorAdjustCtrl)
{
    m_port = -1;
    m_ui->setupUi(GetCentralWidget());
    m_sldBrightness = m_ui->m_sldBrightness;
    m_sldContrast = m_ui->m_sldContrast;
    m_sldSaturation = m_ui->m_sldSaturation;
    m_sldHue = m_ui->m_sldHue;
    SetTitle(tr("Menu Adjust"));
    SetButtonText(Ok, tr("Default"));
    SetButtonText(Cancel, tr("Quit"));

    for (LXGUI::LXSlider* slider : {m_sldBrightness, m_sldContrast, m_sldSaturation, m_sldHue}) {
        // The range has to be set before any setValue, since QSlider clamps to it: under Qt's
        // initial maximum of 99, a value of 128 would end up as 99.
        slider->setRange(0, MaxValue);
        slider->setPageStep(1);
        slider->setTracking(true);
        connect(slider, &QSlider::valueChanged, this, &CVideoColorAdjustCtrl::OnSliderValueChanged);
    }
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this,
            &CVideoColorAdjustCtrl::OnBnClickedBtnVideocolorAdjustDefault);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QWidget::close);

    // No render component yet, so these positions send nothing.
    for (LXGUI::LXSlider* slider : {m_sldBrightness, m_sldContrast, m_sldSaturation, m_sldHue})
        slider->setValue(DefaultValue);
    SetSlidersEnabled(false);
}

CVideoColorAdjustCtrl::~CVideoColorAdjustCtrl()
{
    // Frees only the struct of pointers; the widgets made by setupUi are deleted through their Qt
    // parent.
    delete m_ui;
}

int CVideoColorAdjustCtrl::SetRenderComponent(Nexa::IRenderComponent* render)
{
    m_render = render;
    return 0;
}

int CVideoColorAdjustCtrl::ResetRenderComponent()
{
    m_render = nullptr;
    return 0;
}

void CVideoColorAdjustCtrl::SetSelectedWndReader(SelectedWndReader reader)
{
    m_readSelectedWnd = std::move(reader);
}

void CVideoColorAdjustCtrl::SetSlidersEnabled(bool enable)
{
    for (LXGUI::LXSlider* slider : {m_sldBrightness, m_sldContrast, m_sldSaturation, m_sldHue})
        slider->setEnabled(enable);
}

void CVideoColorAdjustCtrl::ApplyColor()
{
    if (!m_render)
        return;
    m_render->SetColor(m_port, m_sldBrightness->value(), m_sldContrast->value(), m_sldSaturation->value(),
                       m_sldHue->value());
}

void CVideoColorAdjustCtrl::OnSliderValueChanged(int)
{
    ApplyColor();
}

void CVideoColorAdjustCtrl::OnBnClickedBtnVideocolorAdjustDefault()
{
    for (LXGUI::LXSlider* slider : {m_sldBrightness, m_sldContrast, m_sldSaturation, m_sldHue})
        slider->setValue(DefaultValue);
    // setValue emits nothing for a slider already at 64, so this call sends the defaults even when
    // no slider moved. From 70, 64, 64, 50 two sliders move, giving three sends in total.
    ApplyColor();
}

int CVideoColorAdjustCtrl::Retarget(void* control)
{
    if (!control)
        return -1;
    int state = 0;
    int port = -1;
    // The order matters: calling an empty std::function throws, and state means something only
    // after the reader returned 0.
    if (!m_readSelectedWnd || m_readSelectedWnd(control, state, port) != 0 || state != 1) {
        // A window showing an e-map, a failure or nothing has no colours to adjust.
        SetSlidersEnabled(false);
        m_port = -1;
        return 0;
    }
    SetSlidersEnabled(true);
    // Must precede the setValue calls below, whose signals run ApplyColor synchronously; otherwise
    // the new window's values would go to the previous port.
    m_port = port;
    if (m_render) {
        int values[4] = {DefaultValue, DefaultValue, DefaultValue, DefaultValue};
        // All four values are read before the first slider moves, because that move already writes
        // four values back to the port. An entry left unwritten stays at 64.
        m_render->GetColor(m_port, &values[0], &values[1], &values[2], &values[3]);
        // Each slider that moves applies at once; one already at its value sends nothing.
        m_sldBrightness->setValue(values[0]);
        m_sldContrast->setValue(values[1]);
        m_sldSaturation->setValue(values[2]);
        m_sldHue->setValue(values[3]);
    }
    return 0;
}

int CVideoColorAdjustCtrl::OnClick(int, int, int, void* ctx)
{
    return Retarget(ctx);
}

int CVideoColorAdjustCtrl::OnDBClick(int, int, int, void*)
{
    return 0;
}

int CVideoColorAdjustCtrl::OnRClick(int, int, int, void* ctx)
{
    return Retarget(ctx);
}

int CVideoColorAdjustCtrl::OnRangeSelect(int, int, int, int, int, void*)
{
    return 0;
}

int CVideoColorAdjustCtrl::OnPlayCtrlCommand(int, int, void*)
{
    return 0;
}

int CVideoColorAdjustCtrl::OnVideoStateChanged(const char*, int)
{
    return 0;
}

int CVideoColorAdjustCtrl::OnTreeItemDropped(void*, void*)
{
    return 0;
}

int CVideoColorAdjustCtrl::OnChangeWndOrder(int, int)
{
    return 0;
}

int CVideoColorAdjustCtrl::OnMouseMove(int, int, int, int, int, void*)
{
    return 0;
}

int CVideoColorAdjustCtrl::OnMousePress(int, int, int, void*)
{
    return 0;
}

int CVideoColorAdjustCtrl::OnMouseRelease(int, void*)
{
    return 0;
}

int CVideoColorAdjustCtrl::OnJustMoveMouse(int, int, int, int, int, void*)
{
    return 0;
}

void CVideoColorAdjustCtrl::keyPressEvent(QKeyEvent* event)
{
    // The event belongs to the caller, so receivers of the signal may use the pointer only during
    // the emit.
    LXCustomDialog::keyPressEvent(event);
    emit sgnKeyPressed(event);
}
