/*
 * Builds the dialog's widgets: the master view on the left, a stack with the plan and calibration
 * pages on the right, and a message line below both. setupUi creates the view, has each page built
 * by its own method, then sets the texts and connects slots by name. The widgets are kept in
 * members, which the dialog reaches through m_ui. The order matters, since the text step
 * dereferences widgets that the page methods create.
 */
#include "MasterSlave/qmasterslavecfgdlgcommform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Fisheye/calibrationformparts.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"

using namespace CalibrationForm;

namespace {

// Qt's largest widget size, 2^24 - 1; as a maximum it means no limit.
constexpr int kUnbounded = 16777215;

const QMargins kFormMargins(11, 11, 11, 11);

} // namespace

namespace Ui {

void QMasterSlaveCfgDlgComm::setupUi(QWidget* top, const QSpViewWidget::Components& components,
                                     const char* context)
{
    // A name the caller has already set is kept; otherwise the translation context serves as the
    // name.
    if (top->objectName().isEmpty())
        top->setObjectName(QLatin1String(context));
    top->resize(1107, 796);
    top->setWindowTitle(QString());

    gridLayout_3 = NewLayout(new QGridLayout(top), "gridLayout_3", 6, QMargins(-1, -1, -1, 0));

    m_pWidget = Named(new QSpViewWidget(components, top), "m_pWidget");
    SetPolicy(m_pWidget, QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pWidget->setMinimumSize(550, 550);
    // Right clicks on the view are reported as a signal and open no menu of their own.
    m_pWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    gridLayout_3->addWidget(m_pWidget, 0, 0, 1, 1);

    stackedWidget = Named(new QStackedWidget(top), "stackedWidget");
    // The order of the pages fixes their numbers: 0 is the plan and 1 the calibration. The dialog
    // switches pages by these numbers and UpdateHintText tests for 1.
    SetupPlanPage();
    stackedWidget->addWidget(page);
    SetupCalibrationPage();
    stackedWidget->addWidget(page_2);
    gridLayout_3->addWidget(stackedWidget, 0, 1, 1, 1);

    horizontalLayout = NewLayout(new QHBoxLayout(), "horizontalLayout", 6, kUnsetMargins);
    label = Named(new QLabel(top), "label");
    SetPolicy(label, QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Equal minimum and maximum heights pin the line at 24, so a change of text cannot shift the
    // video above it.
    label->setMinimumSize(0, 24);
    label->setMaximumSize(kUnbounded, 24);
    label->setStyleSheet(QStringLiteral("QLabel{color:#BB0000}"));
    horizontalLayout->addWidget(label);
    gridLayout_3->addLayout(horizontalLayout, 1, 0, 1, 2);

    // Only after both pages are built: it sets texts on their labels, buttons and table header.
    retranslateUi(context);
    stackedWidget->setCurrentIndex(0);
    // Finds child widgets by object name, so it runs once they all exist.
    QMetaObject::connectSlotsByName(top);
}

void QMasterSlaveCfgDlgComm::SetupPlanPage()
{
    // Created without a parent; the stack takes ownership when setupUi adds the page.
    page = Named(new QWidget(), "page");
    page->setToolTip(QString());
    page->setStatusTip(QString());
    page->setWhatsThis(QString());
    page->setAccessibleName(QString());
    page->setAccessibleDescription(QString());
    verticalLayout_3 = NewLayout(new QVBoxLayout(page), "verticalLayout_3", 0, kNoMargins);

    // The selector names the frame because QLabel is a QFrame too, and a plain QFrame rule would
    // draw borders around the labels inside. The name in the sheet must stay equal to the object
    // name.
    frame = NewFrame(page, "frame", "QFrame#frame{border: 1px solid #242528;}");
    verticalLayout_4 = NewLayout(new QVBoxLayout(frame), "verticalLayout_4", 0, kNoMargins);
    frame_2 = NewFrame(frame, "frame_2", "QFrame#frame_2{border:none;border-bottom: 1px solid #242528;}");
    horizontalLayout_3 = NewLayout(new QHBoxLayout(frame_2), "horizontalLayout_3", 6, kFormMargins);
    label_2 = Named(new QLabel(frame_2), "label_2");
    horizontalLayout_3->addWidget(label_2);
    verticalLayout_4->addWidget(frame_2);
    widget = Named(new QWidget(frame), "widget");
    gridLayout_6 = NewLayout(new QGridLayout(widget), "gridLayout_6", 6, QMargins(6, 6, 6, 6));

    // The track configuration keeps its height; its children stand at fixed places.
    widget_3 = Named(new QWidget(widget), "widget_3");
    // Holds the fixed places below: the heading ends at 10 + 39 = 49, above the field grid, and
    // the grid at 61 + 126 = 187. A taller grid needs a larger minimum here, as no layout adjusts
    // it.
    widget_3->setMinimumSize(0, 200);
    frame_3 = NewFrame(widget_3, "frame_3", "QFrame#frame_3{border:none;border-bottom: 1px solid #242528;}");
    frame_3->setGeometry(QRect(0, 10, 481, 39));
    verticalLayout_8 = NewLayout(new QVBoxLayout(frame_3), "verticalLayout_8", 6, kFormMargins);
    label_3 = Named(new QLabel(frame_3), "label_3");
    verticalLayout_8->addWidget(label_3);
    label_13 = Named(new QLabel(widget_3), "label_13");
    label_13->setGeometry(QRect(219, 165, 16, 16));
    layoutWidget = Named(new QWidget(widget_3), "layoutWidget");
    layoutWidget->setGeometry(QRect(11, 61, 430, 126));
    gridLayout_4 = NewLayout(new QGridLayout(layoutWidget), "gridLayout_4", 6, kNoMargins);
    // Needs layoutWidget and gridLayout_4, which its widgets are created in and added to.
    SetupTrackGrid();

    gridLayout = Named(new QGridLayout(), "gridLayout");
    // Sets both directions, so it has to stand before the two calls that follow; placed after them
    // it would bring both back to 6.
    gridLayout->setSpacing(6);
    gridLayout->setHorizontalSpacing(3);
    gridLayout->setVerticalSpacing(4);
    // The form puts nothing into this grid. It is the top row, and the spacer below takes the
    // spare height, keeping the button and track settings at the bottom.
    gridLayout_6->addLayout(gridLayout, 0, 0, 1, 1);
    verticalSpacer = new QSpacerItem(20, 200, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout_6->addItem(verticalSpacer, 1, 0, 1, 1);
    horizontalLayout_2 = NewLayout(new QHBoxLayout(), "horizontalLayout_2", 6, kUnsetMargins);
    pushButton_priority = Named(new LXGUI::LXPushButton(widget), "pushButton_priority");
    SetPolicy(pushButton_priority, QSizePolicy::Minimum, QSizePolicy::Fixed);
    pushButton_priority->setMinimumSize(75, 24);
    horizontalLayout_2->addWidget(pushButton_priority);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_2->addItem(horizontalSpacer);
    gridLayout_6->addLayout(horizontalLayout_2, 2, 0, 1, 1);
    gridLayout_6->addWidget(widget_3, 3, 0, 1, 1);

    verticalLayout_4->addWidget(widget);
    verticalLayout_3->addWidget(frame);
}

void QMasterSlaveCfgDlgComm::SetupTrackGrid()
{
    auto newLabel = [this](const char* name, int row, int column) {
        // This local name hides the member label, the message line at the bottom of the dialog,
        // which stays untouched.
        auto* label = Named(new QLabel(layoutWidget), name);
        gridLayout_4->addWidget(label, row, column, 1, 1);
        return label;
    };
    auto newEdit = [this](const char* name, const char* text, int row, int column) {
        auto* edit = Named(new LXGUI::LXLineEdit(layoutWidget), name);
        // A null text leaves the field empty, as for the idle time.
        if (text != nullptr)
            edit->setText(QLatin1String(text));
        gridLayout_4->addWidget(edit, row, column, 1, 1);
        return edit;
    };
    label_14 = newLabel("label_14", 0, 0);
    // The starting value lies within the range that label_17 shows beside it. The ranges in these
    // labels are text only, so changing one changes no check.
    lineEdit_expectMul = newEdit("lineEdit_expectMul", "30", 0, 1);
    label_15 = newLabel("label_15", 1, 0);
    lineEdit_engleX = newEdit("lineEdit_engleX", "0", 1, 1);
    label_16 = newLabel("label_16", 2, 0);
    lineEdit_engleY = newEdit("lineEdit_engleY", "400", 2, 1);
    label_8 = newLabel("label_8", 3, 0);
    label_8->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    lineEdit_minTime = newEdit("lineEdit_minTime", "5", 3, 1);
    label_10 = newLabel("label_10", 3, 2);
    label_10->setText(QStringLiteral("-"));
    // Minimum and maximum share grid row 3, with label_10 as the dash between them and the unit in
    // column 4.
    lineEdit_maxTime = newEdit("lineEdit_maxTime", "300", 3, 3);
    label_11 = newLabel("label_11", 3, 4);
    label_4 = newLabel("label_4", 4, 0);
    label_4->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    checkBox_Idle = Named(new LXGUI::LXCheckBox(layoutWidget), "checkBox_Idle");
    // Keeps the box out of the tab order, and a click on it does not take the focus from an edit
    // field.
    checkBox_Idle->setFocusPolicy(Qt::NoFocus);
    checkBox_Idle->setChecked(false);
    gridLayout_4->addWidget(checkBox_Idle, 4, 1, 1, 1);
    lineEdit_IdleTime = newEdit("lineEdit_IdleTime", nullptr, 4, 3);
    label_12 = newLabel("label_12", 4, 4);
    label_17 = newLabel("label_17", 0, 3);
    // Digits only, so the three ranges are set here and not in retranslateUi; those with the unit
    // "Sec" are translated.
    label_17->setText(QStringLiteral("(10~300)"));
    label_18 = newLabel("label_18", 1, 3);
    label_18->setText(QStringLiteral("(0 ~ 3600)"));
    label_19 = newLabel("label_19", 2, 3);
    label_19->setText(QStringLiteral("(1~899)"));
}

void QMasterSlaveCfgDlgComm::SetupCalibrationPage()
{
    page_2 = Named(new QWidget(), "page_2");
    verticalLayout_6 = NewLayout(new QVBoxLayout(page_2), "verticalLayout_6", 4, kNoMargins);

    // Link-plan row.
    horizontalLayout_6 = NewLayout(new QHBoxLayout(), "horizontalLayout_6", 3, kUnsetMargins);
    frame_colorframe = NewFrame(page_2, "frame_colorframe", nullptr);
    SetFixed(frame_colorframe, 20, 20);
    horizontalLayout_6->addWidget(frame_colorframe);
    comboBox = Named(new LXGUI::LXComboBox(page_2), "comboBox");
    // The selector grows with its longest entry, and this minimum keeps it usable while it is
    // empty.
    comboBox->setMinimumSize(200, 0);
    comboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    horizontalLayout_6->addWidget(comboBox);
    toolButton = Named(new PixmapButtonEx(page_2), "toolButton");
    SetPolicy(toolButton, QSizePolicy::Fixed, QSizePolicy::Fixed);
    SetFixed(toolButton, 18, 18);
    toolButton->setStyleSheet(QStringLiteral("QToolButton{border:none}"));
    toolButton->setIconSize(QSize(24, 24));
    horizontalLayout_6->addWidget(toolButton);
    horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_6->addItem(horizontalSpacer_2);
    pushButton = Named(new PixmapButtonEx(page_2), "pushButton");
    SetFixed(pushButton, 130, 24);
    // In a dialog, Enter can press an auto-default button; switched off, this one reacts only when
    // it is pressed itself.
    pushButton->setAutoDefault(false);
    pushButton->setStyleSheet(QStringLiteral("QPushButton{\n\tpadding-left:5px;\n\tpadding-right:5px;\n}"));
    horizontalLayout_6->addWidget(pushButton);
    verticalLayout_6->addLayout(horizontalLayout_6);

    // Speed-dome video.
    widget_ptzview = Named(new QRealPlayCtrl(page_2), "widget_ptzview");
    SetPolicy(widget_ptzview, QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Keeps the dome's picture at a workable height; OnComboCurrentIndexChanged opens the selected
    // dome's video here.
    widget_ptzview->setMinimumSize(0, 420);
    widget_ptzview->setMaximumSize(kUnbounded, kUnbounded);
    verticalLayout_6->addWidget(widget_ptzview);

    // PTZ row: two rows of four buttons, then the step column.
    BuildPtzStepRow(page_2, {horizontalLayout_7, widget_2, gridLayout_2,
                             {&pushButton_ptz_1, &pushButton_ptz_2, &pushButton_ptz_3, &pushButton_ptz_4,
                              &pushButton_ptz_5, &pushButton_ptz_6, &pushButton_ptz_7, &pushButton_ptz_8},
                             verticalLayout_7, label_5, horizontalLayout_8, label_6, horizontalSlider, label_7});
    // Has to follow BuildPtzStepRow, which is handed this layout pointer and the row's other
    // members to fill in.
    verticalLayout_6->addLayout(horizontalLayout_7);

    // Calibration row.
    horizontalLayout_9 = NewLayout(new QHBoxLayout(), "horizontalLayout_9", 6, kOnlyTopZero);
    // Each call adds its button at the right end of the row, so the order of the calls is the
    // order on screen.
    auto newButton = [this](const char* name, int minimumWidth, int minimumHeight) {
        auto* button = Named(new PixmapButtonEx(page_2), name);
        // A width of 0 sets no minimum, as for the scene buttons, which then take their natural
        // size.
        if (minimumWidth > 0)
            button->setMinimumSize(minimumWidth, minimumHeight);
        horizontalLayout_9->addWidget(button);
        return button;
    };
    // This is "Append" and pushButton_2 is "Clear". The dialog switches this one off when the
    // table holds eight points.
    pushButton_5 = newButton("pushButton_5", 75, 22);
    pushButton_2 = newButton("pushButton_2", 75, 22);
    label_9 = Named(new QLabel(page_2), "label_9");
    horizontalLayout_9->addWidget(label_9);
    comboBox_Preset = Named(new LXGUI::LXComboBox(page_2), "comboBox_Preset");
    comboBox_Preset->setMinimumSize(48, 0);
    horizontalLayout_9->addWidget(comboBox_Preset);
    pushButton_prev = newButton("pushButton_prev", 0, 0);
    label_index = Named(new QLabel(page_2), "label_index");
    // Stands until ShowSceneCounter writes the real numbers, such as "1/3".
    label_index->setText(QStringLiteral("n/n"));
    horizontalLayout_9->addWidget(label_index);
    pushButton_next = newButton("pushButton_next", 0, 0);
    // Takes the spare width, which puts pushButton_confirm at the right end, apart from the
    // stepping buttons.
    horizontalSpacer_3 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_9->addItem(horizontalSpacer_3);
    pushButton_confirm = newButton("pushButton_confirm", 0, 0);
    verticalLayout_6->addLayout(horizontalLayout_9);

    // Point table: the dialog fills it.
    tableWidget = NewPointTable(page_2, 4);
    verticalLayout_6->addWidget(tableWidget);
}

void QMasterSlaveCfgDlgComm::retranslateUi(const char* context)
{
    // Looks the texts up under the context passed in, which must be the one used in the
    // translation files. The source text is the key and is shown as it is when no translation is
    // found, so rewording one loses its translations.
    auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
    label_2->setText(tr("Associated Speed Dome"));
    label_3->setText(tr("Track Config"));
    label_13->setText(QString());
    label_14->setText(tr("ExpectMul:"));
    label_15->setText(tr("Engle X:"));
    label_16->setText(tr("Engle Y:"));
    label_8->setText(tr("Track Time:"));
    label_11->setText(tr("Sec(5~300)"));
    label_4->setText(tr("Idle Time:"));
    checkBox_Idle->setText(tr("Enable"));
    label_12->setText(tr("Sec(1~1800)"));
    pushButton_priority->setText(tr("Priority Config"));
    toolButton->setToolTip(tr("Link Speed dome"));
    toolButton->setText(QString());
    pushButton->setText(tr("Expected Rate"));
    for (PixmapButtonEx* button : {pushButton_ptz_1, pushButton_ptz_2, pushButton_ptz_3, pushButton_ptz_4,
                                   pushButton_ptz_5, pushButton_ptz_6, pushButton_ptz_7, pushButton_ptz_8})
        button->setText(QString());
    label_5->setText(tr("Step"));
    pushButton_5->setText(tr("Append"));
    pushButton_2->setText(tr("Clear"));
    label_9->setText(tr("Preset:"));
    pushButton_prev->setText(tr("Prev"));
    pushButton_next->setText(tr("NextArray"));
    pushButton_confirm->setText(tr("Cali"));
    // Header items 1 to 3 must exist by now, as they are used without a null check; column 0 gets
    // no text here.
    tableWidget->horizontalHeaderItem(1)->setText(tr("Master Channel"));
    tableWidget->horizontalHeaderItem(2)->setText(tr("Speed Dome"));
    tableWidget->horizontalHeaderItem(3)->setText(tr("Operation"));
    // Empties the message line, so calling this again while the dialog is in use would wipe a
    // message shown there.
    label->setText(QString());
}

} // namespace Ui
