/*
 * Switches one dialog between two pages by m_mode and routes both the display and the OK button to
 * the page of that mode. The data setters pass their arguments straight to the time page and keep
 * no copy here, so they have an effect only after LoadUI has found that page. The order is
 * therefore load, set mode and data, ShowPage, then run the dialog; OK lets the page check and
 * store its values before the dialog is accepted.
 */
#include "Dialogs/qconfigdialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>

#include "Dialogs/qtimesettingwidget.h"
#include "Traffic/qlaneparamconfigwidget.h"
#include "Vudeve/ivsformembed.h"
#include "Vudeve/qivsuiloader.h"

namespace {
constexpr int kTimePage = 0;
constexpr int kLanePage = 1;
} // namespace

QConfigDialog::QConfigDialog(QWidget* parent)
    : QDialog(parent)
{
}

QConfigDialog::~QConfigDialog() = default;

void QConfigDialog::SetViewStyle(const QString& uiDir, const QString& styleSheet)
{
    // An incomplete form leaves the dialog's previous style sheet in place.
    if (LoadUI(uiDir))
        setStyleSheet(styleSheet);
}

bool QConfigDialog::LoadUI(const QString& uiDir)
{
    // The other pointers lead into the old form, so they are cleared together with it. If the new
    // load fails, the null checks in the setters and in ShowPage turn those calls into no-ops.
    delete m_form;
    m_form = nullptr;
    m_labTitleBar = nullptr;
    m_stackedConfigWidget = nullptr;
    m_widTimeSetting = nullptr;
    m_widLaneParamConfig = nullptr;

    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(QStringLiteral("QConfigWidget.ui"), this);
    if (!m_form)
        return false;
    m_labTitleBar = m_form->findChild<QLabel*>(QStringLiteral("m_labTitleBar"));
    m_stackedConfigWidget = m_form->findChild<QStackedWidget*>(QStringLiteral("m_stackedConfigWidget"));
    m_widTimeSetting = m_form->findChild<QTimeSettingWidget*>(QStringLiteral("m_widTimeSetting"));
    m_widLaneParamConfig = m_form->findChild<QLaneParamConfigWidget*>(QStringLiteral("m_widLaneParamConfig"));
    if (!IsFormLoaded())
        return false;

    EmbedIvsForm(this, m_form);
    return true;
}

bool QConfigDialog::IsFormLoaded() const
{
    // The pointers are tested first, so the two calls at the end never go through a null page.
    return m_form && m_labTitleBar && m_stackedConfigWidget && m_widTimeSetting && m_widLaneParamConfig
           && m_widTimeSetting->IsFormLoaded() && m_widLaneParamConfig->IsFormLoaded();
}

void QConfigDialog::SetMode(int mode)
{
    // Only stores the value; the visible page changes with the next ShowPage.
    m_mode = mode;
}

QWidget* QConfigDialog::GetPage(int mode) const
{
    if (mode == kTimePage)
        return m_widTimeSetting;
    if (mode == kLanePage)
        return m_widLaneParamConfig;
    return nullptr;
}

void QConfigDialog::SetRuleList(const QList<NormalRuleItem*>& rules)
{
    if (m_widTimeSetting)
        m_widTimeSetting->SetRuleList(rules);
}

void QConfigDialog::SetTimeSections(TimeSection* table, int days, int perDay)
{
    if (m_widTimeSetting)
        m_widTimeSetting->SetTimeSections(table, days, perDay);
}

void QConfigDialog::SetSectionCount(int count)
{
    if (m_widTimeSetting)
        m_widTimeSetting->SetSectionCount(count);
}

void QConfigDialog::ShowPage()
{
    if (!m_stackedConfigWidget)
        return;
    // A mode other than 0 or 1 matches neither branch, and the current page stays as it is.
    if (m_mode == kTimePage && m_widTimeSetting) {
        m_stackedConfigWidget->setCurrentWidget(m_widTimeSetting);
        m_widTimeSetting->ShowTimeSections();
    } else if (m_mode == kLanePage && m_widLaneParamConfig) {
        m_stackedConfigWidget->setCurrentWidget(m_widLaneParamConfig);
        m_widLaneParamConfig->ShowLaneParam();
    }
}

void QConfigDialog::on_m_btnOK_clicked()
{
    // A failed check returns before accept, so the dialog stays open and nothing is saved. A mode
    // without a page has nothing to check and goes straight to accept.
    if (m_mode == kTimePage && m_widTimeSetting) {
        if (!m_widTimeSetting->CheckTimeSections(true))
            return;
        m_widTimeSetting->SaveTimeSections();
    } else if (m_mode == kLanePage && m_widLaneParamConfig) {
        if (!m_widLaneParamConfig->CheckLaneParam())
            return;
        m_widLaneParamConfig->ApplyLaneParam();
    }
    accept();
}

void QConfigDialog::on_m_btnCancel_clicked()
{
    reject();
}

void QConfigDialog::on_m_btnClose_clicked()
{
    reject();
}

void QConfigDialog::mousePressEvent(QMouseEvent* event)
{
    if (m_labTitleBar)
        m_titleDrag.Press(event, QRect(0, 0, m_labTitleBar->width(), m_labTitleBar->height()));
    event->accept();
}

void QConfigDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_titleDrag.Move(this, event)) {
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void QConfigDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_titleDrag.Release(event);
    QDialog::mouseReleaseEvent(event);
}
