/*
 * Moves one detect region and one plate hint between the device records and a form loaded at run
 * time. InitView builds the form and binds its canvas and combo box; the setters then hand in what
 * ShowConfig and ShowVideo work from. Saving goes the other way: CheckDetect first, then
 * GetSceneFromUI and GetModuleFromUI fill the records passed to them, not the stored ones. The
 * buttons, ShowConfig and GetModuleFromUI share the region through m_pDetectRegion, null when
 * there is none. ClearUI comes before a second ShowConfig, which adds a region without looking for
 * an older one.
 */
#include "MasterSlave/qslaveplatewidget.h"

#include <algorithm>
#include <cstring>

#include <QComboBox>
#include <QListView>
#include <QVBoxLayout>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Drawing/qshaperegion.h"
#include "Pages/recordpolygon.h"
#include "Records/ivsplatehints.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/qivsuiloader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"

namespace {
// An array and not a pointer, so that sizeof counts the terminator: GetSceneFromUI copies 8 bytes
// for the 7 letters.
constexpr char kSceneTraffic[] = "Traffic";
} // namespace

QSlavePlateWidget::QSlavePlateWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QSlavePlateWidget::~QSlavePlateWidget()
{
    // The canvas points at the operator: the form goes first.
    ClearUI();
    // Left to the QWidget base, the form would be freed only after m_detectOperator, a member, is
    // already gone.
    delete m_form;
    m_form = nullptr;
}

void QSlavePlateWidget::InitView(const QString& uiDir, const QString& styleSheet)
{
    if (!LoadUI(uiDir))
        return;
    InitUI();
    setStyleSheet(styleSheet);
}

bool QSlavePlateWidget::LoadUI(const QString& uiDir)
{
    if (m_form) {
        ClearUI();
        m_form->setParent(nullptr);
        delete m_form;
        m_form = nullptr;
    }
    // Both pointed into the old form. Nulled here, they keep CheckUI false if the new form does
    // not load.
    m_videoWidget_Detect = nullptr;
    m_cmbPlateHints = nullptr;
    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(QStringLiteral("QSlavePlateWidget.ui"), this);
    if (m_form) {
        layout()->addWidget(m_form);
        m_videoWidget_Detect = m_form->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Detect"));
        m_cmbPlateHints = m_form->findChild<QComboBox*>(QStringLiteral("m_cmbPlateHints"));
    }
    if (!CheckUI())
        return false;
    // Binds the on_<object>_<signal> slots to the children of that name, so the form must already
    // be a child of this widget. A reload does not connect twice: the old buttons went with their
    // form.
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QSlavePlateWidget::CheckUI() const
{
    return m_form && m_videoWidget_Detect && m_cmbPlateHints;
}

void QSlavePlateWidget::InitUI()
{
    m_cmbPlateHints->setView(new QListView(m_cmbPlateHints));
    m_cmbPlateHints->clear();
    for (const QString& hint : IvsPlateHints())
        m_cmbPlateHints->addItem(hint);
}

void QSlavePlateWidget::SetCapsRecord(const IvsAnalyseCaps* caps)
{
    m_pCaps = caps;
}

void QSlavePlateWidget::SetGlobalRecord(IvsAnalyseGlobal* global)
{
    m_pGlobal = global;
}

void QSlavePlateWidget::SetModuleRecord(IvsAnalyseModule* module)
{
    m_pModule = module;
}

void QSlavePlateWidget::SetVideoOperator(QIvsVideoOperator* videoOperator)
{
    // Kept even without a form, but the canvas is registered only below. After a form is loaded or
    // reloaded this must be called again, or the new canvas gets neither video nor shapes.
    m_pVideoOperator = videoOperator;
    if (!CheckUI() || !videoOperator)
        return;
    videoOperator->AddVideoWindow(m_videoWidget_Detect, &m_detectOperator, nullptr);
    m_videoWidget_Detect->SetShapeOperator(&m_detectOperator);
}

void QSlavePlateWidget::ShowVideo()
{
    if (CheckUI() && m_pVideoOperator)
        m_pVideoOperator->ShowVideoRegion(m_videoWidget_Detect, true);
}

int QSlavePlateWidget::MaxRegionPoints() const
{
    // The record keeps 20 points whatever the device claims.
    const int caps = m_pCaps ? m_pCaps->nMaxRegionPoints : kIvsMaxShapePoints;
    // A device limit of 8 gives 8, one of 32 gives 20; without a caps record the result is 20.
    return std::min(caps, kIvsMaxShapePoints);
}

void QSlavePlateWidget::AddDetectRegion(const IvsPoint* points, int count)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, points, count);
    region->SetName(tr("Detect Region"));
    region->SetMaxPointCount(MaxRegionPoints());
    m_detectOperator.AddShape(region);
    m_pDetectRegion = region;
}

