/*
 * Builds and runs the page on which the weekly recording plan of each channel is edited. The owner
 * fills m_plans and m_settings with SetChannelPlan and SetRecordDelay, then calls
 * SelectFirstChannel to show them. Mouse signals from the day bars become ranges of seconds, which
 * ApplyRange draws into or erases from the shown channel's week before the bars are redrawn from
 * it. m_nShownChannel decides which week that is, and while it isn't a valid channel the edits do
 * nothing. Saving is only announced by sgnOnSave; the edited data is read with GetChannelPlan and
 * GetRecordDelay.
 */
#include "LocalNvr/RecordPlan/qrecplanconfig.h"

#include <algorithm>

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "LocalNvr/RecordPlan/qrecplancontrol.h"
#include "LocalNvr/RecordPlan/qtimesectionconfig.h"
#include "LocalNvr/RecordPlan/recplanrules.h"
#include "LocalNvr/qchannelcopyto.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxspinbox.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "qtalclientapp.h"

namespace {

constexpr int kVersion3 = 0x30000;
// Button flags for the message box. They are combined with | when asking, and the answer is
// compared with a single one, as in OnSave.
constexpr int kButtonOk = 0x400;
constexpr int kButtonCancel = 0x2000;
constexpr int kButtonPlain = 0x4000;
constexpr int kWeekToggle = kRecPlanDays; // the whole-week toggle follows the seven day toggles

const char* const kSprite = "./Skin/theme1/vudeve/ptz.png";
const char* const kDrawCursor = "./Skin/theme1/Cursor/draw.png";
const char* const kEraseCursor = "./Skin/theme1/Cursor/erase.ico";
// The position in this list is the kind's number everywhere: in the texts below, in chkType, in
// m_nCurrentKind and in the bar sections ShowDayPlan builds. A change of order has to be made in
// all of them.
const char* const kKindColours[kRecPlanKinds] = {"green", "yellow", "red", "blue", "orange"};
// Only marked for translation here; tr() looks the texts up when the widgets are built, so the
// context must stay the class name. The doubled ampersand shows as a single one, since Qt reads
// one alone as a shortcut mark.
const char* const kKindTexts[kRecPlanKinds] = {QT_TRANSLATE_NOOP("QRecPlanConfig", "Regular"),
                                               QT_TRANSLATE_NOOP("QRecPlanConfig", "Motion"),
                                               QT_TRANSLATE_NOOP("QRecPlanConfig", "Alarm"),
                                               QT_TRANSLATE_NOOP("QRecPlanConfig", "MD&&Alarm"),
                                               QT_TRANSLATE_NOOP("QRecPlanConfig", "Smart")};
// Parts of object names such as btnPlanSun, and therefore not translated, unlike the day texts
// below.
const char* const kDayKeys[kRecPlanDays] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kDayTexts[kRecPlanDays] = {
    QT_TRANSLATE_NOOP("QRecPlanConfig", "Sunday"),   QT_TRANSLATE_NOOP("QRecPlanConfig", "Monday"),
    QT_TRANSLATE_NOOP("QRecPlanConfig", "Tuesday"),  QT_TRANSLATE_NOOP("QRecPlanConfig", "Wednesday"),
    QT_TRANSLATE_NOOP("QRecPlanConfig", "Thursday"), QT_TRANSLATE_NOOP("QRecPlanConfig", "Friday"),
    QT_TRANSLATE_NOOP("QRecPlanConfig", "Saturday")};

// Guards the indexing of m_plans and m_settings, which are reached with channel numbers from
// records, item data and the copy popup.
bool ValidChannel(int channel)
{
    return channel >= 0 && channel < QRecPlanConfig::kChannels;
}

RecPlanSection FromRecord(const OrbSdk::DevConfig_TimeSection& from)
{
    // The members are filled by position: mask, then begin, then end. The cast is needed because
    // braces don't allow an unsigned value to narrow into a signed one.
    return RecPlanSection{qint32(from.dwRecordMask), from.iBeginHour, from.iBeginMin, from.iBeginSec,
                          from.iEndHour, from.iEndMin, from.iEndSec};
}

OrbSdk::DevConfig_TimeSection ToRecord(const RecPlanSection& from)
{
    RecPlanSection s;
    // Goes through CopySection on the way out, as SetChannelPlan does on the way in, so both
    // directions apply the same copying rule.
    RecPlanRules::CopySection(s, from);
    return OrbSdk::DevConfig_TimeSection{uint32_t(s.nKindMask), s.nBeginHour,  s.nBeginMinute, s.nBeginSecond,
                                         s.nEndHour,            s.nEndMinute, s.nEndSecond};
}

QLabel* Label(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A field of seconds in the grid's column: its caption above, the box with its unit after it below.
LXGUI::LXSpinBox* SecondsField(QWidget* parent, QGridLayout* grid, int column, const char* captionName,
                               const QString& caption, const char* boxName, int minimum, int maximum,
                               const char* unitName, const QString& unit)
{
    QLabel* captionLabel = Label(parent, captionName);
    captionLabel->setText(caption);
    auto* box = new LXGUI::LXSpinBox(parent);
    box->setObjectName(QLatin1String(boxName));
    box->setMinimumWidth(50);
    // The range also limits typed input, so the change handlers only ever receive values between
    // minimum and maximum.
    box->setRange(minimum, maximum);
    box->setSingleStep(1);
    QLabel* unitLabel = Label(parent, unitName);
    unitLabel->setText(unit);
    auto* row = new QHBoxLayout();
    row->addWidget(box);
    row->addWidget(unitLabel);
    grid->addWidget(captionLabel, 0, column);
    grid->addLayout(row, 1, column);
    return box;
}

// Cuts one 24 by 24 picture out of the sprite, with x and y in pixels. A sprite that couldn't be
// loaded gives empty pictures.
QPixmap Cell(const QPixmap& sprite, int x, int y)
{
    return sprite.isNull() ? QPixmap() : sprite.copy(x, y, 24, 24);
}

} // namespace

// Holds plain pointers to the page's widgets. Qt's parent links own the widgets, so deleting the
// Form frees none of them.
struct QRecPlanConfig::Form
{
    QGridLayout* gridLayout_3 = nullptr;
    QWidget* widget = nullptr;
    LXGUI::LXComboBox* cmbChannel = nullptr;
    LXGUI::LXComboBox* cmbStreamType = nullptr;
    LXGUI::LXSpinBox* spnBoxRecordSpan = nullptr;
    LXGUI::LXSpinBox* spnBoxDelay = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    LXGUI::LXCheckBox* chkType[kRecPlanKinds] = {};
    // Sunday to Saturday, then the whole-week toggle.
    PixmapButtonEx* btnDay[kRecPlanDays + 1] = {};
    QLabel* lblDay[kRecPlanDays + 1] = {};
    QRecPlanControl* btnPlan[kRecPlanDays] = {};
    PixmapButtonEx* btnConfig[kRecPlanDays] = {};
    LXGUI::LXPushButton* btnCopyto = nullptr;
    LXGUI::LXPushButton* btnReset = nullptr;
    Facetta::LXImpPushButton* btnSave = nullptr;
};

QRecPlanConfig::QRecPlanConfig(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Form)
{
    // Has to come first: everything after it reaches the widgets through m_ui, whose pointers are
    // null until then.
    SetupUi();
    m_ui->cmbStreamType->addItem(tr("Main Stream"));
    m_ui->cmbStreamType->addItem(tr("Assist Stream"));
    m_ui->cmbStreamType->setFocusPolicy(Qt::NoFocus);

    m_pTimeSectionDlg = new QTimeSectionConfig(this);
    m_pTimeSectionDlg->hide();

    m_ui->chkType[0]->setChecked(true);
    for (int day = 0; day < kRecPlanDays; ++day)
        m_ui->btnPlan[day]->SetDay(day);
    m_ui->btnPlan[0]->SetShowTimeScale(true);
    ApplySkin();
    // Connected last, so that filling the stream box and ticking the first kind don't run the
    // change handlers on a page that is still being built.
    Connect(true);
}

QRecPlanConfig::~QRecPlanConfig()
{
    // The child widgets are destroyed later, by the QWidget destructor. Without this, a signal
    // sent then would reach a handler that uses the deleted m_ui.
    Connect(false);
    // The dialog is also a child of the page; deleting it here takes it off the parent's list, so
    // it isn't deleted twice.
    delete m_pTimeSectionDlg;
    m_pTimeSectionDlg = nullptr;
    delete m_ui;
}

void QRecPlanConfig::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QRecPlanConfig"));
    setWindowTitle(QStringLiteral("QRecPlanConfig"));
    resize(841, 739);
    Form& ui = *m_ui;

