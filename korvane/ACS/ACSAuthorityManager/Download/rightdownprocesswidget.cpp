#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPalette>

#include "ACS/ACSAuthorityManager/eventwait.h"
#include "View/Common/windoworder.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevicemanager.h"

namespace {
const char* const kLabelStyle = "color: rgb(255, 255, 255);\nbackground-color: rgba(255, 255, 255, 0);";
const char* const kBackgroundStyle =
    "background-color: rgb(158, 167, 179);\nborder-color: rgb(116, 120, 126);\nborder-radius: 3px 3px 0 0; ";
const char* const kFillStyle = "border-radius: 2px 2px 0 0; \nbackground-color: rgb(59, 69, 67);";
// The one acknowledging button of the closing box.
constexpr int kAcknowledgeButton = 16384;

// Where an overlay over that window starts, in global coordinates.
QPoint PlacementPoint(const QWidget* window)
{
    if (window->isWindow())
        return window->geometry().topLeft();
    return window->mapToGlobal(QPoint(0, 0));
}

QLabel* MakeLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font(QString::fromUtf8("宋体"));
    font.setPointSize(16);
    font.setBold(false);
    font.setWeight(50);
    label->setFont(font);
    label->setStyleSheet(QString::fromLatin1(kLabelStyle));
    label->setTextFormat(Qt::AutoText);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(300);
    return label;
}

QWidget* MakeBackground(QWidget* parent, const QString& name)
{
    auto* background = new QWidget(parent);
    background->setObjectName(name);
    background->setStyleSheet(QString::fromLatin1(kBackgroundStyle));
    background->setMaximumHeight(12);
    return background;
}

QWidget* MakeFill(QWidget* background, const QString& name)
{
    auto* fill = new QWidget(background);
    fill->setObjectName(name);
    fill->setStyleSheet(QString::fromLatin1(kFillStyle));
    fill->setMaximumHeight(10);
    fill->setGeometry(1, 1, 291, 10);
    return fill;
}
} // namespace

RightDownProcessWidget::RightDownProcessWidget(QWidget* parent, MeridLogic::IDeviceManager* deviceManager,
                                               QWidget* mainWindow, QWidget* homePage)
    : QDialog(parent), m_pParent(parent), m_deviceManager(deviceManager), m_mainWindow(mainWindow),
      m_homePage(homePage)
{
    setVisible(false);
    // It lies as a dialog shown when it showed, over whatever is open then, until the next event.
    WindowOrder::Instance()->AddProgress(this);
    BuildForm();
    for (int row = 0; row < kRowCount; ++row) {
        m_mapText[row]->hide();
        m_mapText[row]->setText(tr("Start operation, please wait for a moment..."));
        m_mapBg[row]->hide();
    }
    QWidget* reference = parent ? parent : m_mainWindow.data();
    if (reference) {
        const int trimWidth = parent ? 10 : 20;
        const int trimHeight = parent ? 0 : 10;
        m_width = reference->width() - trimWidth;
        m_height = reference->height() - trimHeight;
        const QPoint point = PlacementPoint(reference);
        setGeometry(point.x() + 5, point.y() + 1, m_width, m_height);
        m_wdgDiableParent->setGeometry(0, 0, m_width, m_height);
        PlaceRow(0, m_mapText[0], m_mapBg[0]);
        m_mapText[0]->show();
        m_mapBg[0]->show();
        // The bar starts where a restarted window starts it, not at the form's width.
        m_mapValue[0]->setGeometry(1, 1, int(0.05 * (m_width - 202)), 6);
    }
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setModal(true);
    SetTransparentBase();
}

RightDownProcessWidget::~RightDownProcessWidget()
{
    m_listMessage.clear();
    emit SignalDestroyed(parent());
}

