// The parameter page's form, built in code: a stacked widget with the general page (0) and the traffic page
// (1), one row per grid line.
#include <initializer_list>

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStackedWidget>

#include "Dialogs/qruleparamconfigwidget.h"
#include "Vudeve/qtooltipslider.h"

namespace {

// Captions are looked up under the context "RuleParamForm", while tr() in this class looks under
// QRuleParamConfigWidget. A caption moved from one to the other misses its translation and shows
// the source text.
QString FormText(const char* text)
{
    return QCoreApplication::translate("RuleParamForm", text);
}

// A null text leaves the label empty: such unit labels get their text later, from SetupRanges or
// SetSpinRange, because it quotes the limits of the spin box beside them.
QLabel* NewLabel(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    if (text)
        label->setText(FormText(text));
    return label;
}

// The fixed width keeps the label column equally wide on both pages and gives the wrapping a width
// to break at, so a long caption grows in height instead of pushing the editors to the right.
QLabel* NewRowLabel(QWidget* parent, const char* name, const char* text)
{
    QLabel* label = NewLabel(parent, name, text);
    label->setFixedWidth(101);
    // Longer translations wrap rather than lose their end.
    label->setWordWrap(true);
    return label;
}

// The box starts with Qt's default range of 0 to 99, and QSpinBox clamps what it is given: 600 set
// before the range is widened would be held as 99. Ranges therefore have to be in place before
// values are loaded.
QSpinBox* NewSpin(QWidget* parent, const char* name)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setFixedWidth(111);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return spin;
}

QComboBox* NewCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setFixedWidth(111);
    return combo;
}

QListWidget* NewList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    // The object name equals the member name, which is the form Qt's connect-by-name expects for
    // slots such as on_m_listActionWidget_itemClicked; rename both together.
    list->setObjectName(QLatin1String(name));
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    // Icon mode would let the operator drag the choices about; Static pins them, and Adjust lays
    // them out again when the width changes.
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setFixedHeight(35);
    list->setMinimumWidth(511);
    return list;
}

// One row per grid line from firstRow on: the label in column 0, the editor in column 1 (and 2 when it spans
// them, as the lists do), the unit label, where there is one, in column 2.
struct GridRow
{
    QLabel* label;
    QWidget* editor;
    // The defaults let a plain row be written as label and editor alone; a list row has to spell
    // out the null unit to reach the span.
    QLabel* unit = nullptr;
    int span = 1;
};

// A row's number follows from its place in the braces, and the row enums used by ShowNormalRows
// and ShowTrafficRows repeat these numbers. A row inserted in the middle moves all later ones, so
// the enum must change with it or the wrong rows are shown.
void PlaceRows(QGridLayout* grid, int firstRow, std::initializer_list<GridRow> rows)
{
    int row = firstRow;
    for (const GridRow& r : rows) {
        grid->addWidget(r.label, row, 0);
        // With a span of 2 the editor also covers column 2, so such a row must not have a unit
        // label, which would land on top of it.
        grid->addWidget(r.editor, row, 1, 1, r.span);
        if (r.unit)
            grid->addWidget(r.unit, row, 2);
        ++row;
    }
}

} // namespace

// Creates the widgets that SetupRanges, FillFixedChoices and the row methods use without a null
// check, so it has to run before them, and once.
void QRuleParamConfigWidget::SetupUi()
{
    setObjectName(QStringLiteral("RuleParamForm"));
    resize(531, 617);
    m_form = this;
    m_formLayout = new QGridLayout(this);
    m_formLayout->setObjectName(QStringLiteral("gridLayout"));
    m_formLayout->setContentsMargins(0, 0, 0, 0);
    // With SetFixedSize the layout holds the form at its size hint, so the size given above is a
    // starting value and the form cannot be stretched by hand.
    m_formLayout->setSizeConstraint(QLayout::SetFixedSize);

    m_stackedRuleParamWidget = new QStackedWidget(this);
    m_stackedRuleParamWidget->setObjectName(QStringLiteral("m_stackedRuleParamWidget"));
    m_stackedRuleParamWidget->layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_formLayout->addWidget(m_stackedRuleParamWidget, 0, 0);

    SetupNormalPage();
    SetupTrafficPage();
    // The order of these two calls gives the pages their indexes, which ShowNormalRows and
    // ShowTrafficRows pass as literal 0 and 1. The pages were created as children of this widget;
    // addWidget hands them to the stack.
    m_stackedRuleParamWidget->addWidget(m_normalParamPage);
    m_stackedRuleParamWidget->addWidget(m_trafficEventParampage);
}

