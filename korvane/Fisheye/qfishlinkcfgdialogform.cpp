/*
 * Creates the widgets and layouts of the dialog in code and fills in their captions. setupUi works
 * from the outer layout inwards, using the CalibrationForm helpers for names, size rules, frames,
 * the step row and the point table, and stores each result in a public field for the dialog to
 * use. The order at its end matters: captions need finished widgets, and the connection by name
 * needs the complete tree with its object names.
 */
#include "Fisheye/qfishlinkcfgdialogform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Fisheye/calibrationformparts.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxpushbutton.h"

using namespace CalibrationForm;

namespace {

// The largest size Qt allows a widget (2^24 - 1). Given as a maximum width it sets no limit, so a
// call can fix the height alone.
constexpr int kUnbounded = 16777215;
// Gives column indexes 0 to 4. retranslateUi writes to headers 1 to 4, so a smaller count must be
// matched there.
constexpr int kPointColumns = 5;

} // namespace

// Must run once, before any field of the form is used, because all of them are null until then.
// The widgets hang below top and are deleted with it.
void QFishLinkCFGDialogForm::setupUi(QWidget* top, const QSpViewWidget::Components& components)
{
    // A name the caller has already set is kept, so style sheets or lookups that rely on it go on
    // working.
    if (top->objectName().isEmpty())
        Named(top, "QFishLinkCFGDialog");
    top->resize(1058, 597);
    top->setWindowTitle(QString());

    verticalLayout = new QVBoxLayout(top);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    Named(verticalLayout, "verticalLayout");
    // Replaces the margins of 11 set just above: the dialog ends up with 6 pixels left and right
    // and none at the top and bottom.
    verticalLayout->setContentsMargins(6, 0, 6, 0);

    // Video and page stack.
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setSpacing(4);
    Named(horizontalLayout_2, "horizontalLayout_2");
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setSpacing(0);
    Named(verticalLayout_2, "verticalLayout_2");
    m_pWidget = new QSpViewWidget(components, top);
    Named(m_pWidget, "m_pWidget");
    SetPolicy(m_pWidget, QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pWidget->setMinimumSize(550, 550);
    // With this policy Qt opens no menu itself; a right click emits customContextMenuRequested,
    // and whoever connects to that signal decides what to show.
    m_pWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    verticalLayout_2->addWidget(m_pWidget);
    // Takes up spare height below the video, so that the view is not the only item that can absorb
    // it when the dialog grows.
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_2->addItem(verticalSpacer);
    horizontalLayout_2->addLayout(verticalLayout_2);

    stackedWidget = new QStackedWidget(top);
    Named(stackedWidget, "stackedWidget");

    // Page 0: the associated speed domes.
    page = new QWidget();
    Named(page, "page");
    page->setToolTip(QString());
    page->setStatusTip(QString());
    page->setWhatsThis(QString());
    page->setAccessibleName(QString());
    page->setAccessibleDescription(QString());
    verticalLayout_3 = new QVBoxLayout(page);
    verticalLayout_3->setSpacing(0);
    Named(verticalLayout_3, "verticalLayout_3");
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    // The selector names the object, so the border applies to this frame alone and is not
    // inherited by the frames inside it. Renaming the object would silently drop the border.
    frame = NewFrame(page, "frame", "QFrame#frame{border: 1px solid #242528;}");
    verticalLayout_4 = new QVBoxLayout(frame);
    verticalLayout_4->setSpacing(0);
    Named(verticalLayout_4, "verticalLayout_4");
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    frame_2 = NewFrame(frame, "frame_2", "QFrame#frame_2{border:none;border-bottom: 1px solid #242528;}");
    horizontalLayout_3 = new QHBoxLayout(frame_2);
    horizontalLayout_3->setSpacing(6);
    horizontalLayout_3->setContentsMargins(11, 11, 11, 11);
    Named(horizontalLayout_3, "horizontalLayout_3");
    label_2 = new QLabel(frame_2);
    Named(label_2, "label_2");
    horizontalLayout_3->addWidget(label_2);
    verticalLayout_4->addWidget(frame_2);
    widget = new QWidget(frame);
    Named(widget, "widget");
    verticalLayout_5 = new QVBoxLayout(widget);
    verticalLayout_5->setSpacing(6);
    verticalLayout_5->setContentsMargins(6, 6, 6, 6);
    Named(verticalLayout_5, "verticalLayout_5");
    // Stays empty here; its cells are to be filled from outside this class. The spacer below it
    // keeps whatever is added at the top of the page.
    gridLayout = new QGridLayout();
    gridLayout->setSpacing(6);
    Named(gridLayout, "gridLayout");
    // The two calls override the common spacing of 6 set before: columns end up 3 pixels apart and
    // rows 4.
    gridLayout->setHorizontalSpacing(3);
    gridLayout->setVerticalSpacing(4);
    verticalLayout_5->addLayout(gridLayout);
    verticalSpacer_2 = new QSpacerItem(20, 377, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_5->addItem(verticalSpacer_2);
    verticalLayout_4->addWidget(widget);
    verticalLayout_3->addWidget(frame);
    stackedWidget->addWidget(page);

    // Page 1: calibration of one speed dome.
    page_2 = new QWidget();
    Named(page_2, "page_2");
    verticalLayout_6 = new QVBoxLayout(page_2);
    verticalLayout_6->setSpacing(4);
    Named(verticalLayout_6, "verticalLayout_6");
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_6 = new QHBoxLayout();
    horizontalLayout_6->setSpacing(3);
    Named(horizontalLayout_6, "horizontalLayout_6");
    frame_colorframe = NewFrame(page_2, "frame_colorframe", nullptr);
    SetFixed(frame_colorframe, 20, 20);
    horizontalLayout_6->addWidget(frame_colorframe);
    comboBox = new LXGUI::LXComboBox(page_2);
    Named(comboBox, "comboBox");
    comboBox->setMinimumSize(200, 0);
    // The box follows the width of its entries, but the minimum of 200 keeps it from shrinking
    // when it is empty or holds short names.
    comboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    horizontalLayout_6->addWidget(comboBox);
    toolButton = new PixmapButtonEx(page_2);
    Named(toolButton, "toolButton");
    SetFixed(toolButton, 18, 18);
    toolButton->setStyleSheet(QString());
    toolButton->setText(QString());
    horizontalLayout_6->addWidget(toolButton);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_6->addItem(horizontalSpacer);
    pushButton = new LXGUI::LXPushButton(page_2);
    Named(pushButton, "pushButton");
    SetFixed(pushButton, 130, 24);
    pushButton->setStyleSheet(QStringLiteral("QPushButton{\n\tpadding-left: 5px;\n\tpadding-right: 5px;\n}"));
    // Push buttons inside a QDialog are auto-default unless this is switched off, and Enter could
    // then press this one by accident.
    pushButton->setAutoDefault(false);
    horizontalLayout_6->addWidget(pushButton);
    verticalLayout_6->addLayout(horizontalLayout_6);

    widget_ptzview = new QRealPlayCtrl(page_2);
    Named(widget_ptzview, "widget_ptzview");
    // Equal minimum and maximum heights pin the speed dome view to 285 pixels, while its width
    // follows the page.
    widget_ptzview->setMinimumSize(0, 285);
    widget_ptzview->setMaximumSize(kUnbounded, 285);
    verticalLayout_6->addWidget(widget_ptzview);

    // The helper receives the form's own pointers and creates the widgets behind them, the eight
    // direction buttons in the order 1 to 8. horizontalLayout_7 is therefore valid only after this
    // call, which has to come before addLayout below.
    BuildPtzStepRow(page_2, {horizontalLayout_7, widget_2, gridLayout_2,
                             {&pushButton_ptz_1, &pushButton_ptz_2, &pushButton_ptz_3, &pushButton_ptz_4,
                              &pushButton_ptz_5, &pushButton_ptz_6, &pushButton_ptz_7, &pushButton_ptz_8},
                             verticalLayout_7, label_5, horizontalLayout_8, label_6, horizontalSlider, label_7});
    verticalLayout_6->addLayout(horizontalLayout_7);

    horizontalLayout_9 = new QHBoxLayout();
    horizontalLayout_9->setSpacing(6);
    Named(horizontalLayout_9, "horizontalLayout_9");
    // A value of -1 leaves that margin at its default, so only the top margin is forced to 0.
    horizontalLayout_9->setContentsMargins(-1, 0, -1, -1);
    pushButton_5 = new PixmapButtonEx(page_2);
    Named(pushButton_5, "pushButton_5");
    pushButton_5->setMinimumSize(75, 22);
    horizontalLayout_9->addWidget(pushButton_5);
    pushButton_2 = new PixmapButtonEx(page_2);
    Named(pushButton_2, "pushButton_2");
    pushButton_2->setMinimumSize(75, 22);
    horizontalLayout_9->addWidget(pushButton_2);
    horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_9->addItem(horizontalSpacer_2);
    verticalLayout_6->addLayout(horizontalLayout_9);

    // The table is the last item on the page and sits below the Append and Clear buttons.
    tableWidget = NewPointTable(page_2, kPointColumns);
    verticalLayout_6->addWidget(tableWidget);
    stackedWidget->addWidget(page_2);
    horizontalLayout_2->addWidget(stackedWidget);
    verticalLayout->addLayout(horizontalLayout_2);

    // Message line.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(6);
    Named(horizontalLayout, "horizontalLayout");
    label = new QLabel(top);
    Named(label, "label");
    SetPolicy(label, QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The fixed height keeps the line's space reserved even without text, so the widgets above do
    // not move when a message appears or goes.
    label->setMinimumSize(0, 24);
    label->setMaximumSize(kUnbounded, 24);
    label->setStyleSheet(QStringLiteral("QLabel{color:#BB0000}"));
    horizontalLayout->addWidget(label);
    verticalLayout->addLayout(horizontalLayout);

    retranslateUi(top);
    // A stacked widget starts on the first page added, so the calibration page has to be selected
    // explicitly.
    stackedWidget->setCurrentIndex(1);
    // Looks in top for slots named on_<object name>_<signal> and connects them to the children
    // found. It has to stay last: a widget that is created, named or attached to the tree later
    // would be passed over.
    QMetaObject::connectSlotsByName(top);
}

// Works on the fields alone, so top is not needed. Calling it before the widgets exist would
// dereference null pointers.
void QFishLinkCFGDialogForm::retranslateUi(QWidget* /*top*/)
{
    label_2->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Associated Speed Dome"));
    toolButton->setToolTip(QCoreApplication::translate("QFishLinkCFGDialog", "Speed dome management"));
    pushButton->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Expected Rate"));
    // The direction buttons carry no text in any language.
    for (PixmapButtonEx* button : {pushButton_ptz_1, pushButton_ptz_2, pushButton_ptz_3, pushButton_ptz_4,
                                   pushButton_ptz_5, pushButton_ptz_6, pushButton_ptz_7, pushButton_ptz_8})
        button->setText(QString());
    label_5->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Step Size"));
    pushButton_5->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Append"));
    pushButton_2->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Clear"));
    // horizontalHeaderItem returns null for a column without an item, so these lines rely on
    // NewPointTable having created items for columns 1 to 4. Column 0 gets no caption here.
    tableWidget->horizontalHeaderItem(1)->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Fisheye"));
    tableWidget->horizontalHeaderItem(2)->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Speed dome"));
    tableWidget->horizontalHeaderItem(3)->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Zoom"));
    tableWidget->horizontalHeaderItem(4)->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Operation"));
    label->setText(QString());
}
