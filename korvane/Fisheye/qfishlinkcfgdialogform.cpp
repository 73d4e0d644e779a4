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

#include "RealPlayCtrl/qrealplayctrl.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxslider.h"

namespace {

constexpr int kUnbounded = 16777215;
constexpr int kPointColumns = 5;

void Name(QObject* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
}

void FixSize(QWidget* widget, int width, int height)
{
    widget->setMinimumSize(width, height);
    widget->setMaximumSize(width, height);
}

QSizePolicy Policy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, QWidget* widget)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    return policy;
}

PixmapButtonEx* PtzButton(QWidget* parent, const char* name, bool iconSize, bool checkable)
{
    auto* button = new PixmapButtonEx(parent);
    Name(button, name);
    button->setSizePolicy(Policy(QSizePolicy::Fixed, QSizePolicy::Fixed, button));
    FixSize(button, 18, 18);
    if (iconSize)
        button->setIconSize(QSize(24, 24));
    button->setCheckable(checkable);
    return button;
}

QTableWidgetItem* HeaderItem(bool aligned)
{
    auto* item = new QTableWidgetItem();
    if (aligned)
        item->setTextAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return item;
}

} // namespace

void QFishLinkCFGDialogForm::setupUi(QWidget* top, const QSpViewWidget::Components& components)
{
    if (top->objectName().isEmpty())
        Name(top, "QFishLinkCFGDialog");
    top->resize(1058, 597);
    top->setWindowTitle(QString());

    verticalLayout = new QVBoxLayout(top);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    Name(verticalLayout, "verticalLayout");
    verticalLayout->setContentsMargins(6, 0, 6, 0);

    // Video and page stack.
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setSpacing(4);
    Name(horizontalLayout_2, "horizontalLayout_2");
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setSpacing(0);
    Name(verticalLayout_2, "verticalLayout_2");
    m_pWidget = new QSpViewWidget(components, top);
    Name(m_pWidget, "m_pWidget");
    m_pWidget->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, m_pWidget));
    m_pWidget->setMinimumSize(550, 550);
    m_pWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    verticalLayout_2->addWidget(m_pWidget);
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_2->addItem(verticalSpacer);
    horizontalLayout_2->addLayout(verticalLayout_2);

    stackedWidget = new QStackedWidget(top);
    Name(stackedWidget, "stackedWidget");

    // Page 0: the associated speed domes.
    page = new QWidget();
    Name(page, "page");
    page->setToolTip(QString());
    page->setStatusTip(QString());
    page->setWhatsThis(QString());
    page->setAccessibleName(QString());
    page->setAccessibleDescription(QString());
    verticalLayout_3 = new QVBoxLayout(page);
    verticalLayout_3->setSpacing(0);
    Name(verticalLayout_3, "verticalLayout_3");
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(page);
    Name(frame, "frame");
    frame->setStyleSheet(QStringLiteral("QFrame#frame{border: 1px solid #242528;}"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    verticalLayout_4 = new QVBoxLayout(frame);
    verticalLayout_4->setSpacing(0);
    Name(verticalLayout_4, "verticalLayout_4");
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    frame_2 = new QFrame(frame);
    Name(frame_2, "frame_2");
    frame_2->setStyleSheet(QStringLiteral("QFrame#frame_2{border:none;border-bottom: 1px solid #242528;}"));
    frame_2->setFrameShape(QFrame::StyledPanel);
    frame_2->setFrameShadow(QFrame::Raised);
    horizontalLayout_3 = new QHBoxLayout(frame_2);
    horizontalLayout_3->setSpacing(6);
    horizontalLayout_3->setContentsMargins(11, 11, 11, 11);
    Name(horizontalLayout_3, "horizontalLayout_3");
    label_2 = new QLabel(frame_2);
    Name(label_2, "label_2");
    horizontalLayout_3->addWidget(label_2);
    verticalLayout_4->addWidget(frame_2);
    widget = new QWidget(frame);
    Name(widget, "widget");
    verticalLayout_5 = new QVBoxLayout(widget);
    verticalLayout_5->setSpacing(6);
    verticalLayout_5->setContentsMargins(6, 6, 6, 6);
    Name(verticalLayout_5, "verticalLayout_5");
    gridLayout = new QGridLayout();
    gridLayout->setSpacing(6);
    Name(gridLayout, "gridLayout");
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
    Name(page_2, "page_2");
    verticalLayout_6 = new QVBoxLayout(page_2);
    verticalLayout_6->setSpacing(4);
    Name(verticalLayout_6, "verticalLayout_6");
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_6 = new QHBoxLayout();
    horizontalLayout_6->setSpacing(3);
    Name(horizontalLayout_6, "horizontalLayout_6");
    frame_colorframe = new QFrame(page_2);
    Name(frame_colorframe, "frame_colorframe");
    FixSize(frame_colorframe, 20, 20);
    frame_colorframe->setFrameShape(QFrame::StyledPanel);
    frame_colorframe->setFrameShadow(QFrame::Raised);
    horizontalLayout_6->addWidget(frame_colorframe);
    comboBox = new LXGUI::LXComboBox(page_2);
    Name(comboBox, "comboBox");
    comboBox->setMinimumSize(200, 0);
    comboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    horizontalLayout_6->addWidget(comboBox);
    toolButton = new PixmapButtonEx(page_2);
    Name(toolButton, "toolButton");
    FixSize(toolButton, 18, 18);
    toolButton->setStyleSheet(QString());
    toolButton->setText(QString());
    horizontalLayout_6->addWidget(toolButton);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_6->addItem(horizontalSpacer);
    pushButton = new LXGUI::LXPushButton(page_2);
    Name(pushButton, "pushButton");
    FixSize(pushButton, 130, 24);
    pushButton->setStyleSheet(QStringLiteral("QPushButton{\n\tpadding-left: 5px;\n\tpadding-right: 5px;\n}"));
    pushButton->setAutoDefault(false);
    horizontalLayout_6->addWidget(pushButton);
    verticalLayout_6->addLayout(horizontalLayout_6);

    widget_ptzview = new QRealPlayCtrl(page_2);
    Name(widget_ptzview, "widget_ptzview");
    widget_ptzview->setMinimumSize(0, 285);
    widget_ptzview->setMaximumSize(kUnbounded, 285);
    verticalLayout_6->addWidget(widget_ptzview);

    horizontalLayout_7 = new QHBoxLayout();
    horizontalLayout_7->setSpacing(4);
    Name(horizontalLayout_7, "horizontalLayout_7");
    horizontalLayout_7->setContentsMargins(-1, 0, -1, -1);
    widget_2 = new QWidget(page_2);
    Name(widget_2, "widget_2");
    widget_2->setSizePolicy(Policy(QSizePolicy::Expanding, QSizePolicy::Preferred, widget_2));
    gridLayout_2 = new QGridLayout(widget_2);
    gridLayout_2->setSpacing(6);
    Name(gridLayout_2, "gridLayout_2");
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    pushButton_ptz_1 = PtzButton(widget_2, "pushButton_ptz_1", false, false);
    gridLayout_2->addWidget(pushButton_ptz_1, 0, 0, 1, 1);
    pushButton_ptz_2 = PtzButton(widget_2, "pushButton_ptz_2", true, false);
    gridLayout_2->addWidget(pushButton_ptz_2, 0, 1, 1, 1);
    pushButton_ptz_3 = PtzButton(widget_2, "pushButton_ptz_3", true, false);
    gridLayout_2->addWidget(pushButton_ptz_3, 0, 2, 1, 1);
    pushButton_ptz_4 = PtzButton(widget_2, "pushButton_ptz_4", true, true);
    gridLayout_2->addWidget(pushButton_ptz_4, 0, 3, 1, 1);
    pushButton_ptz_5 = PtzButton(widget_2, "pushButton_ptz_5", true, false);
    gridLayout_2->addWidget(pushButton_ptz_5, 1, 0, 1, 1);
    pushButton_ptz_6 = PtzButton(widget_2, "pushButton_ptz_6", true, false);
    gridLayout_2->addWidget(pushButton_ptz_6, 1, 1, 1, 1);
    pushButton_ptz_7 = PtzButton(widget_2, "pushButton_ptz_7", true, false);
    gridLayout_2->addWidget(pushButton_ptz_7, 1, 2, 1, 1);
    pushButton_ptz_8 = PtzButton(widget_2, "pushButton_ptz_8", true, true);
    gridLayout_2->addWidget(pushButton_ptz_8, 1, 3, 1, 1);
    horizontalLayout_7->addWidget(widget_2);

    verticalLayout_7 = new QVBoxLayout();
    verticalLayout_7->setSpacing(4);
    Name(verticalLayout_7, "verticalLayout_7");
    verticalLayout_7->setSizeConstraint(QLayout::SetMinimumSize);
    label_5 = new QLabel(page_2);
    Name(label_5, "label_5");
    label_5->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, label_5));
    label_5->setAlignment(Qt::AlignCenter);
    verticalLayout_7->addWidget(label_5);
    horizontalLayout_8 = new QHBoxLayout();
    horizontalLayout_8->setSpacing(6);
    Name(horizontalLayout_8, "horizontalLayout_8");
    label_6 = new QLabel(page_2);
    Name(label_6, "label_6");
    label_6->setSizePolicy(Policy(QSizePolicy::Maximum, QSizePolicy::Preferred, label_6));
    label_6->setText(QStringLiteral("1"));
    horizontalLayout_8->addWidget(label_6);
    horizontalSlider = new LXGUI::LXSlider(page_2);
    Name(horizontalSlider, "horizontalSlider");
    horizontalSlider->setSizePolicy(Policy(QSizePolicy::Fixed, QSizePolicy::Preferred, horizontalSlider));
    horizontalSlider->setMinimumSize(150, 0);
    horizontalSlider->setMinimum(1);
    horizontalSlider->setMaximum(8);
    horizontalSlider->setPageStep(1);
    horizontalSlider->setValue(4);
    horizontalSlider->setOrientation(Qt::Horizontal);
    horizontalSlider->setInvertedAppearance(true);
    horizontalLayout_8->addWidget(horizontalSlider);
    label_7 = new QLabel(page_2);
    Name(label_7, "label_7");
    label_7->setSizePolicy(Policy(QSizePolicy::Maximum, QSizePolicy::Preferred, label_7));
    label_7->setText(QStringLiteral("8"));
    horizontalLayout_8->addWidget(label_7);
    verticalLayout_7->addLayout(horizontalLayout_8);
    horizontalLayout_7->addLayout(verticalLayout_7);
    verticalLayout_6->addLayout(horizontalLayout_7);

    horizontalLayout_9 = new QHBoxLayout();
    horizontalLayout_9->setSpacing(6);
    Name(horizontalLayout_9, "horizontalLayout_9");
    horizontalLayout_9->setContentsMargins(-1, 0, -1, -1);
    pushButton_5 = new PixmapButtonEx(page_2);
    Name(pushButton_5, "pushButton_5");
    pushButton_5->setMinimumSize(75, 22);
    horizontalLayout_9->addWidget(pushButton_5);
    pushButton_2 = new PixmapButtonEx(page_2);
    Name(pushButton_2, "pushButton_2");
    pushButton_2->setMinimumSize(75, 22);
    horizontalLayout_9->addWidget(pushButton_2);
    horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_9->addItem(horizontalSpacer_2);
    verticalLayout_6->addLayout(horizontalLayout_9);

    tableWidget = new QTableWidget(page_2);
    if (tableWidget->columnCount() < kPointColumns)
        tableWidget->setColumnCount(kPointColumns);
    tableWidget->setHorizontalHeaderItem(0, HeaderItem(false));
    for (int column = 1; column < kPointColumns; ++column)
        tableWidget->setHorizontalHeaderItem(column, HeaderItem(true));
    Name(tableWidget, "tableWidget");
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->horizontalHeader()->setDefaultSectionSize(110);
    tableWidget->horizontalHeader()->setHighlightSections(false);
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    tableWidget->verticalHeader()->setVisible(false);
    verticalLayout_6->addWidget(tableWidget);
    stackedWidget->addWidget(page_2);
    horizontalLayout_2->addWidget(stackedWidget);
    verticalLayout->addLayout(horizontalLayout_2);

    // Message line.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(6);
    Name(horizontalLayout, "horizontalLayout");
    label = new QLabel(top);
    Name(label, "label");
    label->setSizePolicy(Policy(QSizePolicy::Expanding, QSizePolicy::Preferred, label));
    label->setMinimumSize(0, 24);
    label->setMaximumSize(kUnbounded, 24);
    label->setStyleSheet(QStringLiteral("QLabel{color:#BB0000}"));
    horizontalLayout->addWidget(label);
    verticalLayout->addLayout(horizontalLayout);

    retranslateUi(top);
    stackedWidget->setCurrentIndex(1);
    QMetaObject::connectSlotsByName(top);
}

void QFishLinkCFGDialogForm::retranslateUi(QWidget* /*top*/)
{
    label_2->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Associated Speed Dome"));
    toolButton->setToolTip(QCoreApplication::translate("QFishLinkCFGDialog", "Speed dome management"));
    pushButton->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Expected Rate"));
    for (PixmapButtonEx* button : {pushButton_ptz_1, pushButton_ptz_2, pushButton_ptz_3, pushButton_ptz_4,
                                   pushButton_ptz_5, pushButton_ptz_6, pushButton_ptz_7, pushButton_ptz_8})
        button->setText(QString());
    label_5->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Step Size"));
    pushButton_5->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Append"));
    pushButton_2->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Clear"));
    tableWidget->horizontalHeaderItem(1)->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Fisheye"));
    tableWidget->horizontalHeaderItem(2)->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Speed dome"));
    tableWidget->horizontalHeaderItem(3)->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Zoom"));
    tableWidget->horizontalHeaderItem(4)->setText(QCoreApplication::translate("QFishLinkCFGDialog", "Operation"));
    label->setText(QString());
}