void QRuleParamConfigWidget::SetupNormalPage()
{
    QWidget* page = m_normalParamPage = new QWidget(this);
    page->setObjectName(QStringLiteral("m_normalParamPage"));
    QGridLayout* grid = m_normalGrid = new QGridLayout(page);
    grid->setObjectName(QStringLiteral("gridLayout_normal"));

    m_labObjectType = NewRowLabel(page, "m_labObjectType", "Support Object Type:");
    m_listObjectTypeWidget = NewList(page, "m_listObjectTypeWidget");
    m_labActionList = NewRowLabel(page, "m_labActionList", "Action List:");
    m_listActionWidget = NewList(page, "m_listActionWidget");
    m_labDetectType = NewRowLabel(page, "m_labDetectType", "Detect Type:");
    m_listDetectTypeWidget = NewList(page, "m_listDetectTypeWidget");
    m_labFaceType = NewRowLabel(page, "m_labFaceType", "Face Type:");
    m_listFaceTypeWidget = NewList(page, "m_listFaceTypeWidget");
    m_labTriggerMode = NewRowLabel(page, "m_labTriggerMode", "Trigger Mode:");
    m_listTriggerModeWidget = NewList(page, "m_listTriggerModeWidget");
    PlaceRows(grid, 0,
              {{m_labObjectType, m_listObjectTypeWidget, nullptr, 2},
               {m_labActionList, m_listActionWidget, nullptr, 2},
               {m_labDetectType, m_listDetectTypeWidget, nullptr, 2},
               {m_labFaceType, m_listFaceTypeWidget, nullptr, 2},
               {m_labTriggerMode, m_listTriggerModeWidget, nullptr, 2}});

    m_labTriggerPos = NewRowLabel(page, "m_labTriggerPos", "Alarm Position:");
    m_cmbTriggerPos = NewCombo(page, "m_cmbTriggerPos");
    m_labLineDirection = NewRowLabel(page, "m_labLineDirection", "Direction:");
    m_cmbLineDirection = NewCombo(page, "m_cmbLineDirection");
    m_labRegionDirection = NewRowLabel(page, "m_labRegionDirection", "Direction:");
    m_cmbRegionDirection = NewCombo(page, "m_cmbRegionDirection");
    m_labDetectMode = NewRowLabel(page, "m_labDetectMode", "Detect Mode:");
    m_cmbDetectMode = NewCombo(page, "m_cmbDetectMode");
    m_labBedSide = NewRowLabel(page, "m_labBedSide", "Bed Side:");
    m_cmbBedSide = NewCombo(page, "m_cmbBedSide");
    m_labMinTarget = NewRowLabel(page, "m_labMinTarget", "Min Target Num:");
    m_spMinTarget = NewSpin(page, "m_spMinTarget");
    m_labMaxTarget = NewRowLabel(page, "m_labMaxTarget", "Max Target Num:");
    m_spMaxTarget = NewSpin(page, "m_spMaxTarget");
    m_labDecibel = NewRowLabel(page, "m_labDecibel", "Decibel:");
    m_spDecibel = NewSpin(page, "m_spDecibel");
    m_labDB = NewLabel(page, "m_labDB", nullptr);
    m_labMinDuration = NewRowLabel(page, "m_labMinDuration", "Min Duration:");
    m_spMinDuration = NewSpin(page, "m_spMinDuration");
    m_labMDSecond = NewLabel(page, "m_labMDSecond", nullptr);
    m_labReportInterval = NewRowLabel(page, "m_labReportInterval", "Report Interval:");
    m_spReportInterval = NewSpin(page, "m_spReportInterval");
    m_labRISecond = NewLabel(page, "m_labRISecond", nullptr);
    PlaceRows(grid, 5,
              {{m_labTriggerPos, m_cmbTriggerPos},
               {m_labLineDirection, m_cmbLineDirection},
               {m_labRegionDirection, m_cmbRegionDirection},
               {m_labDetectMode, m_cmbDetectMode},
               {m_labBedSide, m_cmbBedSide},
               {m_labMinTarget, m_spMinTarget},
               {m_labMaxTarget, m_spMaxTarget},
               {m_labDecibel, m_spDecibel, m_labDB},
               {m_labMinDuration, m_spMinDuration, m_labMDSecond},
               {m_labReportInterval, m_spReportInterval, m_labRISecond}});

    m_labSensitivity = NewRowLabel(page, "m_labSensitivity", "Sensitivity:");
    // The slider and its two end labels share one holder, so the grid sees a single cell and one
    // visibility change covers all three. The holder is what m_rowShown records, not the slider.
    auto* sensitivity = new QWidget(page);
    sensitivity->setObjectName(QStringLiteral("m_wSensitivity"));
    auto* box = new QHBoxLayout(sensitivity);
    box->setContentsMargins(0, 0, 0, 0);
    m_labSLow = NewLabel(sensitivity, "m_labSLow", "Low");
    m_hsdSensitivity = new QToolTipSlider(sensitivity);
    m_hsdSensitivity->setObjectName(QStringLiteral("m_hsdSensitivity"));
    m_hsdSensitivity->setOrientation(Qt::Horizontal);
    m_labSHight = NewLabel(sensitivity, "m_labSHight", "High");
    box->addWidget(m_labSLow);
    box->addWidget(m_hsdSensitivity);
    box->addWidget(m_labSHight);
    PlaceRows(grid, 15, {{m_labSensitivity, sensitivity, nullptr, 2}});
}

