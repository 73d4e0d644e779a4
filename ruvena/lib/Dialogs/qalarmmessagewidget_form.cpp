/*
 * Creates the widgets of the alarm page and stores them in the class's member pointers; nothing is
 * connected, filled with data or hidden here. BuildForm makes the channel panels, then calls the
 * group builders, each of which returns its group for one row of the grid, and last registers the
 * boxes that open the panels in a button group. The builders rest on the helpers in the unnamed
 * namespace, which create a widget, name it, translate its text and place it. Widgets get their
 * parent on creation, so Qt deletes them with the page.
 */
#include "Dialogs/qalarmmessagewidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Dialogs/qchannelssetwidget.h"
#include "Dialogs/qptzlinkview.h"

// The page's form, built in code. Inside each group the controls sit at fixed positions: the enable box on
// the first line; latch, split mode or voice file on the second; the box that opens the group's channel
// panel at the right.

namespace {

constexpr int kFormWidth = 551;
// In a tall group the second line starts at y 40 and is 21 high, so it ends at 61 and leaves 10
// pixels below. In a short group the only line ends at 31, again with 10 left.
constexpr int kTallGroup = 71;
constexpr int kShortGroup = 41;
constexpr int kChannelSetBoxX = 515;

// The literals are lookup keys in this context. Changing the context or a key cuts it off from its
// translation, and the page then shows the key itself.
QString FormText(const char* text)
{
    return QCoreApplication::translate("AlarmMessageForm", text);
}

// Renaming a widget silently detaches any style sheet selector or findChild lookup that uses the
// old name.
template <typename T>
T* Named(QWidget* parent, const char* name)
{
    T* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Children placed by hand give the group no layout to report a size from, so without the fixed
// height the grid could collapse it.
QWidget* NewGroup(QWidget* parent, const char* name, int height)
{
    QWidget* group = Named<QWidget>(parent, name);
    group->setFixedHeight(height);
    group->setMinimumWidth(kFormWidth);
    return group;
}

// A null text leaves the box bare. An empty rectangle is meant for boxes that go into a layout,
// which sets their geometry later.
QCheckBox* NewCheck(QWidget* parent, const char* name, const char* text, const QRect& geometry)
{
    QCheckBox* box = Named<QCheckBox>(parent, name);
    if (text)
        box->setText(FormText(text));
    box->setGeometry(geometry);
    return box;
}

QLabel* NewLabel(QWidget* parent, const char* name, const char* text, const QRect& geometry)
{
    QLabel* label = Named<QLabel>(parent, name);
    label->setText(FormText(text));
    label->setGeometry(geometry);
    return label;
}

// QSpinBox clamps to its range, so a value outside it changes silently: with 5 to 600, setValue(0)
// shows 5. NoButtons only hides the arrows; typing and the arrow keys still work.
QSpinBox* NewSeconds(QWidget* parent, const char* name, int low, int high, const QRect& geometry)
{
    QSpinBox* box = Named<QSpinBox>(parent, name);
    box->setRange(low, high);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setGeometry(geometry);
    return box;
}

QComboBox* NewCombo(QWidget* parent, const char* name, const QRect& geometry)
{
    QComboBox* box = Named<QComboBox>(parent, name);
    // Replaces the default popup view; the combo box takes ownership of it.
    box->setView(new QListView(box));
    box->setGeometry(geometry);
    return box;
}

// The box that opens a channel panel: no text, its look comes from the style sheet.
QCheckBox* NewChannelSetBox(QWidget* parent, const char* name, int y)
{
    QCheckBox* box = NewCheck(parent, name, nullptr, QRect(kChannelSetBoxX, y, 21, 21));
    // A style sheet can select on this dynamic property. It is set before the box is first shown,
    // so the style needs no second polish.
    box->setProperty("SetChannel", true);
    return box;
}

struct GroupHead
{
    const char* name;
    int height;
    const char* lineName;  // none for the first group
    const char* enableName;
    const char* enableText;
};

// The fields share one type and are filled by position, so a swapped pair still compiles and shows
// up only as a wrong name or text.
struct LatchRow
{
    const char* labelName;
    const char* labelText;
    const char* spinName;
    const char* unitName;
};

QFrame* NewLine(QWidget* parent, const char* name)
{
    QFrame* line = Named<QFrame>(parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Leaves 10 pixels free at each side: 551 - 20 = 531 wide.
    line->setGeometry(10, 0, kFormWidth - 20, 3);
    return line;
}

// A group's head: the line that parts it from the group above (none for the first group) and its enable box
// on the first line.
QWidget* NewGroupHead(QWidget* parent, const GroupHead& head, QFrame** line, QCheckBox** enable)
{
    // line and head.lineName go together: with a null line the name is not read. enable must not
    // be null, as it is written unconditionally.
    QWidget* group = NewGroup(parent, head.name, head.height);
    if (line)
        *line = NewLine(group, head.lineName);
    *enable = NewCheck(group, head.enableName, head.enableText, QRect(20, 10, 250, 21));
    return group;
}

// The second line of the alarm-output and record groups: how long the linkage lasts.
QSpinBox* NewLatchRow(QWidget* group, const LatchRow& row, QLabel** label, QLabel** unit)
{
    *label = NewLabel(group, row.labelName, row.labelText, QRect(20, 40, 100, 21));
    // The unit text below repeats these limits, so both must change together, along with the
    // translations of that text.
    QSpinBox* latch = NewSeconds(group, row.spinName, 1, 300, QRect(125, 40, 61, 21));
    *unit = NewLabel(group, row.unitName, "Second(1-300)", QRect(195, 40, 120, 21));
    return latch;
}

} // namespace

QWidget* QAlarmMessageWidget::BuildAlarmOutGroup()
{
    const GroupHead head{"m_widAlarmOutBG", kTallGroup, nullptr, "m_ckAlarmOutEnable", "AlarmOutEnable"};
    QWidget* g = m_widAlarmOutBG = NewGroupHead(this, head, nullptr, &m_ckAlarmOutEnable);
    m_spAlarmOutLatch = NewLatchRow(g, {"label", "AlarmOutLatch", "m_spAlarmOutLatch", "label_2"}, &label, &label_2);
    m_ckAlarmOutChlSet = NewChannelSetBox(g, "m_ckAlarmOutChlSet", 40);
    return g;
}

QWidget* QAlarmMessageWidget::BuildRecordGroup()
{
    const GroupHead head{"m_widRecordBG", kTallGroup, "line_1", "m_ckRecordEnable", "RecordEnable"};
    QWidget* g = m_widRecordBG = NewGroupHead(this, head, &line_1, &m_ckRecordEnable);
    m_spRecordLatch = NewLatchRow(g, {"label_4", "RecordLatch", "m_spRecordLatch", "label_5"}, &label_4, &label_5);
    m_ckRecordChlSet = NewChannelSetBox(g, "m_ckRecordChlSet", 40);
    return g;
}

QWidget* QAlarmMessageWidget::BuildTourGroup()
{
    const GroupHead head{"m_widTourBG", kTallGroup, "line_2", "m_ckTourEnable", "TourEnable"};
    QWidget* g = m_widTourBG = NewGroupHead(this, head, &line_2, &m_ckTourEnable);
    label_10 = NewLabel(g, "label_10", "TourSplit", QRect(20, 40, 100, 21));
    // The list starts empty, since the modes on offer depend on the split capabilities given to
    // the page.
    m_cmbTourSplit = NewCombo(g, "m_cmbTourSplit", QRect(125, 40, 150, 22));
    m_ckTourChlSet = NewChannelSetBox(g, "m_ckTourChlSet", 40);
    return g;
}

QWidget* QAlarmMessageWidget::BuildSnapshotGroup()
{
    const GroupHead head{"m_widSnapshotBG", kShortGroup, "line_3", "m_ckSnapshotEnable", "SnapshotEnable"};
    QWidget* g = m_widSnapshotBG = NewGroupHead(this, head, &line_3, &m_ckSnapshotEnable);
    // With no second line, the box shares the first one with the enable box, which ends at x 270,
    // well left of 515.
    m_ckSnapshotChlSet = NewChannelSetBox(g, "m_ckSnapshotChlSet", 10);
    return g;
}

QWidget* QAlarmMessageWidget::BuildPtzLinkGroup()
{
    const GroupHead head{"m_widPtzLinkBG", kShortGroup, "line_5", "m_ckPtzLinkEnable", "PtzLinkEnable"};
    QWidget* g = m_widPtzLinkBG = NewGroupHead(this, head, &line_5, &m_ckPtzLinkEnable);
    m_ckPtzLinkChlSet = NewChannelSetBox(g, "m_ckPtzLinkChlSet", 10);
    return g;
}

// This group has no channel panel, hence no opening box and no ChannelSetId.
QWidget* QAlarmMessageWidget::BuildVoiceGroup()
{
    const GroupHead head{"m_widVoiceBG", kTallGroup, "line_6", "m_ckVoiceEnable", "VoiceEnable"};
    QWidget* g = m_widVoiceBG = NewGroupHead(this, head, &line_6, &m_ckVoiceEnable);
    label_11 = NewLabel(g, "label_11", "VoiceFile", QRect(20, 40, 100, 21));
    m_cmbVoiceFile = NewCombo(g, "m_cmbVoiceFile", QRect(125, 40, 250, 22));
    return g;
}

// Layouts arrange this group, so the empty rectangles passed below are replaced once the layouts
// run. It has no enable box for the whole group, so it starts from NewGroup and not from
// NewGroupHead.
QWidget* QAlarmMessageWidget::BuildOtherGroup()
{
    m_widOtherBG = NewGroup(this, "m_widOtherBG", kTallGroup);
    QWidget* g = m_widOtherBG;
    auto* column = new QVBoxLayout(g);
    column->setContentsMargins(10, 0, 10, 0);
    column->setSpacing(10);
    line_4 = NewLine(g, "line_4");
    column->addWidget(line_4);

    // Has no parent until column->addLayout adopts it; the boxes themselves already belong to g.
    auto* options = new QHBoxLayout;
    options->setSpacing(10);
    options->setContentsMargins(10, 0, 0, 0);
    m_ckMessageEnable = NewCheck(g, "m_ckMessageEnable", "MessageEnable", QRect());
    m_ckMailEnable = NewCheck(g, "m_ckMailEnable", "MailEnable", QRect());
    m_ckBeepEnable = NewCheck(g, "m_ckBeepEnable", "BeepEnable", QRect());
    m_ckTipEnable = NewCheck(g, "m_ckTipEnable", "TipEnable", QRect());
    m_ckMMSEnable = NewCheck(g, "m_ckMMSEnable", "MMSEnable", QRect());
    for (QCheckBox* box : {m_ckMessageEnable, m_ckMailEnable, m_ckBeepEnable, m_ckTipEnable, m_ckMMSEnable})
        options->addWidget(box);
    // Takes the spare width, so the boxes stay packed to the left.
    options->addStretch();
    column->addLayout(options);

    auto* dejitter = new QHBoxLayout;
    dejitter->setSpacing(10);
    dejitter->setContentsMargins(10, 0, 0, 0);
    m_labDejitter = NewLabel(g, "m_labDejitter", "Dejitter", QRect());
    // As with the latch fields, the limits must match the unit text below.
    m_spDejitter = NewSeconds(g, "m_spDejitter", 5, 600, QRect());
    m_spDejitter->setMinimumWidth(61);
    m_labDejitterSecond = NewLabel(g, "m_labDejitterSecond", "Second(5-600)", QRect());
    dejitter->addWidget(m_labDejitter);
    dejitter->addWidget(m_spDejitter);
    dejitter->addWidget(m_labDejitterSecond);
    dejitter->addStretch();
    column->addLayout(dejitter);
    column->addStretch();
    return g;
}

// Must run once, before any use of the widget members, which are null until then.
void QAlarmMessageWidget::BuildForm()
{
    setObjectName(QStringLiteral("AlarmMessageForm"));
    // With the panels hidden the groups need 5 * 71 + 2 * 41 = 437 pixels; the spacer in the last
    // row takes the rest.
    resize(kFormWidth, 496);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setVerticalSpacing(0);
    // Ties the page's minimum size to the layout's, so a panel that opens makes the page grow
    // instead of squeezing the groups.
    gridLayout->setSizeConstraint(QLayout::SetMinimumSize);

    // The panels must exist before the addWidget calls below, which pass these pointers on.
    m_widAlarmOutChlSet = Named<QChannelsSetWidget>(this, "m_widAlarmOutChlSet");
    m_widRecordChlSet = Named<QChannelsSetWidget>(this, "m_widRecordChlSet");
    m_widTourChlSet = Named<QChannelsSetWidget>(this, "m_widTourChlSet");
    m_widSnapeshotChlSet = Named<QChannelsSetWidget>(this, "m_widSnapeshotChlSet");
    m_widPtzLinkChlSet = Named<QPtzLinkView>(this, "m_widPtzLinkChlSet");

    gridLayout->addWidget(BuildAlarmOutGroup(), 0, 0);
    gridLayout->addWidget(m_widAlarmOutChlSet, 1, 0);
    gridLayout->addWidget(BuildRecordGroup(), 2, 0);
    gridLayout->addWidget(m_widRecordChlSet, 3, 0);
    gridLayout->addWidget(BuildTourGroup(), 4, 0);
    gridLayout->addWidget(m_widTourChlSet, 5, 0);
    gridLayout->addWidget(BuildSnapshotGroup(), 6, 0);
    gridLayout->addWidget(m_widSnapeshotChlSet, 7, 0);
    // Row 8 is left out; with zero vertical spacing an empty row takes no height.
    gridLayout->addWidget(BuildPtzLinkGroup(), 9, 0);
    gridLayout->addWidget(m_widPtzLinkChlSet, 10, 0);
    gridLayout->addWidget(BuildVoiceGroup(), 11, 0);
    gridLayout->addWidget(BuildOtherGroup(), 12, 0);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 13, 0);

    m_channelSetGroup = new QButtonGroup(this);
    // An exclusive group would not let a click uncheck the checked box, so an open panel could not
    // be closed from its own box. The group therefore does not limit how many boxes are checked.
    m_channelSetGroup->setExclusive(false);
    m_channelSetGroup->addButton(m_ckAlarmOutChlSet, AlarmOutSet);
    m_channelSetGroup->addButton(m_ckRecordChlSet, RecordSet);
    m_channelSetGroup->addButton(m_ckTourChlSet, TourSet);
    m_channelSetGroup->addButton(m_ckSnapshotChlSet, SnapshotSet);
    m_channelSetGroup->addButton(m_ckPtzLinkChlSet, PtzLinkSet);
}
