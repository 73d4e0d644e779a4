/*
 * Shows a small editor for a stream type or a time span and hands the chosen value on as a signal.
 * The constructor builds all the fields at once; SetEditType then switches between the two modes
 * by hiding what the other needs. Each change of size runs through resizeEvent, which redraws the
 * bubble, turns it into the window mask and has Place centre it over the parent again, so picture,
 * outline and position stay in step. OnAccess sends the value that belongs to the current mode and
 * closes; cancelling closes without a signal.
 */
#include "RealPlayCtrl/TaskEdit/qtimeandstreameditor.h"

#include <QBitmap>
#include <QHBoxLayout>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "View/Common/widgettextfixer.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"

namespace {
constexpr int kMinTimeSpan = 5;
// In seconds: 43200 is 12 hours.
constexpr int kMaxTimeSpan = 43200;
} // namespace

QTimeAndStreamEditor::QTimeAndStreamEditor(QWidget* parent) : QWidget(parent), m_shape(size())
{
    SetupUi();
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);

    // The item data, not the row, is the code that is sent, so rows can be reordered or translated
    // freely; a code outside 1 to 3 would be stopped in OnAccess.
    m_comboBox->addItem(QObject::tr("Main Stream"), 1);
    m_comboBox->addItem(QObject::tr("Assist Stream1"), 2);
    m_comboBox->addItem(QObject::tr("Assist Stream2"), 3);
    m_edtTimeSpan->setValidator(new QIntValidator(kMinTimeSpan, kMaxTimeSpan, this));
    m_edtTimeSpan->setText(QStringLiteral("10"));
    m_edtTimeSpan->setToolTip(QStringLiteral("%1").arg(kMinTimeSpan) + QStringLiteral(" - ")
                              + QStringLiteral("%1").arg(kMaxTimeSpan) + QStringLiteral("S"));
    setFixedHeight(60);

    connect(m_btnOK, &QPushButton::clicked, this, &QTimeAndStreamEditor::OnAccess);
    connect(m_btnCancel, &QPushButton::clicked, this, &QTimeAndStreamEditor::OnCancel);
    Place();
    SetEditType(EditStream);
}

QTimeAndStreamEditor::~QTimeAndStreamEditor() = default;

void QTimeAndStreamEditor::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QTimeAndStreamEditor"));
    resize(388, 78);
    setWindowTitle(QStringLiteral("Form"));
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(10, 10, 10, 10);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(10);
    column->addLayout(row);

    m_edtTimeSpan = new LXGUI::LXLineEdit(this);
    m_edtTimeSpan->setObjectName(QStringLiteral("edtTimeSpan"));
    m_edtTimeSpan->setMinimumSize(60, 24);
    m_edtTimeSpan->setMaximumSize(60, 24);
    m_lblSecond = new QLabel(QStringLiteral("S"), this);
    m_lblSecond->setObjectName(QStringLiteral("lblSecond"));
    m_comboBox = new LXGUI::LXComboBox(this);
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    m_comboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_comboBox->setMinimumSize(120, 24);
    m_comboBox->setMaximumSize(16777215, 24);
    m_btnOK = new Facetta::LXImpPushButton(tr("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setFixedSize(70, 24);
    WidgetTextFixer(m_btnOK).FixGrowToSizeHint();
    m_btnCancel = new LXGUI::LXPushButton(tr("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setFixedSize(70, 24);
    WidgetTextFixer(m_btnCancel).FixGrowToSizeHint();
    row->addWidget(m_edtTimeSpan);
    row->addWidget(m_lblSecond);
    row->addWidget(m_comboBox);
    row->addWidget(m_btnOK);
    row->addWidget(m_btnCancel);
    column->addItem(new QSpacerItem(20, 11, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void QTimeAndStreamEditor::SetEditType(int type)
{
    if (type == EditStream) {
        m_editType = type;
        m_comboBox->show();
        m_edtTimeSpan->hide();
        m_lblSecond->hide();
    } else if (type == EditTimeSpan) {
        m_editType = type;
        m_comboBox->hide();
        m_edtTimeSpan->show();
        m_lblSecond->show();
    }
    // Runs even for an unknown type, which leaves the mode as it was. Width 1 is not reached: the
    // layout's minimum holds the popup at what the visible fields need.
    resize(1, height());
}

// The popup's middle goes over the anchor's middle, with its bottom 3 pixels above the anchor's
// top. For an anchor 100 wide at global (500, 300) and a popup of 200 x 60, (550, 300) becomes
// (450, 237). Without a parent it stays put.
void QTimeAndStreamEditor::Place()
{
    QWidget* anchor = parentWidget();
    if (!anchor)
        return;
    QPoint pos = anchor->mapToGlobal(QPoint(anchor->width() / 2, 0));
    pos.ry() -= height() + 3;
    pos.rx() -= width() / 2;
    move(pos);
}

void QTimeAndStreamEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage has undefined pixels. The clear ones left around the bubble become the part
    // that the mask cuts off.
    image.fill(QColor(0, 0, 0, 0));
    m_shape = QPixmap(w, h);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPolygon inner;
        inner << QPoint(1, 1) << QPoint(1, h - 13) << QPoint(w / 2 - 10, h - 13) << QPoint(w / 2, h - 2)
              << QPoint(w / 2 + 10, h - 13) << QPoint(w - 2, h - 13) << QPoint(w - 2, 1);
        painter.setPen(QColor(QStringLiteral("#4D5258")));
        painter.setBrush(QColor(QStringLiteral("#3A3E43")));
        painter.drawPolygon(inner, Qt::OddEvenFill);
        QPolygon outline;
        // At height 60 the body ends at y 48 and the tail runs from there, 20 wide at its base, to
        // a tip at y 58 in the middle, which Place sets over the anchor's centre.
        outline << QPoint(0, 0) << QPoint(0, h - 12) << QPoint(w / 2 - 10, h - 12) << QPoint(w / 2, h - 2)
                << QPoint(w / 2 + 10, h - 12) << QPoint(w - 1, h - 12) << QPoint(w - 1, 0);
        painter.setPen(QColor(QStringLiteral("#1A1D20")));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(outline);
    }
    m_shape = QPixmap::fromImage(image, Qt::AutoColor);
    m_shape.save(QStringLiteral("pix.png"));
    setMask(m_shape.mask());
    Place();
}

void QTimeAndStreamEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_shape);
}

void QTimeAndStreamEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The layout may settle the width only now, as the popup appears.
    Place();
    if (m_editType == EditTimeSpan && m_focusTimeOnShow) {
        m_edtTimeSpan->setFocus();
        m_edtTimeSpan->selectAll();
    }
}

void QTimeAndStreamEditor::OnAccess()
{
    // A signal goes out before close, because WA_DeleteOnClose ends the popup's life there. With
    // no selected row or an empty time field it closes without one.
    if (m_editType == EditStream && m_comboBox->currentIndex() >= 0) {
        const int code = m_comboBox->currentData(Qt::UserRole).toInt();
        if (code >= 1 && code <= 3)
            emit SignalRequestModificationStream(code);
    }
    if (m_editType == EditTimeSpan) {
        const QString text = m_edtTimeSpan->text();
        if (!text.isEmpty())
            emit SignalRequestModificationTimeSpan(text.toInt());
    }
    close();
}

void QTimeAndStreamEditor::OnCancel()
{
    close();
}
