#include "Fisheye/calibrationformparts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxslider.h"

namespace CalibrationForm {

const QMargins kNoMargins(0, 0, 0, 0);
const QMargins kUnsetMargins(-1, -1, -1, -1);
const QMargins kOnlyTopZero(-1, 0, -1, -1);

QFrame* NewFrame(QWidget* parent, const char* name, const char* styleSheet)
{
    auto* frame = Named(new QFrame(parent), name);
    if (styleSheet != nullptr)
        frame->setStyleSheet(QLatin1String(styleSheet));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

void SetPolicy(QWidget* widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(policy);
}

void SetFixed(QWidget* widget, int width, int height)
{
    widget->setMinimumSize(width, height);
    widget->setMaximumSize(width, height);
}

void BuildPtzStepRow(QWidget* page, const PtzStepRow& members)
{
    members.row = NewLayout(new QHBoxLayout(), "horizontalLayout_7", 4, kOnlyTopZero);
    members.buttonArea = Named(new QWidget(page), "widget_2");
    SetPolicy(members.buttonArea, QSizePolicy::Expanding, QSizePolicy::Preferred);
    members.buttonGrid = NewLayout(new QGridLayout(members.buttonArea), "gridLayout_2", 6, kNoMargins);
    for (int i = 0; i < 8; ++i) {
        const QByteArray name = "pushButton_ptz_" + QByteArray::number(i + 1);
        auto* button = Named(new PixmapButtonEx(members.buttonArea), name.constData());
        SetPolicy(button, QSizePolicy::Fixed, QSizePolicy::Fixed);
        SetFixed(button, 18, 18);
        // The first button keeps the style's icon size.
        if (i != 0)
            button->setIconSize(QSize(24, 24));
        // The last of each row of four toggles.
        button->setCheckable(i == 3 || i == 7);
        members.buttonGrid->addWidget(button, i / 4, i % 4, 1, 1);
        *members.buttons[i] = button;
    }
    members.row->addWidget(members.buttonArea);

    members.stepColumn = NewLayout(new QVBoxLayout(), "verticalLayout_7", 4, kUnsetMargins);
    members.stepColumn->setSizeConstraint(QLayout::SetMinimumSize);
    members.stepCaption = Named(new QLabel(page), "label_5");
    SetPolicy(members.stepCaption, QSizePolicy::Preferred, QSizePolicy::Preferred);
    members.stepCaption->setAlignment(Qt::AlignCenter);
    members.stepColumn->addWidget(members.stepCaption);
    members.stepLine = NewLayout(new QHBoxLayout(), "horizontalLayout_8", 6, kUnsetMargins);
    members.lowBound = Named(new QLabel(page), "label_6");
    SetPolicy(members.lowBound, QSizePolicy::Maximum, QSizePolicy::Preferred);
    members.lowBound->setText(QStringLiteral("1"));
    members.stepLine->addWidget(members.lowBound);
    members.slider = Named(new LXGUI::LXSlider(page), "horizontalSlider");
    SetPolicy(members.slider, QSizePolicy::Fixed, QSizePolicy::Preferred);
    members.slider->setMinimumSize(150, 0);
    members.slider->setMinimum(1);
    members.slider->setMaximum(8);
    members.slider->setPageStep(1);
    members.slider->setValue(4);
    members.slider->setOrientation(Qt::Horizontal);
    members.slider->setInvertedAppearance(true);
    members.stepLine->addWidget(members.slider);
    members.highBound = Named(new QLabel(page), "label_7");
    SetPolicy(members.highBound, QSizePolicy::Maximum, QSizePolicy::Preferred);
    members.highBound->setText(QStringLiteral("8"));
    members.stepLine->addWidget(members.highBound);
    members.stepColumn->addLayout(members.stepLine);
    members.row->addLayout(members.stepColumn);
}

QTableWidget* NewPointTable(QWidget* page, int columns)
{
    auto* table = Named(new QTableWidget(page), "tableWidget");
    table->setColumnCount(columns);
    table->setHorizontalHeaderItem(0, new QTableWidgetItem());
    for (int column = 1; column < columns; ++column) {
        auto* header = new QTableWidgetItem();
        header->setTextAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        table->setHorizontalHeaderItem(column, header);
    }
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setDefaultSectionSize(110);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setVisible(false);
    return table;
}

} // namespace CalibrationForm
