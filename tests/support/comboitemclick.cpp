/*
 * Opens the box's list and clicks the row that findData gives for the data, so the current index
 * changes through the view as by hand.
 */
#include "support/comboitemclick.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest>

void ClickComboItem(QComboBox* box, const QVariant& data)
{
    const int row = box->findData(data);
    QVERIFY(row > 0);
    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QRect item = view->visualRect(box->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_COMPARE(box->currentIndex(), row);
}
