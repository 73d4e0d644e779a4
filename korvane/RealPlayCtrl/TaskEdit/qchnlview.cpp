/*
 * Gives the channel table its cell delegate and keeps the view subscribed to the row-count signal
 * of whichever QChnlModel is attached.
 */
#include "RealPlayCtrl/TaskEdit/qchnlview.h"

#include "RealPlayCtrl/TaskEdit/qchnlmodel.h"
#include "RealPlayCtrl/TaskEdit/qchnlviewdelegate.h"

QChnlView::QChnlView(QWidget* parent) : QRowButtonTableView(QChnlModel::ColOperation, true, parent)
{
    setItemDelegate(new QChnlViewDelegate(this));
}

QChnlView::~QChnlView() = default;

void QChnlView::setModel(QAbstractItemModel* newModel)
{
    // The old model has to be disconnected before the base call below replaces what model()
    // returns.
    if (auto* old = qobject_cast<QChnlModel*>(model()))
        disconnect(old, &QChnlModel::SignalRowCountChanged, this, &QChnlView::OnModelRowCountChanged);
    QRowButtonTableView::setModel(newModel);
    if (auto* chnls = qobject_cast<QChnlModel*>(newModel))
        connect(chnls, &QChnlModel::SignalRowCountChanged, this, &QChnlView::OnModelRowCountChanged);
}