    ui.gridLayout_3 = new QGridLayout(this);
    ui.gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    ui.gridLayout_3->setSpacing(6);
    ui.gridLayout_3->setContentsMargins(9, 0, 9, 9);

    ui.widget = new QWidget(this);
    ui.widget->setObjectName(QStringLiteral("widget"));
    ui.widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* gridLayout_4 = new QGridLayout(ui.widget);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gridLayout_4->setSpacing(6);
    gridLayout_4->setContentsMargins(0, 0, 0, 0);

    // The channel row: channel, stream type, record span, delay.
    auto* gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(50);
    gridLayout->setContentsMargins(0, 0, 0, 10);
    QLabel* lblChannel = Label(ui.widget, "lblChannel");
    lblChannel->setText(tr("Channel:"));
    ui.cmbChannel = new LXGUI::LXComboBox(ui.widget);
    ui.cmbChannel->setObjectName(QStringLiteral("cmbChannel"));
    ui.cmbChannel->setMinimumWidth(150);
    ui.cmbChannel->setMaximumWidth(200);
    gridLayout->addWidget(lblChannel, 0, 0);
    gridLayout->addWidget(ui.cmbChannel, 1, 0);
    QLabel* lblChannel_2 = Label(ui.widget, "lblChannel_2");
    lblChannel_2->setText(tr("Stream Type:"));
    ui.cmbStreamType = new LXGUI::LXComboBox(ui.widget);
    ui.cmbStreamType->setObjectName(QStringLiteral("cmbStreamType"));
    ui.cmbStreamType->setMinimumWidth(100);
    ui.cmbStreamType->setMaximumWidth(200);
    gridLayout->addWidget(lblChannel_2, 0, 1);
    gridLayout->addWidget(ui.cmbStreamType, 1, 1);
    // The limits of both fields, 0 to 30 and 10 to 100, are repeated in OnChannelChanged and have
    // to be changed together with the checks there.
    ui.spnBoxRecordSpan = SecondsField(ui.widget, gridLayout, 2, "lblChannel_3", tr("Record Span:"),
                                       "spnBoxRecordSpan", 0, 30, "label", tr("Second(0-30s)"));
    ui.spnBoxDelay = SecondsField(ui.widget, gridLayout, 4, "lblChannel_4", tr("Delay record:"), "spnBoxDelay",
                                  10, 100, "label_2", tr("Second(10-100s)"));
    gridLayout_4->addLayout(gridLayout, 2, 0);

