#pragma once

#include <QModelIndex>
#include <QString>

class QAbstractItemModel;

// The first item the model shows with that text, anywhere in its tree; invalid when there is none.
QModelIndex ShownNode(const QAbstractItemModel* model, const QString& text);
// The same once the model shows it, waiting up to timeoutMs; invalid when it did not come.
QModelIndex WaitForShownNode(const QAbstractItemModel* model, const QString& text, int timeoutMs = 5000);
