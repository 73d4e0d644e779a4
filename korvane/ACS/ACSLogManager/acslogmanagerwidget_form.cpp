// The access-record page's form: the condition grid, the search column beside it, the result bar and the
// placeholder the paged table is laid over.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"

namespace {

QLabel* Caption(QWidget* parent, const char* name, QSize minimum, QSize maximum)
{
    auto* caption = new QLabel(parent);
    caption->setObjectName(QLatin1String(name));
    caption->setMinimumSize(minimum);
    caption->setMaximumSize(maximum);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return caption;
}

QLabel* Caption(QWidget* parent, const char* name, QSize size)
{
    return Caption(parent, name, size, size);
}

template <typename T>
T* Control(QWidget* parent, const char* name, QSize size)
{
    auto* control = new T(parent);
    control->setObjectName(QLatin1String(name));
    control->setMinimumSize(size);
    control->setMaximumSize(size);
    return control;
}

QHBoxLayout* Row(int spacing)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(spacing);
    return row;
}

} // namespace

void ACSLogManagerWidget::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ACSLogManagerWidget"));
    resize(1051, 714);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);

    auto* conditions = Row(0);
    auto* grid = new QGridLayout();
    grid->setSpacing(0);

    label = Caption(this, "label", QSize(80, 22));
    dateTime = Control<LXGUI::LXDateTimeCalendar>(this, "dateTime", QSize(170, 24));
    grid->addWidget(label, 0, 0);
    grid->addWidget(dateTime, 0, 1);
    label_4 = Caption(this, "label_4", QSize(70, 24));
    lineEditCardNo = Control<LXGUI::LXLineEdit>(this, "lineEditCardNo", QSize(100, 24));
    grid->addWidget(label_4, 0, 2);
    grid->addWidget(lineEditCardNo, 0, 3);
    label_6 = Caption(this, "label_6", QSize(80, 22));
    auto* deviceRow = Row(10);
    cmbController = Control<LXGUI::LXComboBox>(this, "cmbController", QSize(80, 24));
    cmbDoor = Control<LXGUI::LXComboBox>(this, "cmbDoor", QSize(110, 24));
    deviceRow->addWidget(cmbController);
    deviceRow->addWidget(cmbDoor);
    grid->addWidget(label_6, 0, 4);
    grid->addLayout(deviceRow, 0, 5);

    label_7 = Caption(this, "label_7", QSize(80, 22));
    cmbDepartment = Control<Facetta::VoComboBox>(this, "cmbDepartment", QSize(170, 24));
    grid->addWidget(label_7, 1, 0);
    grid->addWidget(cmbDepartment, 1, 1);
    label_3 = Caption(this, "label_3", QSize(70, 24));
    lineEditPersonName = Control<LXGUI::LXLineEdit>(this, "lineEditPersonName", QSize(100, 24));
    grid->addWidget(label_3, 1, 2);
    grid->addWidget(lineEditPersonName, 1, 3);
    label_10 = Caption(this, "label_10", QSize(80, 22), QSize(90, 22));
    auto* eventRow = Row(10);
    cmbAlarm = Control<LXGUI::LXComboBox>(this, "cmbAlarm", QSize(80, 24));
    cmbEvent = Control<LXGUI::LXComboBox>(this, "cmbEvent", QSize(110, 24));
    eventRow->addWidget(cmbAlarm);
    eventRow->addWidget(cmbEvent);
    grid->addWidget(label_10, 1, 4);
    grid->addLayout(eventRow, 1, 5);

    label_9 = Caption(this, "label_9", QSize(80, 24), QSize(70, 24));
    cmbOutState = Control<LXGUI::LXComboBox>(this, "cmbOutState", QSize(170, 24));
    grid->addWidget(label_9, 2, 0);
    grid->addWidget(cmbOutState, 2, 1);
    label_2 = Caption(this, "label_2", QSize(70, 24));
    cmbCardType = Control<LXGUI::LXComboBox>(this, "cmbCardType", QSize(100, 24));
    grid->addWidget(label_2, 2, 2);
    grid->addWidget(cmbCardType, 2, 3);
    conditions->addLayout(grid);

    auto* column = new QVBoxLayout();
    column->setSpacing(6);
    label_13 = new QLabel(this);
    label_13->setObjectName(QStringLiteral("label_13"));
    label_13->setMinimumSize(240, 24);
    label_13->setMaximumSize(120, 24);
    column->addWidget(label_13);
    auto* verifyRow = Row(0);
    label_8 = Caption(this, "label_8", QSize(80, 24));
    cmbVerityType = Control<LXGUI::LXComboBox>(this, "cmbVerityType", QSize(150, 24));
    verifyRow->addWidget(label_8);
    verifyRow->addWidget(cmbVerityType);
    column->addLayout(verifyRow);
    auto* searchRow = Row(0);
    label_11 = Caption(this, "label_11", QSize(70, 24));
    btnHigSearch = Control<PixmapButtonEx>(this, "btnHigSearch", QSize(18, 18));
    m_btnQuery = Control<Facetta::LXImpPushButton>(this, "m_btnQuery", QSize(70, 24));
    btnRestore = Control<LXGUI::LXPushButton>(this, "btnRestore", QSize(70, 24));
    searchRow->addWidget(label_11);
    searchRow->addWidget(btnHigSearch);
    searchRow->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    searchRow->addWidget(m_btnQuery);
    searchRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    searchRow->addWidget(btnRestore);
    column->addLayout(searchRow);
    conditions->addLayout(column);
    conditions->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(conditions);

    auto* results = new QVBoxLayout();
    results->setSpacing(0);
    widgets = new QWidget(this);
    widgets->setObjectName(QStringLiteral("widgets"));
    widgets->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    widgets->setFixedHeight(50);
    auto* bar = new QHBoxLayout(widgets);
    bar->setSpacing(6);
    bar->setContentsMargins(11, 11, 11, 11);
    label_5 = Caption(widgets, "label_5", QSize(80, 24));
    LabQuerySize = Control<QLabel>(widgets, "LabQuerySize", QSize(80, 24));
    m_btnExport = Control<Facetta::LXImpPushButton>(widgets, "m_btnExport", QSize(80, 24));
    btnDraw = Control<LXGUI::LXPushButton>(widgets, "btnDraw", QSize(80, 24));
    bar->addWidget(label_5);
    bar->addWidget(LabQuerySize);
    bar->addWidget(m_btnExport);
    bar->addWidget(btnDraw);
    bar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    results->addWidget(widgets);
    tablewidget = new QWidget(this);
    tablewidget->setObjectName(QStringLiteral("tablewidget"));
    tablewidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    results->addWidget(tablewidget);
    outer->addLayout(results);

    QWidget::setTabOrder(lineEditPersonName, lineEditCardNo);
    QWidget::setTabOrder(lineEditCardNo, cmbVerityType);
    QWidget::setTabOrder(cmbVerityType, cmbOutState);
    QWidget::setTabOrder(cmbOutState, cmbController);
    QWidget::setTabOrder(cmbController, cmbDoor);
    QWidget::setTabOrder(cmbDoor, cmbAlarm);
    QWidget::setTabOrder(cmbAlarm, cmbEvent);
    RetranslateUi();
}

void ACSLogManagerWidget::RetranslateUi()
{
    setWindowTitle(QStringLiteral("ACSLogManagerWidget"));
    label->setText(tr("Time:"));
    label_4->setText(tr("ID/Card:"));
    label_6->setText(tr("Device/door:"));
    label_7->setText(tr("Department:"));
    label_3->setText(tr("Name:"));
    label_10->setText(tr("Event:"));
    label_9->setText(tr("State:"));
    label_2->setText(tr("Card Type:"));
    label_8->setText(tr("Vertify type:"));
    label_11->setText(tr("Search:"));
    m_btnQuery->setText(tr("Query"));
    btnRestore->setText(tr("Restore"));
    label_5->setText(tr("Query size:"));
    m_btnExport->setText(tr("Export"));
    btnDraw->setText(tr("Draw Record"));
}
