#include "RealPlayCtrl/TaskEdit/qchnlview.h"

#include <QMouseEvent>
#include <QPushButton>

#include "RealPlayCtrl/TaskEdit/qchnlmodel.h"
#include "RealPlayCtrl/TaskEdit/qchnlviewdelegate.h"
#include "View/Common/qstyletableview.h"

QChnlView::QChnlView(QWidget* parent) : LXGUI::LXTableView(parent)
{
    setItemDelegate(new QChnlViewDelegate(this));
}

QChnlView::~QChnlView() = default;

void QChnlView::setModel(QAbstractItemModel* newModel)
{
    if (auto* old = qobject_cast<QChnlModel*>(model()))
        disconnect(old, &QChnlModel::SignalRowCountChanged, this, &QChnlView::OnModelRowCountChanged);
    LXGUI::LXTableView::setModel(newModel);
    if (auto* chnls = qobject_cast<QChnlModel*>(newModel))
        connect(chnls, &QChnlModel::SignalRowCountChanged, this, &QChnlView::OnModelRowCountChanged);
    OnModelRowCountChanged(newModel ? newModel->rowCount() : 0);
}

void QChnlView::mousePressEvent(QMouseEvent* event)
{
    LXGUI::LXTableView::mousePressEvent(event);
    const QModelIndex cell = indexAt(event->pos());
    if (cell.isValid())
        edit(cell, QAbstractItemView::AllEditTriggers, event);
}

void QChnlView::OnModelRowCountChanged(int count)
{
    if (!model())
        return;
    static const char* const kNames[] = {"btnPlay", "btnUp", "btnDown", "btnDel"};
    for (int row = 0; row < count; ++row) {
        const QModelIndex cell = model()->index(row, QChnlModel::ColOperation);
        if (!cell.isValid() || indexWidget(cell))
            continue;
        auto* cellWidget = new QTableOperateWidget(this);
        for (const char* name : kNames) {
            auto* button = new QPushButton(cellWidget);
            button->setObjectName(QString::fromLatin1(name));
            button->setFixedSize(18, 18);
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, &QChnlView::OnBtnClicked);
            cellWidget->AddOperateWidget(button);
        }
        setIndexWidget(cell, cellWidget);
    }
}

void QChnlView::OnBtnClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button || !model())
        return;
    QWidget* cellWidget = button->parentWidget();
    int row = -1;
    for (int r = 0; r < model()->rowCount(); ++r) {
        if (indexWidget(model()->index(r, QChnlModel::ColOperation)) == cellWidget) {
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
