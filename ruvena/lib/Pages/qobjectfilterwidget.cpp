/*
 * Loads an object filter form, binds its children by name and translates between those controls,
 * the shapes drawn on the video canvas and one held filter record. Setup runs from LoadUI, which
 * binds and connects, to InitUI, which needs a complete form; SetCapabilities then decides which
 * measure modes and tabs are offered. Control changes reach the handlers, while GetObjectFilter
 * rebuilds the record on demand, one part each for size, area and ratio. In mode 1 the size and
 * area limits come from the spin boxes, in the other modes from the drawn rectangles. CheckUI is
 * the shared gate before the bound pointers are used.
 */
#include "Pages/qobjectfilterwidget.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshaperatio.h"
#include "Pages/ivsratioshapeinfo.h"
#include "Vudeve/ivsshapereader.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/qivsuiloader.h"
#include "netsdk/ivsanalysecaps.h"

QObjectFilterWidget::QObjectFilterWidget(QWidget* parent) : QWidget(parent)
{
    // LoadUI puts the form into this layout through layout(), so it has to exist before the first
    // load. Without margins or spacing the form fills the whole widget.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

QObjectFilterWidget::~QObjectFilterWidget()
{
    // The canvas's painting goes through the operator: it forgets the shapes before they go.
    m_shapeOperator.Clear();
    // The canvas is a child widget, deleted by the QWidget destructor only after the member
    // m_shapeOperator is gone. Its pointer to the operator therefore has to be dropped here.
    if (m_videoWidget_ObjFilter)
        m_videoWidget_ObjFilter->SetShapeOperator(nullptr);
    // The widget owns the shapes in both lists and the ratio shape; none of them has another owner
    // to delete it here.
    qDeleteAll(m_sizeRects);
    qDeleteAll(m_areaRects);
    delete m_pRatioShape;
}

void QObjectFilterWidget::InitView(const QString& uiDir, const QString& styleSheet)
{
    // With an incomplete form neither the style nor InitUI is applied, and the slots stay
    // unconnected.
    if (!LoadUI(uiDir))
        return;
    setStyleSheet(styleSheet);
    InitUI();
}

bool QObjectFilterWidget::LoadUI(const QString& uiDir)
{
    // A reload drops the operator's shapes and detaches the old canvas before that canvas is
    // deleted. The lists of shapes themselves are kept; InitUI attaches the operator to the new
    // canvas.
    m_shapeOperator.Clear();
    if (m_form) {
        if (m_videoWidget_ObjFilter)
            m_videoWidget_ObjFilter->SetShapeOperator(nullptr);
        m_form->setParent(nullptr);
        delete m_form;
    }
    // Every bound pointer is cleared before loading, since the old children died with the form. If
    // the load fails, CheckUI then sees nulls instead of dangling pointers, and the methods it
    // guards return early.
    m_form = nullptr;
    m_videoWidget_ObjFilter = nullptr;
    m_ckPlayPauseObjFilter = m_ckSizeEnable = m_ckAreaEnable = m_ckRatioEnable = nullptr;
    m_labObjTitle = nullptr;
    m_widObjRadioBG = m_sizeFilterWidget = m_areaFilterWidget = m_ratioFilterWidget = nullptr;
    m_widMetricSize = m_widMetricArea = nullptr;
    m_rdGlobal = m_rdCustom = m_rdLength = m_rdWidthHeight = m_rdArea = nullptr;
    m_cmbMeasureMode = nullptr;
    m_tabFilterWidget = nullptr;
    m_dspMinHeight = m_dspMinWidth = m_dspMaxHeight = m_dspMaxWidth = m_dspMinArea = m_dspMaxArea = nullptr;
    m_btnDrawSize = m_btnClearSize = m_btnDrawArea = m_btnClearArea = nullptr;
    m_prevTab = nullptr;

    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(QStringLiteral("QObjectFilterWidget.ui"), this);
    if (!m_form)
        return false;
    layout()->addWidget(m_form);

    // The member's own type picks the class to search for, so a child with the right name but
    // another class gives null and CheckUI fails. A new bound member needs its reset above, its
    // line here and its term in CheckUI.
    const auto find = [this](auto*& member, const char* name) {
        member = m_form->findChild<std::remove_reference_t<decltype(*member)>*>(QLatin1String(name));
    };
    find(m_videoWidget_ObjFilter, "m_videoWidget_ObjFilter");
    find(m_ckPlayPauseObjFilter, "m_ckPlayPauseObjFilter");
    find(m_labObjTitle, "m_labObjTitle");
    find(m_widObjRadioBG, "m_widObjRadioBG");
    find(m_rdGlobal, "m_rdGlobal");
    find(m_rdCustom, "m_rdCustom");
    find(m_cmbMeasureMode, "m_cmbMeasureMode");
    find(m_tabFilterWidget, "m_tabFilterWidget");
    find(m_sizeFilterWidget, "m_sizeFilterWidget");
    find(m_areaFilterWidget, "m_areaFilterWidget");
    find(m_ratioFilterWidget, "m_ratioFilterWidget");
    find(m_ckSizeEnable, "m_ckSizeEnable");
    find(m_ckAreaEnable, "m_ckAreaEnable");
    find(m_ckRatioEnable, "m_ckRatioEnable");
    find(m_rdLength, "m_rdLength");
    find(m_rdWidthHeight, "m_rdWidthHeight");
    find(m_rdArea, "m_rdArea");
    find(m_widMetricSize, "m_widMetricSize");
    find(m_widMetricArea, "m_widMetricArea");
    find(m_dspMinHeight, "m_dspMinHeight");
    find(m_dspMinWidth, "m_dspMinWidth");
    find(m_dspMaxHeight, "m_dspMaxHeight");
    find(m_dspMaxWidth, "m_dspMaxWidth");
    find(m_dspMinArea, "m_dspMinArea");
    find(m_dspMaxArea, "m_dspMaxArea");
    find(m_btnDrawSize, "m_btnDrawSize");
    find(m_btnClearSize, "m_btnClearSize");
    find(m_btnDrawArea, "m_btnDrawArea");
    find(m_btnClearArea, "m_btnClearArea");
    if (!CheckUI())
        return false;
    // Matches slots named on_<object>_<signal> with the children of this widget, so the form must
    // already be in place. Coming after CheckUI, it never connects slots for a form that lacks a
    // bound child.
    QMetaObject::connectSlotsByName(this);
    // The tab widget tells the index; the handler wants the page.
    connect(m_tabFilterWidget, &QTabWidget::currentChanged, this,
            [this](int index) { on_m_tabFilterWidget_currentChanged(m_tabFilterWidget->widget(index)); });
    return true;
}

// True only when every child bound in LoadUI was found. Helpers such as CurrentMeasureMode,
// ShowMetricInputs and the Fill methods use the pointers unchecked and rely on their callers to
// have asked this first.
bool QObjectFilterWidget::CheckUI() const
{
    return m_form && m_videoWidget_ObjFilter && m_ckPlayPauseObjFilter && m_labObjTitle && m_widObjRadioBG
           && m_rdGlobal && m_rdCustom && m_cmbMeasureMode && m_tabFilterWidget && m_sizeFilterWidget
           && m_areaFilterWidget && m_ratioFilterWidget && m_ckSizeEnable && m_ckAreaEnable && m_ckRatioEnable
           && m_rdLength && m_rdWidthHeight && m_rdArea && m_widMetricSize && m_widMetricArea && m_dspMinHeight
           && m_dspMinWidth && m_dspMaxHeight && m_dspMaxWidth && m_dspMinArea && m_dspMaxArea && m_btnDrawSize
           && m_btnClearSize && m_btnDrawArea && m_btnClearArea;
}

void QObjectFilterWidget::InitUI()
{
    if (!CheckUI())
        return;
    m_videoWidget_ObjFilter->SetShapeOperator(&m_shapeOperator);
    m_ckPlayPauseObjFilter->setProperty("PlayPause", 1);
    // The style picks its pictures by that property: a sheet already applied has to look again.
    m_ckPlayPauseObjFilter->style()->unpolish(m_ckPlayPauseObjFilter);
    m_ckPlayPauseObjFilter->style()->polish(m_ckPlayPauseObjFilter);
    // Starts in global mode, so a host that wants custom mode has to choose it after InitUI, not
    // before.
    SetCustomMode(false);
    m_cmbMeasureMode->setView(new QListView(m_cmbMeasureMode));
    for (QDoubleSpinBox* box : {m_dspMinHeight, m_dspMinWidth, m_dspMaxHeight, m_dspMaxWidth}) {
        box->setDecimals(2);
        box->setRange(0.1, 10.0);
    }
    for (QDoubleSpinBox* box : {m_dspMinArea, m_dspMaxArea}) {
        // The decimals must be set before the range: a double spin box rounds its limits to its
        // decimals, and at the default of two 0.001 would become 0.00.
        box->setDecimals(3);
        box->setRange(0.001, 100.0);
    }
    // Remembers the page shown at the start, so that SetCapabilities can tell whether rebuilding
    // the tabs changed it.
    m_prevTab = m_tabFilterWidget->currentWidget();
}

void QObjectFilterWidget::SetCustomMode(bool custom)
{
    // The mode is stored even without a complete form; only the display depends on CheckUI.
    m_bCustom = custom;
    if (!CheckUI())
        return;
    m_labObjTitle->setText(custom ? tr("Rule Detail") : tr("Measure Mode"));
    m_widObjRadioBG->setVisible(custom);
    // The button to be checked goes first: an exclusive pair refuses to uncheck its checked one.
    QRadioButton* on = custom ? m_rdCustom : m_rdGlobal;
    QRadioButton* off = custom ? m_rdGlobal : m_rdCustom;
    // An earlier call may have made this button uncheckable, and setChecked has no effect on such
    // a button.
    on->setCheckable(true);
    on->setChecked(true);
    // An uncheckable button still emits clicked but cannot take the check mark, so a click alone
    // does not move the choice; only this method does.
    off->setCheckable(false);
}

void QObjectFilterWidget::SetCapabilities(bool areaRatioSupported, const IvsSceneCaps* sceneCaps)
{
    m_bAreaRatioSupported = areaRatioSupported;
    if (!CheckUI())
        return;
    {
        // Refilling the list is no choice of the operator's: the held record keeps its mode.
        const QSignalBlocker blocker(m_cmbMeasureMode);
        // The item data carries the mode, not the position: if only metric is offered, index 0
        // holds mode 1. Null capabilities leave the list empty.
        m_cmbMeasureMode->clear();
        if (sceneCaps && sceneCaps->bPixelMeasure)
            m_cmbMeasureMode->addItem(tr("Pixel"), 0);
        if (sceneCaps && sceneCaps->bMetricMeasure)
            m_cmbMeasureMode->addItem(tr("Metric"), 1);
        if (sceneCaps && sceneCaps->bCalibratedPixelMeasure)
            m_cmbMeasureMode->addItem(tr("Calibrated Pixel"), 2);
        SetComboCurrentData(m_cmbMeasureMode, m_filter.byMeasureMode);
    }
    // The blocked signals kept the combo's handler from running, so the visible inputs are brought
    // into line here.
    ShowMetricInputs(CurrentMeasureMode() == 1);
    // The area choice within the size page is offered only when there is no separate area tab.
    m_rdArea->setVisible(!areaRatioSupported);

    // Removing a page can change the current one and emit currentChanged; the guard keeps the tab
    // handler idle until the tabs are complete again.
    m_bTabGuard = false;
    for (QWidget* tab : {m_areaFilterWidget, m_ratioFilterWidget}) {
        const int index = m_tabFilterWidget->indexOf(tab);
        // Taking a tab out does not delete its page, so the same widget can be added again below.
        // Removing first also keeps repeated calls from depending on which tabs were there.
        if (index >= 0)
            m_tabFilterWidget->removeTab(index);
    }
    if (areaRatioSupported) {
        m_tabFilterWidget->addTab(m_areaFilterWidget, tr("Area"));
        m_tabFilterWidget->addTab(m_ratioFilterWidget, tr("Ratio"));
    }
    m_bTabGuard = true;
    // This can happen even when the tabs are supported: if the area page was current, its removal
    // selects another page, and adding it again does not select it back.
    if (m_prevTab != m_tabFilterWidget->currentWidget()) {
        // The page that was shown may be gone: what the canvas shows follows the page now current.
        m_prevTab = m_tabFilterWidget->currentWidget();
        ShowTabShapes(m_prevTab);
    }
}

void QObjectFilterWidget::SetObjectFilter(const IvsObjectFilter& filter)
{
    // Only stores the record; no control or shape changes. With a complete form, GetObjectFilter
    // overwrites most of it from the screen, so the record has to be shown before it is read back.
    m_filter = filter;
}

int QObjectFilterWidget::CurrentMeasureMode() const
{
    int mode = 0;
    GetComboCurrentData(m_cmbMeasureMode, &mode);
    return mode;
}

void QObjectFilterWidget::ShowMetricInputs(bool metric)
{
    m_widMetricSize->setVisible(metric);
    m_widMetricArea->setVisible(metric);
    for (QPushButton* button : {m_btnDrawSize, m_btnClearSize, m_btnDrawArea, m_btnClearArea})
        button->setVisible(!metric);
}

void QObjectFilterWidget::on_m_cmbMeasureMode_currentIndexChanged(int index)
{
    // The index is -1 when the combo has no current item.
    if (!CheckUI() || index < 0)
        return;
    const int mode = m_cmbMeasureMode->itemData(index).toInt();
    ShowMetricInputs(mode == 1);
    // Choosing the mode the record already has keeps its limits; only a real change goes on to
    // empty them.
    if (mode == m_filter.byMeasureMode)
        return;
    // The new mode goes in first because ResetFilterParts carries it over into the emptied record,
    // which is then shown.
    m_filter.byMeasureMode = uint8_t(mode);
    ResetFilterParts();
    ShowObjectFilter();
}

void QObjectFilterWidget::ResetFilterParts()
{
    // Starts from a default record and copies back just the mode, the valid marks and the flags.
    // Limits, rectangles, counts, the size type and the enable switches are lost, so values
    // measured in one mode are not read in another.
    IvsObjectFilter cleared;
    cleared.byMeasureValid = m_filter.byMeasureValid;
    cleared.byMeasureMode = m_filter.byMeasureMode;
    cleared.bySizeValid = m_filter.bySizeValid;
    cleared.bySizeTypeValid = m_filter.bySizeTypeValid;
    std::copy(std::begin(m_filter.bySizeFlags), std::end(m_filter.bySizeFlags), std::begin(cleared.bySizeFlags));
    cleared.byAreaValid = m_filter.byAreaValid;
    std::copy(std::begin(m_filter.byAreaFlags), std::end(m_filter.byAreaFlags), std::begin(cleared.byAreaFlags));
    cleared.byRatioValid = m_filter.byRatioValid;
    std::copy(std::begin(m_filter.byRatioFlags), std::end(m_filter.byRatioFlags),
              std::begin(cleared.byRatioFlags));
    m_filter = cleared;
}

IvsObjectFilter QObjectFilterWidget::GetObjectFilter()
{
    // Without a complete form there is nothing to read, so the record is returned as it was last
    // stored.
    if (!CheckUI())
        return m_filter;
    m_filter.byMeasureValid = 1;
    m_filter.byMeasureMode = uint8_t(CurrentMeasureMode());
    FillSizePart(m_filter.byMeasureMode);
    FillAreaPart(m_filter.byMeasureMode);
    FillRatioPart();
    return m_filter;
}

namespace {
// A further rectangle's scale: its outer width over the first one's (nothing to compare with a zero width).
float ScaleOf(float outerWidth, float firstOuterWidth)
{
    return firstOuterWidth != 0.0f ? outerWidth / firstOuterWidth : 0.0f;
}

float RatioOf(float width, float height)
{
    // Width over height: 60 by 120 gives 0.5. A zero height gives 0 instead of a division by zero.
    return height != 0.0f ? width / height : 0.0f;
}
} // namespace

void QObjectFilterWidget::FillSizePart(int mode)
{
    m_filter.bySizeValid = 1;
    m_filter.bySizeEnable = m_ckSizeEnable->isChecked() ? 1 : 0;
    m_filter.bySizeTypeValid = 1;
    // If none of the three buttons is checked, the type already in the record stays.
    if (m_rdLength->isChecked())
        m_filter.bySizeType = 0;
    else if (m_rdArea->isChecked())
        m_filter.bySizeType = 1;
    else if (m_rdWidthHeight->isChecked())
        m_filter.bySizeType = 2;
    m_filter.bySizeFlags[0] = m_filter.bySizeFlags[1] = 1;
    // Clears all entries first, so those beyond the new count hold nothing from an earlier fill.
    std::fill(std::begin(m_filter.sizeRects), std::end(m_filter.sizeRects), IvsReferSize());
    if (mode == 1) {
        m_filter.nSizeRectCount = 0;
        m_filter.fMinWidth = float(m_dspMinWidth->value());
        m_filter.fMinHeight = float(m_dspMinHeight->value());
        m_filter.fMaxWidth = float(m_dspMaxWidth->value());
        m_filter.fMaxHeight = float(m_dspMaxHeight->value());
        return;
    }
    // Shapes beyond the size of the record's array are left out; with no shapes the count and all
    // four limits are zero.
    const int count = qMin(m_sizeRects.size(), kIvsMaxFilterRects);
    m_filter.nSizeRectCount = count;
    m_filter.fMinWidth = m_filter.fMinHeight = m_filter.fMaxWidth = m_filter.fMaxHeight = 0.0f;
    float firstOuterWidth = 0.0f;
    for (int i = 0; i < count; ++i) {
        int centre[2] = {0, 0};
        float outer[2] = {0.0f, 0.0f};
        float inner[2] = {0.0f, 0.0f};
        GetDRectangularShapeInfo(m_videoWidget_ObjFilter, m_sizeRects.at(i), centre, outer, inner);
        IvsReferSize& entry = m_filter.sizeRects[i];
        entry.nCenterX = centre[0];
        entry.nCenterY = centre[1];
        // Only the first rectangle sets the limits, outer as maximum and inner as minimum. Further
        // ones are stored as a centre and a scale: with a first outer width of 200, a second of
        // 100 gets 0.5.
        if (i == 0) {
            m_filter.fMaxWidth = outer[0];
            m_filter.fMaxHeight = outer[1];
            m_filter.fMinWidth = inner[0];
            m_filter.fMinHeight = inner[1];
            firstOuterWidth = outer[0];
            entry.fRatio = 1.0f;
        } else {
            entry.fRatio = ScaleOf(outer[0], firstOuterWidth);
        }
    }
}

void QObjectFilterWidget::FillAreaPart(int mode)
{
    m_filter.byAreaValid = 1;
    std::fill(std::begin(m_filter.byAreaFlags), std::end(m_filter.byAreaFlags), uint8_t(1));
    m_filter.byAreaEnable = m_ckAreaEnable->isChecked() ? 1 : 0;
    std::fill(std::begin(m_filter.areaRects), std::end(m_filter.areaRects), IvsReferSize());
    // Reset before the mode is looked at, so that metric mode does not keep the widths and heights
    // of rectangles drawn earlier.
    m_filter.fAreaInnerWidth = m_filter.fAreaInnerHeight = 0.0f;
    m_filter.fAreaOuterWidth = m_filter.fAreaOuterHeight = 0.0f;
    if (mode == 1) {
        m_filter.nAreaRectCount = 0;
        m_filter.fMinArea = float(m_dspMinArea->value());
        m_filter.fMaxArea = float(m_dspMaxArea->value());
        return;
    }
    const int count = qMin(m_areaRects.size(), kIvsMaxFilterRects);
    m_filter.nAreaRectCount = count;
    m_filter.fMinArea = m_filter.fMaxArea = 0.0f;
    for (int i = 0; i < count; ++i) {
        int centre[2] = {0, 0};
        float outer[2] = {0.0f, 0.0f};
        float inner[2] = {0.0f, 0.0f};
        GetDRectangularShapeInfo(m_videoWidget_ObjFilter, m_areaRects.at(i), centre, outer, inner);
        IvsReferSize& entry = m_filter.areaRects[i];
        entry.nCenterX = centre[0];
        entry.nCenterY = centre[1];
        if (i == 0) {
            m_filter.fAreaOuterWidth = outer[0];
            m_filter.fAreaOuterHeight = outer[1];
            m_filter.fAreaInnerWidth = inner[0];
            m_filter.fAreaInnerHeight = inner[1];
            // The area limits are products of the first rectangle's sides: an outer of 200 by 100
            // gives a maximum of 20000, an inner of 50 by 40 a minimum of 2000.
            m_filter.fMaxArea = outer[0] * outer[1];
            m_filter.fMinArea = inner[0] * inner[1];
            entry.fRatio = 1.0f;
        } else {
            entry.fRatio = ScaleOf(outer[0], m_filter.fAreaOuterWidth);
        }
    }
}

void QObjectFilterWidget::FillRatioPart()
{
    m_filter.byRatioValid = 1;
    std::fill(std::begin(m_filter.byRatioFlags), std::end(m_filter.byRatioFlags), uint8_t(1));
    m_filter.byRatioEnable = m_ckRatioEnable->isChecked() ? 1 : 0;
    // Everything is zeroed before the test for a shape, so a missing one yields a count of 0 and
    // no old ratios. No mode is passed in: the ratio is read from the shape in every mode.
    m_filter.nRatioCount = 0;
    std::fill(std::begin(m_filter.ratioRects), std::end(m_filter.ratioRects), IvsReferSize());
    m_filter.fFirstRatio = m_filter.fSecondRatio = 0.0f;
    m_filter.fRatioFirstWidth = m_filter.fRatioFirstHeight = 0.0f;
    m_filter.fRatioSecondWidth = m_filter.fRatioSecondHeight = 0.0f;
    if (!m_pRatioShape)
        return;
    int centre[2] = {0, 0};
    float first[2] = {0.0f, 0.0f};
    float second[2] = {0.0f, 0.0f};
    GetRatioShapeInfo(m_videoWidget_ObjFilter, m_pRatioShape, centre, first, second);
    m_filter.nRatioCount = 1;
    m_filter.ratioRects[0].nCenterX = centre[0];
    m_filter.ratioRects[0].nCenterY = centre[1];
    m_filter.ratioRects[0].fRatio = 1.0f;
    m_filter.fRatioFirstWidth = first[0];
    m_filter.fRatioFirstHeight = first[1];
    m_filter.fRatioSecondWidth = second[0];
    m_filter.fRatioSecondHeight = second[1];
    // The two ratios keep the order in which the helper returned the sizes and are not sorted: 100
    // by 50 and then 30 by 60 gives 2.0 and 0.5.
    m_filter.fFirstRatio = RatioOf(first[0], first[1]);
    m_filter.fSecondRatio = RatioOf(second[0], second[1]);
}
