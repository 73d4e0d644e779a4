#include "ACS/ACSAuthorityManager/personpickitems.h"

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QStringList>

#include "lxgui/lxtreeviewdata.h"

void SetPickHeaders(QStandardItemModel* model, const QStringList& texts)
{
    for (int column = 0; column < texts.size(); ++column) {
        model->setHeaderData(column, Qt::Horizontal, texts.at(column), Qt::EditRole);
        model->setHeaderData(column, Qt::Horizontal, true, LXGUI::struTreeViewData::HeaderCheckRole);
    }
    model->setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
}

QStandardItem* NewPickTickItem()
{
    auto* tick = new QStandardItem;
    tick->setCheckable(true);
    tick->setCheckState(Qt::Unchecked);
    return tick;
}

QStandardItem* NewPersonNumberItem(const QString& number, uint32_t personCode)
{
    auto* item = new QStandardItem(number);
    item->setData(QVariant::fromValue<qulonglong>(personCode), Qt::UserRole);
    return item;
}

QString ShownDepartment(const QString& department)
{
    return department == QLatin1String("Default Department")
               ? QCoreApplication::translate("QObject", "Default Department")
               : department;
}