    // The kind row.
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 10, 0, 10);
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.buttonGroup = new QButtonGroup(this);
    ui.buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    // Makes the check boxes behave like radio buttons: ticking one unticks the others, and a click
    // on the ticked one leaves it ticked.
    ui.buttonGroup->setExclusive(true);
    for (int kind = 0; kind < kRecPlanKinds; ++kind) {
        auto* box = new LXGUI::LXCheckBox(ui.widget);
        // Object names count from 1 while kinds count from 0, so Regular, kind 0, is chkType_1.
        box->setObjectName(QStringLiteral("chkType_%1").arg(kind + 1));
        box->setText(tr(kKindTexts[kind]));
        box->setFocusPolicy(Qt::NoFocus);
        ui.buttonGroup->addButton(box);
        horizontalLayout->addWidget(box);
        ui.chkType[kind] = box;
    }
    horizontalLayout->addSpacerItem(new QSpacerItem(50, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    gridLayout_4->addLayout(horizontalLayout, 3, 0);
    ui.gridLayout_3->addWidget(ui.widget, 1, 0, 1, 2);

    // The week: a day link toggle and name, the day's bar and its section button per row.
    auto* gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(6);
    gridLayout_2->setVerticalSpacing(20);
    gridLayout_2->setContentsMargins(20, 0, 20, 10);
    // One pass more than there are days: the last one makes the whole-week pair, which has no
    // entry in kDayKeys or kDayTexts and so takes its names from the week branch.
    for (int i = 0; i <= kRecPlanDays; ++i) {
        const bool week = i == kWeekToggle;
        auto* toggle = new PixmapButtonEx(this);
        toggle->setObjectName(week ? QStringLiteral("btnWeek") : QStringLiteral("btn%1").arg(QLatin1String(kDayKeys[i])));
        toggle->setMaximumWidth(23);
        toggle->setText(QString());
        toggle->setFocusPolicy(Qt::NoFocus);
        QLabel* name = Label(this, "");
        name->setObjectName(week ? QStringLiteral("lblWeek") : QStringLiteral("lbl%1").arg(QLatin1String(kDayKeys[i])));
        name->setText(week ? tr("Week Plan") : tr(kDayTexts[i]));
        name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        ui.btnDay[i] = toggle;
        ui.lblDay[i] = name;
    }
    // The whole-week pair stands above the Sunday pair, whose bar carries the hour scale.
    auto* firstToggles = new QVBoxLayout();
    firstToggles->addWidget(ui.btnDay[kWeekToggle]);
    firstToggles->addWidget(ui.btnDay[0]);
    auto* firstNames = new QVBoxLayout();
    firstNames->addWidget(ui.lblDay[kWeekToggle]);
    firstNames->addWidget(ui.lblDay[0]);
    gridLayout_2->addLayout(firstToggles, 1, 0);
    gridLayout_2->addLayout(firstNames, 1, 1);
    // Sunday already shares row 1 with the whole-week pair, so the loop starts at Monday; each day
    // sits in row day + 1, which puts Saturday, day 6, in row 7.
    for (int day = 1; day < kRecPlanDays; ++day) {
        gridLayout_2->addWidget(ui.btnDay[day], day + 1, 0);
        gridLayout_2->addWidget(ui.lblDay[day], day + 1, 1);
    }
    for (int day = 0; day < kRecPlanDays; ++day) {
        auto* bar = new QRecPlanControl(this);
        bar->setObjectName(QStringLiteral("btnPlan%1").arg(QLatin1String(kDayKeys[day])));
        bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        bar->setMaximumHeight(200);
        // Only Sunday's bar needs the extra height, because it also draws the hour scale.
        if (day == 0)
            bar->setMinimumHeight(64);
        gridLayout_2->addWidget(bar, day + 1, 2);
        ui.btnPlan[day] = bar;

        auto* config = new PixmapButtonEx(this);
        config->setObjectName(QStringLiteral("btnConfig%1").arg(QLatin1String(kDayKeys[day])));
        config->setFixedWidth(23);
        config->setText(QString());
        config->setFocusPolicy(Qt::NoFocus);
        ui.btnConfig[day] = config;
        // Sunday's row is taller than the others, so its button is placed by stretches to sit
        // beside the lower part, where the bar is, instead of in the middle of the row.
        if (day == 0) {
            auto* column = new QVBoxLayout();
            column->addStretch(4);
            column->addWidget(config);
            column->addStretch(1);
            column->setStretch(0, 4);
            column->setStretch(1, 1);
            column->addStretch(2);
            gridLayout_2->addLayout(column, 1, 3);
        } else {
            gridLayout_2->addWidget(config, day + 1, 3);
        }
    }
    // Row 1 gets a share of 7 against 5 for the other days, as it also holds the whole-week pair
    // and the hour scale.
    gridLayout_2->setRowStretch(1, 7);
    for (int row = 2; row <= 7; ++row)
        gridLayout_2->setRowStretch(row, 5);
    ui.gridLayout_3->addLayout(gridLayout_2, 4, 0, 1, 2);

    auto* horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(10);
    horizontalLayout_2->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.btnCopyto = new LXGUI::LXPushButton(this);
    ui.btnCopyto->setObjectName(QStringLiteral("btnCopyto"));
    ui.btnCopyto->setText(tr("CopyTo"));
    ui.btnReset = new LXGUI::LXPushButton(this);
    ui.btnReset->setObjectName(QStringLiteral("btnReset"));
    ui.btnReset->setText(tr("Reset"));
    ui.btnSave = new Facetta::LXImpPushButton(this);
    ui.btnSave->setObjectName(QStringLiteral("btnSave"));
    ui.btnSave->setText(tr("Save"));
    // The casts give the list one element type; the buttons belong to different classes, and a
    // braced list in a range loop can't be deduced from mixed pointers.
    for (QPushButton* button : {static_cast<QPushButton*>(ui.btnCopyto), static_cast<QPushButton*>(ui.btnReset),
                                static_cast<QPushButton*>(ui.btnSave)}) {
        button->setFixedSize(70, 24);
        horizontalLayout_2->addWidget(button);
    }
    horizontalLayout_2->addSpacerItem(new QSpacerItem(50, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    ui.gridLayout_3->addLayout(horizontalLayout_2, 5, 1);
}

void QRecPlanConfig::ApplySkin()
{
    for (int kind = 0; kind < kRecPlanKinds; ++kind) {
        const QString colour = QLatin1String(kKindColours[kind]);
        // The colour name picks the indicator pictures: for green these are select_green.png when
        // ticked and color_green.png when not. The paths are relative, so they depend on the
        // working directory.
        m_ui->chkType[kind]->setStyleSheet(
            QStringLiteral("QCheckBox::indicator:checked{image:url('./Skin/theme1/Vaultor/select_%1.png');} "
                           "QCheckBox::indicator:unchecked{image:url('./Skin/theme1/Vaultor/color_%1.png');}")
                .arg(colour));
    }
    // Day toggles use the sprite row at y 240 and section buttons the one at y 216, each cell 24
    // pixels to the right of the last. The section buttons have no fifth picture and pass an empty
    // one.
    const QPixmap sprite{QString(QLatin1String(kSprite))};
    for (PixmapButtonEx* toggle : m_ui->btnDay)
        toggle->SetPixmaps(Cell(sprite, 0, 240), Cell(sprite, 24, 240), Cell(sprite, 48, 240), Cell(sprite, 72, 240),
                           Cell(sprite, 96, 240));
    for (PixmapButtonEx* config : m_ui->btnConfig)
        config->SetPixmaps(Cell(sprite, 0, 216), Cell(sprite, 24, 216), Cell(sprite, 48, 216), Cell(sprite, 72, 216),
                           QPixmap());
    const QPixmap draw{QString(QLatin1String(kDrawCursor))};
    const QPixmap erase{QString(QLatin1String(kEraseCursor))};
    // A cursor made from a picture takes its centre as the hot spot.
    m_drawCursor = draw.isNull() ? QCursor(Qt::CrossCursor) : QCursor(draw);
    m_eraseCursor = erase.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(erase);
}

// Every widget connected below must also appear in the disconnecting branch, as the destructor
// relies on it.
void QRecPlanConfig::Connect(bool bConnect)
{
    Form& ui = *m_ui;
    if (!bConnect) {
        // A null signal and a null slot drop every connection from this widget to the page, so
        // this part needn't name the handlers.
        disconnect(ui.cmbChannel, nullptr, this, nullptr);
        disconnect(ui.cmbStreamType, nullptr, this, nullptr);
        disconnect(ui.spnBoxRecordSpan, nullptr, this, nullptr);
        disconnect(ui.spnBoxDelay, nullptr, this, nullptr);
        disconnect(ui.btnCopyto, nullptr, this, nullptr);
        disconnect(ui.btnReset, nullptr, this, nullptr);
        disconnect(ui.btnSave, nullptr, this, nullptr);
        for (auto* box : ui.chkType)
            disconnect(box, nullptr, this, nullptr);
        for (auto* toggle : ui.btnDay)
            disconnect(toggle, nullptr, this, nullptr);
        for (auto* bar : ui.btnPlan)
            disconnect(bar, nullptr, this, nullptr);
        for (auto* config : ui.btnConfig)
            disconnect(config, nullptr, this, nullptr);
        if (m_pTimeSectionDlg)
            disconnect(m_pTimeSectionDlg, nullptr, this, nullptr);
        return;
    }
    connect(ui.cmbChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &QRecPlanConfig::OnChannelChanged);
    connect(ui.cmbStreamType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QRecPlanConfig::OnStreamTypeChanged);
    connect(ui.spnBoxRecordSpan, QOverload<int>::of(&QSpinBox::valueChanged), this, &QRecPlanConfig::OnRecordSpanChanged);
    connect(ui.spnBoxDelay, QOverload<int>::of(&QSpinBox::valueChanged), this, &QRecPlanConfig::OnRecordDelayChanged);
    connect(ui.btnCopyto, &QPushButton::clicked, this, &QRecPlanConfig::OnCopytoClicked);
    connect(ui.btnReset, &QPushButton::clicked, this, &QRecPlanConfig::OnReset);
    connect(ui.btnSave, &QPushButton::clicked, this, &QRecPlanConfig::OnSave);
    // The clicked signals come only from the user. The handlers call setChecked and
    // SetCheckedState themselves, and with a toggled signal they would call each other again.
    for (auto* box : ui.chkType)
        connect(box, &QCheckBox::clicked, this, &QRecPlanConfig::OnCheckType);
    for (auto* toggle : ui.btnDay)
        connect(toggle, &QPushButton::clicked, this, &QRecPlanConfig::OnCheckDay);
    for (auto* config : ui.btnConfig)
        connect(config, &QPushButton::clicked, this, &QRecPlanConfig::OnConfig);
    for (auto* bar : ui.btnPlan) {
        connect(bar, &QRecPlanControl::sgnOnLBtnDown, this, &QRecPlanConfig::OnLBtnDown);
        connect(bar, &QRecPlanControl::sgnOnLBtnUp, this, &QRecPlanConfig::OnLBtnUp);
        connect(bar, &QRecPlanControl::sgnOnMouseMove, this, &QRecPlanConfig::OnMouseMove);
        connect(bar, &QRecPlanControl::sgnOnMouseLeave, this, &QRecPlanConfig::OnMouseLeave);
    }
    connect(m_pTimeSectionDlg, &QTimeSectionConfig::sgnOnOK, this, &QRecPlanConfig::OnConfigOK);
}

void QRecPlanConfig::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // A dark line with a lighter one right below it gives an engraved separator across the page, 5
    // pixels in from each side.
    painter.setPen(QColor(26, 29, 32));
    painter.drawLine(5, 60, width() - 5, 60);
    painter.setPen(QColor(77, 82, 88));
    painter.drawLine(5, 61, width() - 5, 61);
}

void QRecPlanConfig::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

// ---------------------------------------------------------------------------------------------------------
// Loading and saving, for the control page.

void QRecPlanConfig::ClearChannels()
{
    // Emptying a filled box makes Qt report index -1, and OnChannelChanged then sets
    // m_nShownChannel to -1, which blocks further edits. The stored plans and settings stay.
    m_ui->cmbChannel->clear();
}

void QRecPlanConfig::AddChannel(int nChannel, const QString& name)
{
    // The channel number travels as item data, because an item's position in the list needn't
    // equal its channel.
    m_ui->cmbChannel->addItem(name, nChannel);
}

int QRecPlanConfig::ChannelCount() const
{
    return m_ui->cmbChannel->count();
}

void QRecPlanConfig::SetNvrVersion(int nVersion)
{
    m_nVersion = nVersion;
    const bool newer = nVersion >= kVersion3;
    // Below version 3 the three fields can't be edited by the user, yet OnChannelChanged still
    // fills them, since a disabled widget accepts values set by code. OnCheckType applies the same
    // limit to the Smart kind.
    m_ui->cmbStreamType->setEnabled(newer);
    m_ui->spnBoxRecordSpan->setEnabled(newer);
    m_ui->spnBoxDelay->setEnabled(newer);
    m_pTimeSectionDlg->SetVersion(nVersion);
}

// Only stores the record. The bars and fields don't follow until the channel is shown, so loading
// has to come before SelectFirstChannel.
void QRecPlanConfig::SetChannelPlan(int nChannel, const OrbSdk::DevConfig_TimeRecordPlan* record)
{
    if (!record || !ValidChannel(nChannel))
        return;
    RecPlanWeek& week = m_plans[nChannel];
    for (int day = 0; day < kRecPlanDays; ++day) {
        for (int n = 0; n < kRecPlanSectionsPerDay; ++n)
            RecPlanRules::CopySection(week.stSections[day][n], FromRecord(record->stuSections[day][n]));
    }
    ChannelRecordSetting& setting = m_settings[nChannel];
    setting.nRecordSpan = record->nRecordSpan;
    // No widget shows this value; it is kept so that GetChannelPlan can write it back.
    setting.nCarried = record->nCarried;
    setting.nStreamType = record->nStreamType;
}

void QRecPlanConfig::SetRecordDelay(const OrbSdk::DevConfigEx_RecordDelay* record)
{
    if (!record)
        return;
    // The count is limited while still unsigned. Converted to int first, a huge count would turn
    // negative and slip under the limit; this way it ends at kMaxPairs and the loop stays inside
    // the arrays.
    const int count = int(std::min<uint32_t>(record->nCount, uint32_t(OrbSdk::DevConfigEx_RecordDelayFields::kMaxPairs)));
    for (int i = 0; i < count; ++i) {
        const int channel = record->nChannels[i];
        if (ValidChannel(channel))
            m_settings[channel].nDelay = record->nDelays[i];
    }
}

void QRecPlanConfig::SelectFirstChannel()
{
    // The handler is called directly because Qt makes the first item added to an empty box the
    // current one, so selecting it again would send no signal and the newly loaded plan wouldn't
    // be shown.
    if (m_ui->cmbChannel->count() > 0)
        OnChannelChanged(0);
}

// Writes the sections, span, carried value and stream type. The delay isn't part of this record
// and goes out through GetRecordDelay.
void QRecPlanConfig::GetChannelPlan(int nChannel, OrbSdk::DevConfig_TimeRecordPlan* record) const
{
    if (!record || !ValidChannel(nChannel))
        return;
    const RecPlanWeek& week = m_plans[nChannel];
    for (int day = 0; day < kRecPlanDays; ++day) {
        for (int n = 0; n < kRecPlanSectionsPerDay; ++n)
            record->stuSections[day][n] = ToRecord(week.stSections[day][n]);
    }
    const ChannelRecordSetting& setting = m_settings[nChannel];
    record->nRecordSpan = setting.nRecordSpan;
    record->nCarried = setting.nCarried;
    record->nStreamType = setting.nStreamType;
}

void QRecPlanConfig::GetRecordDelay(const std::set<int>& channels, OrbSdk::DevConfigEx_RecordDelay* record) const
{
    if (!record)
        return;
    // The pairs are packed from the front: with channels 2 and 5 in the set, they land at 0 and 1
    // and the count ends at 2. The set gives them in rising order and without duplicates.
    record->nCount = 0;
    for (int channel : channels) {
        if (!ValidChannel(channel) || record->nCount >= uint32_t(kChannels))
            continue;
        record->nChannels[record->nCount] = channel;
        record->nDelays[record->nCount] = m_settings[channel].nDelay;
        ++record->nCount;
    }
}

const RecPlanWeek& QRecPlanConfig::Week(int nChannel) const
{
    // An out-of-range number is clamped, not refused, so the returned reference is always valid:
    // -1 gives channel 0. Callers that must tell the difference have to check the number first.
    return m_plans[qBound(0, nChannel, kChannels - 1)];
}

const ChannelRecordSetting& QRecPlanConfig::Setting(int nChannel) const
{
    return m_settings[qBound(0, nChannel, kChannels - 1)];
}

// ---------------------------------------------------------------------------------------------------------
// The shown channel and its settings.

int QRecPlanConfig::ChannelOfItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_ui->cmbChannel->count())
        return -1;
    // Item data that isn't a number would read as 0, a valid channel, so the ok flag is what turns
    // it into -1.
    bool ok = false;
    const int channel = m_ui->cmbChannel->itemData(nIndex).toInt(&ok);
    return ok ? channel : -1;
}

