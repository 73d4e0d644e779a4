#include "ACS/ACSMainControl/drawinfoform.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "meridmodel/acsuserdatamanager.h"

void DrawInfoForm::Setup(QWidget* form, const QString& formName, const QString& tableName,
                         const QString& captionText)
{
    if (form->objectName().isEmpty())
        form->setObjectName(formName);
    form->resize(777, 646);
    form->setWindowTitle(QStringLiteral("Form"));
    auto* grid = new QGridLayout(form);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(10, 10, 10, 10);
    auto* column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* titleRow = new QHBoxLayout();
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    titleRow->setSpacing(0);
    titleRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* caption = new QLabel(form);
    caption->setObjectName(QStringLiteral("label"));
    caption->setFixedSize(150, 20);
    caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setText(captionText);
    titleRow->addWidget(caption);
    labelTitle = new QLabel(form);
    labelTitle->setObjectName(QStringLiteral("labelTitle"));
    labelTitle->setFixedSize(250, 20);
    labelTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    labelTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleRow->addWidget(labelTitle);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(titleRow);
    column->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    table = new LXGUI::LXTableView(form);
    table->setObjectName(tableName);
    // The library's header draws the select-all box from the model's header data; it keeps the look of the
    // view's own header.
    const Qt::Alignment headerAlignment = table->header()->defaultAlignment();
    header = new LXGUI::LXHeaderView(Qt::Horizontal, table);
    table->setHeader(header);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(headerAlignment);
    column->addWidget(table);
    grid->addLayout(column, 0, 0);
}

void DrawInfoForm::SetupView(QStandardItemModel* model, const QList<int>& widths) const
{
    table->setModel(model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setAlternatingRowColors(true);
    for (int column = 0; column < widths.size(); ++column)
        table->setColumnWidth(column, widths.at(column));
}

void DrawInfoForm::SortOrRestore(QStandardItemModel* model, int clicked, const QList<int>& sortable, int& column,
                                 int& order) const
{
    QHeaderView* header = table->header();
    if (sortable.contains(clicked)) {
        const Qt::SortOrder wanted = header->sortIndicatorOrder();
        table->sortByColumn(clicked, wanted);
        header->setSortIndicator(clicked, wanted);
        header->setSortIndicatorShown(true);
        column = clicked;
        order = wanted;
    } else {
        header->setSortIndicator(column, static_cast<Qt::SortOrder>(order));
        header->setSortIndicatorShown(true);
        // The view re-sorts on an indicator change; keep it on the remembered column either way.
        model->sort(column, static_cast<Qt::SortOrder>(order));
    }
    RenumberRows(model);
}

void DrawInfoForm::FollowRowChecks(QStandardItemModel* model) const
{
    LXGUI::LXHeaderView* box = header;
    QObject::connect(model, &QStandardItemModel::itemChanged, box, [model, box](QStandardItem* item) {
        if (item->column() != 0 || !item->isCheckable() || !box->HasCheckBox())
            return;
        const Qt::CheckState shown = box->CheckBoxState();
        if (item->checkState() == Qt::Unchecked && shown != Qt::Unchecked) {
            model->setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
            box->viewport()->update();
        } else if (item->checkState() == Qt::Checked && shown != Qt::Checked) {
            box->SyncWithRows();
        }
    });
}

Qt::CheckState NewRowCheckState(const QStandardItemModel* model)
{
    return model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Checked
                                                                                             : Qt::Unchecked;
}

void SetAllRowsCheckState(QStandardItemModel* model, int column, Qt::CheckState state)
{
    // The box first: the rows then change to what it already shows.
    model->setHeaderData(column, Qt::Horizontal, int(state), Qt::CheckStateRole);
    for (int row = 0; row < model->rowCount(); ++row) {
        if (QStandardItem* item = model->item(row, column))
            item->setCheckState(state);
    }
}

void SetAllRowsChecked(QStandardItemModel* model, bool checked)
{
    SetAllRowsCheckState(model, 0, checked ? Qt::Checked : Qt::Unchecked);
}

void ClearRows(QStandardItemModel* model)
{
    model->removeRows(0, model->rowCount());
    model->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
}

QList<int> CheckedRows(const QStandardItemModel* model)
{
    QList<int> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem* item = model->item(row, 0);
        if (item && item->checkState() == Qt::Checked)
            rows << row;
    }
    return rows;
}

void RenumberRows(QStandardItemModel* model)
{
    for (int row = 0; row < model->rowCount(); ++row)
        model->setData(model->index(row, 0), QString::number(row + 1), Qt::EditRole);
}

qint64 FindDefaultDepartment(const MeridModel::ACSUserDataManager* persons, const QString& name)
{
    const QMap<qint64, MeridModel::_DepartmentnodeInfo> departments = persons->GetMapDepartmentInfo();
    const QString wanted = name.toUpper();
    for (const MeridModel::_DepartmentnodeInfo& department : departments) {
        if (department.levelNames.value(0).toUpper() == wanted)
            return department.id;
    }
    return departments.isEmpty() ? 0 : departments.firstKey();
}

qint64 EnsureDefaultDepartment(MeridModel::ACSUserDataManager* persons, const QString& name, bool& found)
{
    const qint64 existing = FindDefaultDepartment(persons, name);
    MeridModel::_DepartmentnodeInfo created;
    created.id = persons->GetNewDepID();
    created.levelNames = QStringList{name};
    created.level = 1;
    found = existing != 0;
    if (found)
        return existing;
    if (persons->AddDepartmentInfoToDepDB(created.id, created) == 0) {
        persons->AddDepartmentInfo(created);
        persons->UpdateMaxDepID(created.id);
    }
    return created.id;
}
