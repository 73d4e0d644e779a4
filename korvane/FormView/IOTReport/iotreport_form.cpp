// The page's form, built once: the filter rows over the list, chart and picture area, the export button.
#include "FormView/IOTReport/iotreport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "FormView/IOTReport/iotreportform.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "meridcomponent/qlinechart.h"
#include "meridcomponent/taltableview.h"

namespace {
// Builds the page's widgets and nested layouts in code and stores each named one in the
// IOTReportForm that the other methods read. SetupUi works from the outside in: a tree column on
// the left, and on the right a column of filter rows, data area and export row. The helpers
// create, name and configure a widget in one expression, returning the pointer for the form's
// field. Widgets get a Qt parent when they are created and layouts when they are installed or
// added, so Qt deletes them with the page. No items are filled in and no signals are connected
// here.
template <class Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The text arrives already translated, because tr() has to run in IOTReport's context and a free
// function has none. The width is only a lower bound, so a longer translation can still widen the
// label.
QLabel* FilterLabel(QWidget* parent, const char* name, const QString& text, int minimumWidth)
{
    QLabel* label = Named(new QLabel(text, parent), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(minimumWidth);
    return label;
}

// The fixed vertical policy holds the combo at its hinted height, while its width may grow from
// the minimum given. The combo is returned empty.
LXGUI::LXComboBox* FilterCombo(QWidget* parent, const char* name, int minimumWidth)
{
    LXGUI::LXComboBox* combo = Named(new LXGUI::LXComboBox(parent), name);
    combo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    combo->setMinimumWidth(minimumWidth);
    return combo;
}
} // namespace

// Needs m_pForm to be allocated already, since every field is written through it. It must run only
// once per page: Qt does not replace the layout of a widget that already has one.
void IOTReport::SetupUi()
{
    IOTReportForm* ui = m_pForm;
    setObjectName(QStringLiteral("IOTReport"));
    resize(1073, 851);
    setWindowTitle(QStringLiteral("Form"));

    // Constructed with the page as parent, the grid becomes the page's own layout. Layouts created
    // without a parent below get theirs from the addLayout call that nests them.
    ui->gridLayout = Named(new QGridLayout(this), "gridLayout");
    ui->gridLayout->setContentsMargins(10, 10, 10, 10);
    ui->horizontalLayout_3 = Named(new QHBoxLayout, "horizontalLayout_3");
    ui->gridLayout->addLayout(ui->horizontalLayout_3, 0, 0);

    ui->wgtDevTreeCtrl = Named(new QWidget(this), "wgtDevTreeCtrl");
    ui->wgtDevTreeCtrl->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ui->wgtDevTreeCtrl->setMinimumSize(200, 0);
    ui->wgtDevTreeCtrl->setMaximumWidth(180);   // the minimum prevails: the column is 200 wide
    ui->horizontalLayout_3->addWidget(ui->wgtDevTreeCtrl);
    ui->horizontalLayout_3->addItem(new QSpacerItem(13, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    // The right-hand column; everything added to it from here on is stacked from top to bottom in
    // the order of the calls.
    ui->verticalLayout = Named(new QVBoxLayout, "verticalLayout");
    ui->horizontalLayout_3->addLayout(ui->verticalLayout);
    ui->verticalLayout->addItem(new QSpacerItem(20, 15, QSizePolicy::Minimum, QSizePolicy::Fixed));

    ui->gridLayout_2 = Named(new QGridLayout, "gridLayout_2");
    ui->lblTime_2 = FilterLabel(this, "lblTime_2", tr("Access Point:"), 30);
    ui->cmbAccessPoint = FilterCombo(this, "cmbAccessPoint", 80);
    ui->lblTime_3 = FilterLabel(this, "lblTime_3", tr("Display Type:"), 30);
    ui->cmbDisplayType = FilterCombo(this, "cmbDisplayType", 80);
    ui->lblStatisticalType_2 = FilterLabel(this, "lblStatisticalType_2", tr("Type:"), 60);
    ui->cmbType = FilterCombo(this, "cmbType", 100);
    ui->lblSensorStatus = FilterLabel(this, "lblSensorStatus", tr("Status:"), 30);
    ui->cmbSensorStatus = FilterCombo(this, "cmbSensorStatus", 100);
    ui->lblTime = FilterLabel(this, "lblTime", tr("Time:"), 30);
    ui->lblTime->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ui->dateTime = Named(new LXGUI::LXDateTimeCalendar(this), "dateTime");
    // Equal minimum and maximum heights fix the field at 24, level with the query button, while
    // its width may range from 100 to 270.
    ui->dateTime->setMinimumSize(100, 24);
    ui->dateTime->setMaximumSize(270, 24);
    ui->btnQuery = Named(new Facetta::LXImpPushButton(this), "btnQuery");
    ui->btnQuery->setText(tr("Query"));
    ui->btnQuery->setFixedSize(80, 24);
    ui->gridLayout_2->addWidget(ui->lblTime_2, 0, 0);
    ui->gridLayout_2->addWidget(ui->cmbAccessPoint, 0, 1);
    ui->gridLayout_2->addWidget(ui->lblTime_3, 0, 2);
    ui->gridLayout_2->addWidget(ui->cmbDisplayType, 0, 3);
    // Spans columns 4 and 5, which puts the type combo in column 6 and lets the time field below
    // end at the same column.
    ui->gridLayout_2->addWidget(ui->lblStatisticalType_2, 0, 4, 1, 2);
    ui->gridLayout_2->addWidget(ui->cmbType, 0, 6);
    ui->gridLayout_2->addWidget(ui->lblSensorStatus, 1, 0);
    ui->gridLayout_2->addWidget(ui->cmbSensorStatus, 1, 1);
    ui->gridLayout_2->addWidget(ui->lblTime, 1, 2);
    // Spans columns 3 to 6, under the display type combo, the type label and the type combo.
    ui->gridLayout_2->addWidget(ui->dateTime, 1, 3, 1, 4);
    // The expanding spacer in column 7 takes the spare width, which pushes the query button to the
    // right edge; the fixed spacer in column 9 leaves a small gap after it.
    ui->gridLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 7);
    ui->gridLayout_2->addWidget(ui->btnQuery, 1, 8);
    ui->gridLayout_2->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 9);
    ui->verticalLayout->addLayout(ui->gridLayout_2);
    ui->verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    ui->verticalLayout->addItem(new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Fixed));