int QRecPlanConfig::CurrentItemChannel() const
{
    return ChannelOfItem(m_ui->cmbChannel->currentIndex());
}

void QRecPlanConfig::OnChannelChanged(int nIndex)
{
    // Qt reports -1 when the box has been emptied.
    if (nIndex < 0) {
        m_nShownChannel = -1;
        return;
    }
    const int channel = ChannelOfItem(nIndex);
    if (!ValidChannel(channel))
        return;
    m_nShownChannel = channel;
    ShowAllDays();
    // Each widget's change signal stores what it shows back into the channel's setting.
    const ChannelRecordSetting setting = m_settings[channel];
    m_ui->cmbStreamType->setCurrentIndex(setting.nStreamType != 0 ? 1 : 0);
    m_ui->spnBoxRecordSpan->setValue(setting.nRecordSpan >= 0 && setting.nRecordSpan <= 30 ? setting.nRecordSpan : 0);
    // A value the box can't show is replaced by its lowest one. A stored delay of 0 shows as 10
    // and, through the lines below, is also stored as 10, even if the box already stood at 10.
    m_ui->spnBoxDelay->setValue(setting.nDelay >= 10 && setting.nDelay <= 100 ? setting.nDelay : 10);
    // A widget that already showed the value sends no change; what is shown is still what gets saved.
    ChannelRecordSetting& stored = m_settings[channel];
    stored.nStreamType = m_ui->cmbStreamType->currentIndex() != 0 ? 1 : 0;
    stored.nRecordSpan = m_ui->spnBoxRecordSpan->value();
    stored.nDelay = m_ui->spnBoxDelay->value();
}