void RightDownProcessWidget::BuildForm()
{
    setObjectName(QStringLiteral("RightDownProcessWidget"));
    resize(548, 303);
    setWindowTitle(QString());
    setWindowOpacity(1);
    QLabel* firstLabel = MakeLabel(this, QStringLiteral("lblRightProcessText1"));
    QWidget* firstBackground = MakeBackground(this, QStringLiteral("wdgProcessBg1"));
    QWidget* firstFill = MakeFill(firstBackground, QStringLiteral("wdgProcessValue1"));
    m_wdgDiableParent = new QWidget(this);
    m_wdgDiableParent->setObjectName(QStringLiteral("wdgDiableParent"));
    m_wdgDiableParent->setStyleSheet(QStringLiteral("background-color: rgba(47,51,55, 150);"));
    m_wdgDiableParent->setAutoFillBackground(false);
    m_mapText[0] = firstLabel;
    m_mapBg[0] = firstBackground;
    m_mapValue[0] = firstFill;
    for (int row = 1; row < kRowCount; ++row) {
        const QString number = QString::number(row + 1);
        m_mapText[row] = MakeLabel(m_wdgDiableParent, QStringLiteral("lblRightProcessText") + number);
        m_mapBg[row] = MakeBackground(m_wdgDiableParent, QStringLiteral("wdgProcessBg") + number);
        m_mapValue[row] = MakeFill(m_mapBg[row], QStringLiteral("wdgProcessValue") + number);
    }
    // Row 0 lies above the darkening layer like the rows inside it.
    m_wdgDiableParent->raise();
    firstLabel->raise();
    firstBackground->raise();
    for (QLabel* label : qAsConst(m_mapText))
        label->setText(tr("20%"));
}

void RightDownProcessWidget::SetTransparentBase()
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Base, QBrush(Qt::transparent, Qt::SolidPattern));
    setPalette(palette);
    setAttribute(Qt::WA_TranslucentBackground);
}

void RightDownProcessWidget::SetTexts(const QString& finishText, const QString& prefixText)
{
    m_strFinish = finishText;
    m_strPrefix = prefixText;
}

void RightDownProcessWidget::Reset()
{
    for (int row = 0; row < kRowCount; ++row) {
        m_mapText[row]->hide();
        m_mapText[row]->setText(tr("Start operation, please wait for a moment..."));
        m_mapBg[row]->hide();
    }
    hide();
    QWidget* owner = parentWidget();
    if (owner) {
        m_width = owner->width() - 10;
        m_height = owner->height();
        const QPoint point = PlacementPoint(owner);
        setGeometry(point.x() + 5, point.y() + 1, m_width, m_height);
    } else {
        QWidget* reference = QApplication::activeWindow();
        if (reference == this)
            reference = nullptr;
        if (!reference)
            reference = m_homePage.data();
        if (reference) {
            m_width = reference->width() - 20;
            m_height = reference->height() - 10;
            const QPoint point = PlacementPoint(reference);
            setGeometry(point.x() + 5, point.y() + 1, m_width, m_height);
        } else {
            m_width = 0;
            m_height = 0;
            setGeometry(0, 1, 0, 0);
        }
    }
    PlaceRow(0, m_mapText[0], m_mapBg[0]);
    m_mapText[0]->show();
    m_mapBg[0]->show();
    m_wdgDiableParent->setGeometry(0, 0, m_width, m_height);
    m_mapValue[0]->show();
    m_mapValue[0]->setGeometry(1, 1, int(0.05 * (m_width - 202)), 6);
    m_mapText[0]->setText(tr("Start operation, please wait for a moment..."));
    m_listMessage.clear();
    SetTransparentBase();
    QCoreApplication::processEvents();
    show();
    QCoreApplication::processEvents();
}

void RightDownProcessWidget::PlaceRow(int row, QLabel* label, QWidget* background)
{
    const int top = m_height / 2 + 32 * row;
    label->setGeometry(100, top - 92, m_width - 200, 20);
    background->setGeometry(100, top - 72, m_width - 200, 8);
}