// Line numbers start again at 0 and must match TrafficRow. This page has its own report interval
// and minimum duration boxes, separate from those on the general page, so setting a range on one
// page leaves the other page's box as it was.
void QRuleParamConfigWidget::SetupTrafficPage()
{
    QWidget* page = m_trafficEventParampage = new QWidget(this);
    page->setObjectName(QStringLiteral("m_trafficEventParampage"));
    QGridLayout* grid = m_trafficGrid = new QGridLayout(page);
    grid->setObjectName(QStringLiteral("gridLayout_traffic"));

    m_labLaneNum = NewRowLabel(page, "m_labLaneNum", "Lane Number:");
    m_spLaneNum = NewSpin(page, "m_spLaneNum");
    m_labSpeedLowerLimit = NewRowLabel(page, "m_labSpeedLowerLimit", "Min Speed:");
    m_spSpeedLowerLimit = NewSpin(page, "m_spSpeedLowerLimit");
    m_labSLLUnit = NewLabel(page, "m_labSLLUnit", nullptr);
    m_labSpeedUpperLimit = NewRowLabel(page, "m_labSpeedUpperLimit", "Max Speed:");
    m_spSpeedUpperLimit = NewSpin(page, "m_spSpeedUpperLimit");
    m_labSULUnit = NewLabel(page, "m_labSULUnit", nullptr);
    m_labJamLineMargin = NewRowLabel(page, "m_labJamLineMargin", "Jam Proportion:");
    m_spJamLineMargin = NewSpin(page, "m_spJamLineMargin");
    // This unit is known from the start and gets its text here; the labels created with a null
    // text show their limits and are filled in later.
    m_labJLMUnit = NewLabel(page, "m_labJLMUnit", "%");
    m_labDelayTime = NewRowLabel(page, "m_labDelayTime", "Delay Time:");
    m_spDelayTime = NewSpin(page, "m_spDelayTime");
    m_labDTSecond = NewLabel(page, "m_labDTSecond", nullptr);
    m_labTrafficReportInterval = NewRowLabel(page, "m_labTrafficReportInterval", "Report Interval:");
    m_spTrafficReportInterval = NewSpin(page, "m_spTrafficReportInterval");
    m_labTRISecond = NewLabel(page, "m_labTRISecond", nullptr);
    m_labParkingAllowedTime = NewRowLabel(page, "m_labParkingAllowedTime", "Allowed Time:");
    m_spParkingAllowedTime = NewSpin(page, "m_spParkingAllowedTime");
    m_labPATSecond = NewLabel(page, "m_labPATSecond", nullptr);
    m_labTrafficMinDuration = NewRowLabel(page, "m_labTrafficMinDuration", "Min Duration:");
    m_spTrafficMinDuration = NewSpin(page, "m_spTrafficMinDuration");
    m_labTMDSecond = NewLabel(page, "m_labTMDSecond", nullptr);

    PlaceRows(grid, 0,
              {{m_labLaneNum, m_spLaneNum},
               {m_labSpeedLowerLimit, m_spSpeedLowerLimit, m_labSLLUnit},
               {m_labSpeedUpperLimit, m_spSpeedUpperLimit, m_labSULUnit},
               {m_labJamLineMargin, m_spJamLineMargin, m_labJLMUnit},
               {m_labDelayTime, m_spDelayTime, m_labDTSecond},
               {m_labTrafficReportInterval, m_spTrafficReportInterval, m_labTRISecond},
               {m_labParkingAllowedTime, m_spParkingAllowedTime, m_labPATSecond},
               {m_labTrafficMinDuration, m_spTrafficMinDuration, m_labTMDSecond}});
}