void QRecPlanConfig::OnStreamTypeChanged(int nIndex)
{
    // The channel comes from the box's current item and not from m_nShownChannel; this also holds
    // for the two handlers below and for OnCopyToImp.
    const int channel = CurrentItemChannel();
    if (ValidChannel(channel))
        m_settings[channel].nStreamType = nIndex != 0 ? 1 : 0;
}

void QRecPlanConfig::OnRecordSpanChanged(int nValue)
{
    const int channel = CurrentItemChannel();
    if (ValidChannel(channel))
        m_settings[channel].nRecordSpan = nValue;
}

void QRecPlanConfig::OnRecordDelayChanged(int nValue)
{
    const int channel = CurrentItemChannel();
    if (ValidChannel(channel))
        m_settings[channel].nDelay = nValue;
}

// ---------------------------------------------------------------------------------------------------------
// The bars.

void QRecPlanConfig::ShowDayPlan(int nDay)
{
    if (nDay < 0 || nDay >= kRecPlanDays || !ValidChannel(m_nShownChannel))
        return;
    QList<RecPlanBarSection> bars;
    // Unused sections need no special case: with no kind bit set they add no bar.
    for (const RecPlanSection& section : m_plans[m_nShownChannel].stSections[nDay]) {
        const int begin = RecPlanRules::SectionBegin(section);
        const int end = RecPlanRules::SectionEnd(section);
        const int mask = section.nKindMask;
        if (mask & RecPlanRules::kBitRegular)
            bars.append(RecPlanBarSection{0, begin, end});
        if (mask & RecPlanRules::kBitSmart)
            bars.append(RecPlanBarSection{4, begin, end});
        // The combined kind hides Motion and Alarm of the same section.
        if (mask & RecPlanRules::kBitMdAlarm) {
            bars.append(RecPlanBarSection{3, begin, end});
        } else {
            if (mask & RecPlanRules::kBitMotion)
                bars.append(RecPlanBarSection{1, begin, end});
            if (mask & RecPlanRules::kBitAlarm)
                bars.append(RecPlanBarSection{2, begin, end});
        }
    }
    m_ui->btnPlan[nDay]->SetSections(bars);
}

