#include "AlarmCtrl/qivspicwidget.h"

#include <QPainter>

#include "AlarmCtrl/qivsruledraw.h"
#include "AlarmCtrl/qivsruleparser.h"

QIvsPicWidget::QIvsPicWidget(QWidget* parent)
    : QWidget(parent)
{
}

QIvsPicWidget::~QIvsPicWidget() = default;

void QIvsPicWidget::SetPaths(const QString& rulePath, const QString& picPath)
{
    m_strRulePath = rulePath;
    m_strPicPath = picPath;
}

void QIvsPicWidget::SetImage(const QImage& image, int mode, bool drawRules)
{
    m_image = image;
    m_nMode = mode;
    m_bDrawRules = drawRules;
    if (drawRules) {
        if (!m_pParser)
            m_pParser.reset(new QIvsRuleParser);
        if (!m_pDraw)
            m_pDraw.reset(new QIvsRuleDraw);
        // A rule file that cannot be read leaves the parser reset: the picture is shown without boxes.
        m_pParser->Parse(m_strRulePath.toLocal8Bit().constData());
    }
    repaint();
}

void QIvsPicWidget::SetSelected(bool selected)
{
    if (m_bSelected == selected)
        return;
    m_bSelected = selected;
    update();
}

void QIvsPicWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_nMode == ModeStretched) {
        if (!m_image.isNull())
            painter.drawImage(rect(), m_image);
    } else {
        painter.fillRect(rect(), QColor(123, 136, 160));
        if (!m_image.isNull())
            painter.drawImage(QPoint((width() - m_image.width()) / 2, (height() - m_image.height()) / 2), m_image);
    }
    if (m_bDrawRules && m_pParser && m_pDraw)
        m_pDraw->Draw(&painter, m_pParser.get(), rect());
    if (m_bSelected) {
        painter.setPen(QPen(QColor(70, 255, 40), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
}

void QIvsPicWidget::mousePressEvent(QMouseEvent*)
{
    emit sgnClicked(m_nIndex);
}

void QIvsPicWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    emit sgnDblClicked(m_nIndex);
}