QLabel* RightDownProcessWidget::RowLabel(int row) const
{
    return m_mapText.value(row, m_mapText.value(0));
}

QWidget* RightDownProcessWidget::RowBackground(int row) const
{
    return m_mapBg.value(row, m_mapBg.value(0));
}

QWidget* RightDownProcessWidget::RowFill(int row) const
{
    return m_mapValue.value(row, m_mapValue.value(0));
}

QString RightDownProcessWidget::DeviceName(qlonglong deviceId) const
{
    if (deviceId <= 0 || !m_deviceManager)
        return QString();
    MeridLogic::LogicDeviceInfo info;
    if (m_deviceManager->GetDeviceInfo(deviceId, info) != 0)
        return QString();
    return QString::fromStdString(info.m_name);
}

void RightDownProcessWidget::UpdateProgress(int nProgress, int iThreadID, int nTotalSize, const QString& strErrorMsg,
                                            qlonglong lDeviceID)
{
    QLabel* label = RowLabel(iThreadID);
    QWidget* background = RowBackground(iThreadID);
    QWidget* fill = RowFill(iThreadID);
    if (nProgress < nTotalSize || lDeviceID != -1) {
        // A report of nothing to do shows an empty bar rather than dividing by zero.
        const float ratio = nTotalSize > 0 ? float(nProgress) / float(nTotalSize) : 0.0f;
        int fillWidth = int(ratio * float(m_width - 202));
        if (fillWidth == 0)
            fillWidth = 5;
        const int percent = int(double(ratio) * 100);
        fill->setGeometry(1, 1, fillWidth, 6);
        QString text = m_strPrefix + QStringLiteral("%1%").arg(percent);
        const QString name = DeviceName(lDeviceID);
        if (iThreadID >= 0 && !name.isEmpty())
            text = m_strPrefix + QStringLiteral("%1(%2/%3)").arg(name).arg(nProgress).arg(nTotalSize);
        label->setText(text);
        if (iThreadID >= 0) {
            PlaceRow(iThreadID, label, background);
            label->show();
            background->show();
            label->raise();
        }
        show();
        // An operation's overall start begins afresh. A device's report of 0 is a later phase of a download
        // under way (its first-card rules begin there): the lines collected so far must stay.
        if (nProgress == 0 && lDeviceID <= 0)
            m_listMessage.clear();
        if (!strErrorMsg.isEmpty())
            m_listMessage.append(strErrorMsg);
        return;
    }
    fill->setGeometry(1, 1, m_width - 201, 6);
    label->setText(m_strFinish + QStringLiteral(":100%"));
    QCoreApplication::processEvents();
    DelayWithEvents(400);
    QCoreApplication::processEvents();
    hide();
    if (!strErrorMsg.isEmpty())
        m_listMessage.append(strErrorMsg);
    if (!m_listMessage.isEmpty()) {
        QString text;
        for (const QString& message : qAsConst(m_listMessage))
            text += message + QStringLiteral(";\r\n");
        m_listMessage.clear();
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, kAcknowledgeButton);
    }
    background->hide();
    label->hide();
}

void RightDownProcessWidget::AppendMessage(const QString& message)
{
    if (!message.isEmpty() && m_listMessage.size() < kMaxMessages)
        m_listMessage.append(message);
    else if (m_listMessage.size() == kMaxMessages)
        m_listMessage.append(QStringLiteral("......"));
}

void RightDownProcessWidget::DelayWithEvents(int ms)
{
    WaitWithEvents(ms);
}

QString RightDownProcessWidget::RowText(int row) const
{
    return RowLabel(row)->text();
}

bool RightDownProcessWidget::IsRowVisible(int row) const
{
    return RowLabel(row)->isVisibleTo(this) && RowBackground(row)->isVisibleTo(this);
}

int RightDownProcessWidget::RowFillWidth(int row) const
{
    return RowFill(row)->width();
}