void QRecPlanConfig::ShowAllDays()
{
    for (int day = 0; day < kRecPlanDays; ++day)
        ShowDayPlan(day);
}

// Decides from the current kind and the second under the mouse whether the next press draws or
// erases, and shows it by the cursor. It runs while the button is up, so the mode stays the same
// for a whole drag.
void QRecPlanConfig::UpdateEditMode(int nDay, int nSecond)
{
    if (nDay < 0 || nDay >= kRecPlanDays || !ValidChannel(m_nShownChannel))
        return;
    m_bDrawMode = RecPlanRules::UpdateEditMode(m_plans[m_nShownChannel].stSections[nDay], m_nCurrentKind, nSecond)
                  == RecPlanRules::EditDraw;
    setCursor(m_bDrawMode ? m_drawCursor : m_eraseCursor);
}

void QRecPlanConfig::ApplyRange(int nDay, int nBegin, int nEnd)
{
    if (nDay < 0 || nDay >= kRecPlanDays || !ValidChannel(m_nShownChannel))
        return;
    QList<int> linked;
    // Linking works only from a ticked day: with Monday and Tuesday ticked, an edit on Monday also
    // reaches Tuesday, while an edit on an unticked Friday changes Friday alone.
    if (m_ui->btnDay[nDay]->IsCheckedState()) {
        for (int day = 0; day < kRecPlanDays; ++day) {
            if (m_ui->btnDay[day]->IsCheckedState())
                linked.append(day);
        }
    }
    // The result is built in a separate week and copied over only on success, so a refused edit
    // leaves all days as they were, linked ones included.
    RecPlanWeek changed;
    const RecPlanWeek& week = m_plans[m_nShownChannel];
    const bool done = m_bDrawMode
        ? RecPlanRules::DrawRange(week, nDay, linked, m_nCurrentKind, nBegin, nEnd, changed)
        : RecPlanRules::EraseRange(week, nDay, linked, m_nCurrentKind, nBegin, nEnd, changed);
    if (!done) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Section can't exceed 6!"), kButtonPlain);
        return;
    }
    RecPlanRules::CopyWeek(m_plans[m_nShownChannel], changed);
    // All bars are redrawn, because linked days may have changed along with this one.
    ShowAllDays();
}

