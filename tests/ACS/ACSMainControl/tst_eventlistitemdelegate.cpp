// A selected event row keeps its own text colour on the dark selection band, and no focus frame.

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSMainControl/eventlistitemdelegate.h"
#include "lxgui/lxbaseview.h"

class TestEventListItemDelegate : public QObject
{
    Q_OBJECT
private slots:
    void selectedRowKeepsTextColour();
};

void TestEventListItemDelegate::selectedRowKeepsTextColour()
{
    QStandardItemModel model(1, 1);
    auto* item = new QStandardItem(QStringLiteral("██████"));
    item->setForeground(QColor(255, 0, 0));
    model.setItem(0, 0, item);
    LXGUI::LXTableView table;
    table.setModel(&model);
    EventListItemDelegate delegate;

    QStyleOptionViewItem option;
    option.initFrom(&table);
    option.widget = &table;
    option.rect = QRect(0, 0, 160, 30);
    option.state = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Active;
    option.showDecorationSelected = true;
    option.palette.setColor(QPalette::Highlight, Qt::blue);
    option.palette.setColor(QPalette::HighlightedText, Qt::white);

    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    int band = 0, red = 0, white = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            band += c == QColor(35, 38, 42);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            white += c == QColor(Qt::white);
            blue += c == QColor(Qt::blue);
        }
    QVERIFY2(band > 0, "the selection band is the dark colour");
    QVERIFY2(blue == 0, "the view's own highlight colour is not used");
    QVERIFY2(red > 0, "the text keeps the row's colour");
    QVERIFY2(white == 0, "neither the highlighted-text colour nor an unpainted gap shows");
}

QTEST_MAIN(TestEventListItemDelegate)
#include "tst_eventlistitemdelegate.moc"
