/*
 * Keeps a small button beside the title of one tree view header section. The constructor ties
 * header geometry, section width and scroll bar changes to one slot, which recomputes the position
 * from scratch each time. The slot works in unscrolled header coordinates and adds the scroll
 * offset last.
 */
#include "RealPlayCtrl/TaskEdit/qhorizontalheaderbutton.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

QHorizontalHeaderButton::QHorizontalHeaderButton(QTreeView* view, int column)
    : QPushButton(view), m_column(column)
{
    setFixedSize(18, 18);
    setFocusPolicy(Qt::NoFocus);
    if (view) {
        QHeaderView* header = view->header();
        m_header = header;
        connect(header, &QHeaderView::geometriesChanged, this, &QHorizontalHeaderButton::OnUpdatePos);
        connect(header, &QHeaderView::sectionResized, this, &QHorizontalHeaderButton::OnUpdatePos);
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &QHorizontalHeaderButton::OnUpdatePos);
        connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &QHorizontalHeaderButton::OnUpdatePos);
    }
    OnUpdatePos();
}

QHorizontalHeaderButton::~QHorizontalHeaderButton() = default;

void QHorizontalHeaderButton::OnUpdatePos()
{
    QHeaderView* header = m_header.data();
    // The column may not exist yet, for example before a model is set. The button hides, and a
    // later signal shows it again once the section is there.
    if (!header || m_column < 0 || m_column >= header->count()) {
        hide();
        return;
    }
    show();
    const int headerHeight = header->height();
    const int w = width();
    const int h = height();
    // The same margin is used vertically and at the section's right edge: a header 30 high and a
    // button 18 high give 6.
    const int margin = (headerHeight - h) / 2;
    int right = 0;
    for (int i = 0; i <= m_column; ++i)
        right += header->sectionSize(i);
    const int xMax = right - margin - w;
    const int y = headerHeight - margin - h;
    QAbstractItemModel* model = header->model();
    if (!model) {
        setGeometry(xMax, y, w, h);
        return;
    }
    const QString title = model->headerData(m_column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QVariant fontValue = model->headerData(m_column, Qt::Horizontal, Qt::FontRole);
    const QFont font = fontValue.canConvert<QFont>() ? fontValue.value<QFont>() : header->font();
    const int textWidth = QFontMetrics(font).horizontalAdvance(title);
    // This assumes a centred title. With right 200, section width 100 and margin 6, a text 30 wide
    // gives 200 - 50 + 15 + 6 = 171. A text 60 wide gives 186, which is cut to xMax, 176, so the
    // button stays inside the section.
    int x = right - header->sectionSize(m_column) / 2 + textWidth / 2 + margin;
    if (x > xMax)
        x = xMax;
    // The first section's viewport position turns negative as the view scrolls right, which moves
    // the button along with its section.
    x += header->sectionViewportPosition(0);
    setGeometry(x, y, w, h);
}
