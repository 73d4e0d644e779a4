#include "View/Common/qrowbuttontableview.h"

#include <QMouseEvent>
#include <QPushButton>

#include "View/Common/qstyletableview.h"

QRowButtonTableView::QRowButtonTableView(int operationColumn, bool bPressToEditor, QWidget* parent)
    : LXGUI::LXTableView(parent), m_operationColumn(operationColumn), m_bPressToEditor(bPressToEditor)
{
}

QRowButtonTableView::~QRowButtonTableView() = default;

void QRowButtonTableView::setModel(QAbstractItemModel* newModel)
{
    LXGUI::LXTableView::setModel(newModel);
    OnModelRowCountChanged(newModel ? newModel->rowCount() : 0);
}

void QRowButtonTableView::mousePressEvent(QMouseEvent* event)
{
    LXGUI::LXTableView::mousePressEvent(event);
    const QModelIndex cell = indexAt(event->pos());
    if (cell.isValid())
        edit(cell, QAbstractItemView::AllEditTriggers, m_bPressToEditor ? event : nullptr);
}

void QRowButtonTableView::OnModelRowCountChanged(int count)
{
    if (!model())
        return;
    static const char* const kNames[] = {"btnPlay", "btnUp", "btnDown", "btnDel"};
    for (int row = 0; row < count; ++row) {
        const QModelIndex cell = model()->index(row, m_operationColumn);
        if (!cell.isValid() || indexWidget(cell))
            continue;
        auto* cellWidget = new QTableOperateWidget(this);
        for (const char* name : kNames) {
            auto* button = new QPushButton(cellWidget);
            button->setObjectName(QString::fromLatin1(name));
            button->setFixedSize(18, 18);
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, &QRowButtonTableView::OnBtnClicked);
            cellWidget->AddOperateWidget(button);
        }
        setIndexWidget(cell, cellWidget);
    }
}

void QRowButtonTableView::OnBtnClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button || !model())
        return;
    QWidget* cellWidget = button->parentWidget();
    int row = -1;
    for (int r = 0; r < model()->rowCount(); ++r) {
        if (indexWidget(model()->index(r, m_operationColumn)) == cellWidget) {
            row = r;
            break;
        }
    }
    if (row < 0)
        return;
    const QString name = button->objectName();
    if (name == QLatin1String("btnDel"))
        emit SignalDelBtnClicked(row);
    else if (name == QLatin1String("btnDown"))
        emit SignalDownBtnClicked(row);
    else if (name == QLatin1String("btnUp"))
        emit SignalUpBtnClicked(row);
    else if (name == QLatin1String("btnPlay"))
        emit SignalPlayBtnClicked(row);
}
