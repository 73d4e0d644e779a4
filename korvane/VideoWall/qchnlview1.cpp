#include "VideoWall/qchnlview1.h"

#include <QMouseEvent>
#include <QPushButton>

#include "VideoWall/qchnlviewdelegate1.h"
#include "VideoWall/qtablechnimodel.h"
#include "View/Common/qstyletableview.h"

QChnlView1::QChnlView1(QWidget* parent) : LXGUI::LXTableView(parent)
{
    setItemDelegate(new QChnlViewDelegate1(this));
}

QChnlView1::~QChnlView1() = default;

void QChnlView1::setModel(QAbstractItemModel* newModel)
{
    if (auto* old = qobject_cast<QTableChniModel*>(model()))
        disconnect(old, &QTableChniModel::SignalRowCountChanged, this, &QChnlView1::OnModelRowCountChanged);
    LXGUI::LXTableView::setModel(newModel);
    if (auto* sources = qobject_cast<QTableChniModel*>(newModel))
        connect(sources, &QTableChniModel::SignalRowCountChanged, this, &QChnlView1::OnModelRowCountChanged);
    OnModelRowCountChanged(newModel ? newModel->rowCount() : 0);
}

void QChnlView1::mousePressEvent(QMouseEvent* event)
{
    LXGUI::LXTableView::mousePressEvent(event);
    const QModelIndex cell = indexAt(event->pos());
    if (cell.isValid())
        edit(cell, QAbstractItemView::AllEditTriggers, nullptr);
}

void QChnlView1::OnModelRowCountChanged(int iRowCount)
{
    if (!model())
        return;
    static const char* const kNames[] = {"btnPlay", "btnUp", "btnDown", "btnDel"};
    for (int row = 0; row < iRowCount; ++row) {
        const QModelIndex cell = model()->index(row, QTableChniModel::ColOperation);
        if (!cell.isValid() || indexWidget(cell))
            continue;
        auto* cellWidget = new QTableOperateWidget(this);
        for (const char* name : kNames) {
            auto* button = new QPushButton(this);
            button->setObjectName(QString::fromLatin1(name));
            button->setFixedSize(18, 18);
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, &QChnlView1::OnBtnClicked);
            cellWidget->AddOperateWidget(button);
        }
        setIndexWidget(cell, cellWidget);
    }
}

void QChnlView1::OnBtnClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button || !model())
        return;
    QWidget* cellWidget = button->parentWidget();
    int row = -1;
    for (int r = 0; r < model()->rowCount(); ++r) {
        if (indexWidget(model()->index(r, QTableChniModel::ColOperation)) == cellWidget) {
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