// Sets the limits and shows them in the unit label, as in "Second(1-600)" for 1 and 600. The two
// arg calls apply to the literal alone, before it is joined to the translated word, so a percent
// sign in a translation is left untouched. Setting a range also clamps the value the box holds at
// that moment.
void QRuleParamConfigWidget::SetSpinRange(QSpinBox* spin, QLabel* unit, int minimum, int maximum)
{
    spin->setRange(minimum, maximum);
    if (unit)
        unit->setText(tr("Second") + QStringLiteral("(%1-%2)").arg(minimum).arg(maximum));
}

// Sets the limits that are the same for each rule type. The minimum duration boxes of both pages
// and the general report interval are left out, as their limits depend on the type and come from
// ShowNormalRows and ShowTrafficRows.
void QRuleParamConfigWidget::SetupRanges()
{
    m_spMinTarget->setRange(0, 10);
    m_spMaxTarget->setRange(0, 10);
    m_spDecibel->setRange(1, 150);
    // The limits are written out a second time in this text, as in the two speed labels below; a
    // changed range needs its label changed as well.
    m_labDB->setText(tr("db") + QStringLiteral("(1-150)"));
    m_hsdSensitivity->setRange(1, 10);
    m_spLaneNum->setRange(1, 8);
    m_spSpeedLowerLimit->setRange(30, 120);
    m_labSLLUnit->setText(tr("km/h") + QStringLiteral("(30-120)"));
    // The two speed ranges overlap from 60 to 120, so the ranges alone do not settle which of the
    // two values is the larger.
    m_spSpeedUpperLimit->setRange(60, 180);
    m_labSULUnit->setText(tr("km/h") + QStringLiteral("(60-180)"));
    m_spJamLineMargin->setRange(1, 100);
    SetSpinRange(m_spDelayTime, m_labDTSecond, 2, 180);
    SetSpinRange(m_spTrafficReportInterval, m_labTRISecond, 1, 20);
    SetSpinRange(m_spParkingAllowedTime, m_labPATSecond, 6, 1800);
}