void QRecPlanConfig::OnLBtnDown(int nDay, int, int nSecond)
{
    if (!ValidChannel(m_nShownChannel))
        return;
    // The press is the fixed end of the drag; move and release measure from it. The press itself
    // already edits the step it falls in, so a plain click has an effect.
    m_nPressSecond = nSecond;
    ApplyRange(nDay, RecPlanRules::AlignDown(nSecond), RecPlanRules::AlignUp(nSecond));
}

void QRecPlanConfig::OnLBtnUp(int nDay, int, int nSecond)
{
    if (!ValidChannel(m_nShownChannel))
        return;
    // The smaller second becomes the beginning, so dragging to the left works too: pressed at 7200
    // and released at 3600, the range runs from 3600 to 7200 before it is aligned outward.
    ApplyRange(nDay, RecPlanRules::AlignDown(std::min(m_nPressSecond, nSecond)),
               RecPlanRules::AlignUp(std::max(m_nPressSecond, nSecond)));
    // The edit has changed what lies under the mouse, so the mode for the next press is worked out
    // again without waiting for a move.
    UpdateEditMode(nDay, nSecond);
}

void QRecPlanConfig::OnMouseMove(int nDay, int, int nSecond, bool bLBtnDown)
{
    if (!ValidChannel(m_nShownChannel))
        return;
    if (!bLBtnDown) {
        UpdateEditMode(nDay, nSecond);
        return;
    }
    const int begin = RecPlanRules::AlignDown(std::min(m_nPressSecond, nSecond));
    const int end = RecPlanRules::AlignUp(std::max(m_nPressSecond, nSecond));
    ApplyRange(nDay, begin, end);
    // The tip belongs to the bar that sent the signal and shows the aligned range, not the raw
    // position of the mouse.
    if (auto* bar = qobject_cast<QRecPlanControl*>(sender()))
        bar->ShowSectionTip(m_bDrawMode, begin, end);
}

void QRecPlanConfig::OnMouseLeave(int)
{
    // The cursor was set on the whole page, so without this the draw or erase cursor would stay on
    // over the other widgets.
    setCursor(Qt::ArrowCursor);
}

// ---------------------------------------------------------------------------------------------------------
// Kinds and day links.

void QRecPlanConfig::OnCheckType(bool)
{
    const auto* box = qobject_cast<QCheckBox*>(sender());
    // The search gives the kind's number; a sender that isn't one of the boxes ends at
    // kRecPlanKinds and is turned away.
    const int kind = int(std::find(std::begin(m_ui->chkType), std::end(m_ui->chkType), box) - std::begin(m_ui->chkType));
    if (kind >= kRecPlanKinds)
        return;
    // By now the click has ticked Smart. On a device below version 3 the previous kind is ticked
    // again, and the exclusive group takes the tick off Smart.
    if (kind == kRecPlanKinds - 1 && m_nVersion < kVersion3) {
        if (!box->isChecked())
            return;
        TalClientApp().AddNotification(tr("Prompt"), tr("Old VAULTOR version cannot use smart function."), 1);
        // Smart can still be the current kind if the version was set lower after it was chosen;
        // Regular then takes its place.
        if (m_nCurrentKind == kRecPlanKinds - 1)
            m_nCurrentKind = 0;
        m_ui->chkType[m_nCurrentKind]->setChecked(true);
        return;
    }
    m_nCurrentKind = kind;
    for (int n = 0; n < kRecPlanKinds; ++n)
        m_ui->chkType[n]->setChecked(n == kind);
}