void QSlavePlateWidget::ShowConfig()
{
    if (!CheckUI() || !m_pGlobal || !m_pModule)
        return;
    if (m_pGlobal->nPlateHintFlag > 0) {
        // The field holds its terminator only when the device kept it so.
        const QByteArray hint(m_pGlobal->szPlateHint, int(strnlen(m_pGlobal->szPlateHint, sizeof m_pGlobal->szPlateHint)));
        SelectComboByText(m_cmbPlateHints, hint.constData());
    } else {
        // No hint in the record: the first entry of IvsPlateHints stands for it.
        m_cmbPlateHints->setCurrentIndex(0);
    }
    if (m_pModule->nModuleCount > 0) {
        const IvsPolygon& region = m_pModule->modules[0].detectRegion;
        // Bounded by the record's array and not by MaxRegionPoints: a count of 25 is read as 20,
        // one of -1 as 0.
        AddDetectRegion(region.points, std::clamp<int32_t>(region.nPointCount, 0, kIvsMaxShapePoints));
        m_detectOperator.SetCurrentShape(m_pDetectRegion);
    }
}

void QSlavePlateWidget::ClearUI()
{
    m_detectOperator.Clear();
    // There may be no region, and deleting null does nothing. With the pointer nulled the add
    // button works again.
    delete m_pDetectRegion;
    m_pDetectRegion = nullptr;
}

bool QSlavePlateWidget::CheckDetect()
{
    if (!CheckUI())
        return false;
    if (m_detectOperator.IsDrawing() || m_detectOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete detection drawing!"), parentWidget());
        return false;
    }
    return true;
}

void QSlavePlateWidget::GetSceneFromUI(IvsAnalyseGlobal* global)
{
    if (!CheckUI() || !global)
        return;
    std::memset(global->szSceneType, 0, sizeof global->szSceneType);
    // The field was zeroed first, so nothing of a longer earlier name stays behind the terminator.
    std::memcpy(global->szSceneType, kSceneTraffic, sizeof kSceneTraffic);
    global->nPlateHintFlag = 1;
    GetComboTextLocal8Bit(m_cmbPlateHints, global->szPlateHint, int(sizeof global->szPlateHint));
}

void QSlavePlateWidget::GetModuleFromUI(IvsAnalyseModule* module)
{
    if (!CheckUI() || !module)
        return;
    // One module is written, modules[0], the same one that ShowConfig reads back.
    module->nModuleCount = 1;
    ReadRecordPolygon(m_videoWidget_Detect, m_pDetectRegion, &module->modules[0].detectRegion);
}

void QSlavePlateWidget::on_m_btnAddDetect_clicked()
{
    // One region at most: a click is ignored while one exists or is being drawn. The new one
    // starts without points.
    if (!CheckUI() || m_detectOperator.IsDrawing() || m_pDetectRegion)
        return;
    AddDetectRegion(nullptr, 0);
}

void QSlavePlateWidget::on_m_btnRedrawDetect_clicked()
{
    if (m_pDetectRegion)
        m_detectOperator.StartDrawShape(m_pDetectRegion);
}

void QSlavePlateWidget::on_m_btnDeleteDetect_clicked()
{
    if (!m_pDetectRegion)
        return;
    m_detectOperator.RemoveShape(m_pDetectRegion);
    // Forgotten at once, so that a later ClearUI does not delete it and the add button accepts a
    // new region.
    m_pDetectRegion = nullptr;
}