// Each choice carries its code as item data, and that code, not the position, identifies it: "By
// Video" is at index 0 of its combo box but has code 1. Items are appended without clearing, so a
// second call would list them twice.
void QRuleParamConfigWidget::FillFixedChoices()
{
    const struct
    {
        QComboBox* combo;
        const char* text;
        int code;
        bool translated;
    } items[] = {
        {m_cmbTriggerPos, QT_TR_NOOP("Center"), 0, true},
        {m_cmbTriggerPos, QT_TR_NOOP("LeftCenter"), 1, true},
        {m_cmbTriggerPos, QT_TR_NOOP("TopCenter"), 2, true},
        {m_cmbTriggerPos, QT_TR_NOOP("RightCenter"), 3, true},
        {m_cmbTriggerPos, QT_TR_NOOP("BottomCenter"), 4, true},
        {m_cmbLineDirection, "A->B", 0, false},
        {m_cmbLineDirection, "A<-B", 1, false},
        {m_cmbLineDirection, "A<-->B", 2, false},
        {m_cmbRegionDirection, QT_TR_NOOP("Enter"), 0, true},
        {m_cmbRegionDirection, QT_TR_NOOP("Leave"), 1, true},
        {m_cmbRegionDirection, QT_TR_NOOP("Both"), 2, true},
        {m_cmbDetectMode, QT_TR_NOOP("By Video"), 1, true},
        {m_cmbDetectMode, QT_TR_NOOP("By Audio"), 2, true},
        {m_cmbDetectMode, QT_TR_NOOP("By Both"), 3, true},
        {m_cmbBedSide, QT_TR_NOOP("Left Bed"), 1, true},
        {m_cmbBedSide, QT_TR_NOOP("Right Bed"), 2, true},
    };
    for (const auto& item : items)
        item.combo->addItem(item.translated ? tr(item.text) : QString::fromLatin1(item.text), item.code);

    const struct
    {
        const char* text;
        int code;
    } modes[] = {{QT_TR_NOOP("No Person"), 1}, {QT_TR_NOOP("Leave Position"), 2}, {QT_TR_NOOP("Static"), 3}};
    for (const auto& mode : modes) {
        // Passing the list to the constructor appends the item at once and makes the list its
        // owner.
        auto* item = new QListWidgetItem(tr(mode.text), m_listTriggerModeWidget);
        item->setData(Qt::UserRole, mode.code);
        // These flags replace the defaults and leave out selection, so a click toggles the box
        // without highlighting the item. The box itself is drawn because a check state is set
        // below.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
}

// Shows or hides the widgets on one grid line and records the choice for IsRowShown. Empty cells
// are skipped. An editor spanning two columns is found at both of them and handled twice with the
// same result.
void QRuleParamConfigWidget::SetRowVisible(QGridLayout* grid, int row, bool visible)
{
    for (int column = 0; column < grid->columnCount(); ++column) {
        QLayoutItem* item = grid->itemAtPosition(row, column);
        if (item && item->widget()) {
            item->widget()->setVisible(visible);
            m_rowShown.insert(item->widget(), visible);
        }
    }
}

// Climbs from the editor through its parents, and the nearest recorded widget decides. The slider
// has no entry, so its holder answers for it. An editor whose row has not been recorded, or a null
// one, counts as not shown.
bool QRuleParamConfigWidget::IsRowShown(const QWidget* editor) const
{
    // An editor may sit in a row's holder (the sensitivity slider between its two labels).
    for (const QWidget* widget = editor; widget; widget = widget->parentWidget()) {
        const auto found = m_rowShown.constFind(widget);
        if (found != m_rowShown.constEnd())
            return found.value();
    }
    return false;
}

// Takes a NormalRow value. Both enums count from 0, so a mixed-up number still hits a row: 4 is
// the trigger modes here and the delay time on the traffic page.
void QRuleParamConfigWidget::SetNormalRowVisible(int row, bool visible)
{
    SetRowVisible(m_normalGrid, row, visible);
}

void QRuleParamConfigWidget::SetTrafficRowVisible(int row, bool visible)
{
    SetRowVisible(m_trafficGrid, row, visible);
}

// ShowNormalRows and ShowTrafficRows add rows to whatever is visible, so the rows of an earlier
// rule have to be hidden through this call first. It covers both grids and so also resets the
// entries in m_rowShown.
void QRuleParamConfigWidget::SetAllRowsVisible(bool visible)
{
    for (int row = 0; row < m_normalGrid->rowCount(); ++row)
        SetNormalRowVisible(row, visible);
    for (int row = 0; row < m_trafficGrid->rowCount(); ++row)
        SetTrafficRowVisible(row, visible);
}