void QRecPlanConfig::OnCheckDay()
{
    auto* toggle = qobject_cast<PixmapButtonEx*>(sender());
    const int index = int(std::find(std::begin(m_ui->btnDay), std::end(m_ui->btnDay), toggle) - std::begin(m_ui->btnDay));
    if (index > kWeekToggle)
        return;
    // The button doesn't flip its own state, so it is done here before the states are read below.
    const bool checked = !toggle->IsCheckedState();
    toggle->SetCheckedState(checked);
    if (index == kWeekToggle) {
        for (int day = 0; day < kRecPlanDays; ++day)
            m_ui->btnDay[day]->SetCheckedState(checked);
        return;
    }
    // Keeps the whole-week toggle in step with the days: ticking the last open day turns it on,
    // unticking any day turns it off. It is never linked itself, since ApplyRange looks only at
    // the seven days.
    bool all = true;
    for (int day = 0; day < kRecPlanDays; ++day)
        all = all && m_ui->btnDay[day]->IsCheckedState();
    m_ui->btnDay[kWeekToggle]->SetCheckedState(all);
}

// ---------------------------------------------------------------------------------------------------------
// Copy, reset, delete, the time section dialog and saving.

void QRecPlanConfig::OnCopytoClicked()
{
    std::vector<int> channels;
    std::vector<QString> names;
    const int current = m_ui->cmbChannel->currentIndex();
    for (int i = 0; i < m_ui->cmbChannel->count(); ++i) {
        // The current channel is the source, so it isn't offered as a target. Both lists are
        // filled together, so a channel and its name share the same position.
        if (i == current)
            continue;
        channels.push_back(m_ui->cmbChannel->itemData(i).toInt());
        names.push_back(m_ui->cmbChannel->itemText(i));
    }
    auto* popup = new QChannelCopyTo(m_ui->btnCopyto);
    popup->SetChannels(channels, names);
    // The signal passes a vector by non-const reference, which Qt can't store for a later call, so
    // the slot has to run directly.
    connect(popup, &QChannelCopyTo::OnSignalOkClicked, this, &QRecPlanConfig::OnCopyToImp, Qt::DirectConnection);
    popup->show();
}

void QRecPlanConfig::OnCopyToImp(std::vector<int>& vecBindChannel)
{
    const int source = CurrentItemChannel();
    if (!ValidChannel(source))
        return;
    for (int channel : vecBindChannel) {
        if (!ValidChannel(channel) || channel == source)
            continue;
        // Only stored data changes. The source is skipped as a target, so nothing needs to be
        // redrawn; the copies appear when their channel is chosen.
        RecPlanRules::CopyWeek(m_plans[channel], m_plans[source]);
        m_settings[channel] = m_settings[source];
    }
}

void QRecPlanConfig::OnReset()
{
    if (!ValidChannel(m_nShownChannel))
        return;
    for (auto& day : m_plans[m_nShownChannel].stSections) {
        // Each day becomes one Regular section from 0:00:00 to 23:59:59, and the other sections go
        // back to their defaults. Nothing is sent: the reset stays on the page until it is saved.
        day[0] = RecPlanSection{RecPlanRules::kBitRegular, 0, 0, 0, 23, 59, 59};
        for (int n = 1; n < kRecPlanSectionsPerDay; ++n)
            day[n] = RecPlanSection();
    }
    m_settings[m_nShownChannel] = ChannelRecordSetting();
    const int index = m_ui->cmbChannel->findData(m_nShownChannel);
    // Showing the channel again redraws the bars and fills the fields from the default settings,
    // bringing any value outside a field's range into it.
    OnChannelChanged(index >= 0 ? index : 0);
}

void QRecPlanConfig::OnDeleteChannel(int nChannel)
{
    if (!ValidChannel(nChannel))
        return;
    for (auto& day : m_plans[nChannel].stSections) {
        for (RecPlanSection& section : day)
            RecPlanRules::ClearSection(section);
        // Set after the loop, because the loop also clears the first section.
        day[0].nKindMask = RecPlanRules::kBitRegular;
    }
    if (nChannel == m_nShownChannel)
        ShowAllDays();
    // Announces the save at once, without the question OnSave asks.
    emit sgnOnSave();
}

void QRecPlanConfig::OnConfig()
{
    if (!ValidChannel(m_nShownChannel))
        return;
    auto* button = qobject_cast<PixmapButtonEx*>(sender());
    const int day =
        int(std::find(std::begin(m_ui->btnConfig), std::end(m_ui->btnConfig), button) - std::begin(m_ui->btnConfig));
    if (day >= kRecPlanDays)
        return;
    m_pTimeSectionDlg->SetCurrentDay(day);
    // The dialog is handed the week and returns its edits only through OnConfigOK, so closing it
    // without OK leaves the plan as it was.
    m_pTimeSectionDlg->SetWeekSections(m_plans[m_nShownChannel]);
    CenterOnDesktop(m_pTimeSectionDlg);
    m_pTimeSectionDlg->exec();
}

void QRecPlanConfig::OnConfigOK()
{
    if (!ValidChannel(m_nShownChannel))
        return;
    m_pTimeSectionDlg->GetWeekSections(m_plans[m_nShownChannel]);
    // Shows the channel again so that the bars follow the sections taken from the dialog.
    OnChannelChanged(m_ui->cmbChannel->currentIndex());
}

void QRecPlanConfig::OnSave()
{
    // Only an explicit OK goes on; any other answer, including a closed box, leaves the edits on
    // the page unsaved.
    if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to save record plan config?"),
                                             kButtonOk | kButtonCancel)
        == kButtonOk)
        emit sgnOnSave();
}