    ui->wgtDataShow = Named(new QWidget(this), "wgtDataShow");
    ui->wgtDataShow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Chart, table and picture sit side by side in this one layout. A hidden widget takes no room
    // in it, so whichever is left visible fills the area; UpdateSensorData switches them by hiding
    // and showing.
    ui->horizontalLayout_6 = Named(new QHBoxLayout(ui->wgtDataShow), "horizontalLayout_6");
    ui->lineChart = Named(new MeridComponent::QLineChart(ui->wgtDataShow), "lineChart");
    ui->ptvDataTablelist = Named(new MeridComponent::TalTableView(ui->wgtDataShow), "ptvDataTablelist");
    ui->ptvDataTablelist->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ui->ptvDataTablelist->setMinimumSize(100, 100);
    ui->wgtPic = Named(new QWidget(ui->wgtDataShow), "wgtPic");
    ui->horizontalLayout_7 = Named(new QHBoxLayout(ui->wgtPic), "horizontalLayout_7");
    ui->horizontalLayout_7->setSpacing(10);
    ui->horizontalLayout_7->setContentsMargins(0, 0, 0, 0);
    // This spacer and its twin after the label both expand, which keeps the fixed 120 by 120
    // picture label centred.
    ui->horizontalLayout_7->addItem(new QSpacerItem(328, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->lblPic = Named(new QLabel(QStringLiteral("pic"), ui->wgtPic), "lblPic");
    ui->lblPic->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui->lblPic->setFixedSize(120, 120);
    ui->horizontalLayout_7->addWidget(ui->lblPic);
    ui->horizontalLayout_7->addItem(new QSpacerItem(327, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->horizontalLayout_6->addWidget(ui->lineChart);
    ui->horizontalLayout_6->addWidget(ui->ptvDataTablelist);
    ui->horizontalLayout_6->addWidget(ui->wgtPic);
    ui->verticalLayout->addWidget(ui->wgtDataShow);

    ui->gridLayout_5 = Named(new QGridLayout, "gridLayout_5");
    ui->gridLayout_5->setContentsMargins(0, 0, 0, 10);
    // An empty, expanding container: it takes the width to the left of the export button and so
    // holds the button at the right edge. Columns 0 to 2 of this grid stay empty and add no width.
    ui->wdtCheckBox_2 = Named(new QWidget(this), "wdtCheckBox_2");
    ui->wdtCheckBox_2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui->wdtCheckBox_2->setLayoutDirection(Qt::LeftToRight);
    ui->wdtCheckBox_2->setAutoFillBackground(false);
    ui->gridLayout_6 = Named(new QGridLayout(ui->wdtCheckBox_2), "gridLayout_6");
    ui->gridLayout_6->setSpacing(0);
    ui->gridLayout_6->setContentsMargins(0, 0, 0, 0);
    ui->btnExport = Named(new Facetta::LXImpPushButton(this), "btnExport");
    ui->btnExport->setText(tr("Export"));
    ui->btnExport->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui->btnExport->setMinimumSize(80, 24);
    ui->gridLayout_5->addWidget(ui->wdtCheckBox_2, 0, 3);
    ui->gridLayout_5->addWidget(ui->btnExport, 0, 4);
    // The same 5-pixel spacer as after the query button, so the two buttons end at the same
    // distance from the right edge.
    ui->gridLayout_5->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 5);
    ui->verticalLayout->addLayout(ui->gridLayout_5);
}
