/*
 * Ties the source table to its delegate and keeps its row count handler connected to the current
 * model only.
 */
#include "VideoWall/qchnlview1.h"

#include "VideoWall/qchnlviewdelegate1.h"
#include "VideoWall/qtablechnimodel.h"

QChnlView1::QChnlView1(QWidget* parent) : QRowButtonTableView(QTableChniModel::ColOperation, false, parent)
{
    setItemDelegate(new QChnlViewDelegate1(this));
}

QChnlView1::~QChnlView1() = default;

void QChnlView1::setModel(QAbstractItemModel* newModel)
{
    // The old model has to be fetched before the base call replaces it, or it would stay
    // connected. A null or other model gives a null cast and is skipped.
    if (auto* old = qobject_cast<QTableChniModel*>(model()))
        disconnect(old, &QTableChniModel::SignalRowCountChanged, this, &QChnlView1::OnModelRowCountChanged);
    QRowButtonTableView::setModel(newModel);
    if (auto* sources = qobject_cast<QTableChniModel*>(newModel))
        connect(sources, &QTableChniModel::SignalRowCountChanged, this, &QChnlView1::OnModelRowCountChanged);
}
